#pragma once
// Stand-in of Firebase Cloud Messaging. Registering the token handler issues this device's
// registration token; tests deliver further tokens and messages. Tokens, messages and the
// outcomes of the subscription and permission request arrive on a worker thread, as the SDK
// delivers them. Tokens are kept in memory only, never logged or recorded anywhere else.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/FirebaseApp.h"

namespace gatehold::platform {

struct FirebaseNotification {
    std::string title;
    std::string body;
};

struct FirebaseMessage {
    std::optional<FirebaseNotification> notification;
    std::string from;
    std::string link;
    std::vector<std::pair<std::string, std::string>> data;
};

class FirebaseMessaging {
public:
    FirebaseMessaging() = delete;

    static void SetMessageReceived(std::function<void(const FirebaseMessage&)> handler);
    // Issues the device token to the new handler at once.
    static void SetTokenReceived(std::function<void(const std::string&)> handler);
    static void SubscribeAsync(const std::string& topic, std::function<void(const FirebaseTask&)> done);
    static void RequestPermissionAsync(std::function<void(const FirebaseTask&)> done);

    // What tests set and do.
    static void SetDeviceToken(const std::string& token);
    static void SetSubscribeOutcome(FirebaseTask outcome);
    static void SetPermissionOutcome(FirebaseTask outcome);
    static void DeliverMessage(const FirebaseMessage& message);
    static void DeliverToken(const std::string& token);

    // What it was asked.
    static std::vector<std::string> Topics();
    static int PermissionRequests();
    static bool HasHandlers();
};

}  // namespace gatehold::platform
