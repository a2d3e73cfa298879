/*
 * Keeps the message and token handlers, the device token and the prepared task outcomes in one
 * MessagingState, and runs handlers and completions through RunOnWorkerThread. Outcomes and the
 * device token must be set before the call that uses them, since setting them notifies nobody.
 * Topics and permission requests are counted as asked, whatever their outcome.
 */
#include "platform/services/FirebaseMessaging.h"

#include "platform/engine/EngineScopedState.h"
#include "platform/services/WorkerThread.h"

namespace gatehold::platform {

namespace {
struct MessagingState {
    std::function<void(const FirebaseMessage&)> onMessage;
    std::function<void(const std::string&)> onToken;
    std::string deviceToken = "local-device-registration-token";
    // A default FirebaseTask is Completed with no errors, so both requests succeed unless a test
    // sets otherwise.
    FirebaseTask subscribeOutcome;
    FirebaseTask permissionOutcome;
    std::vector<std::string> topics;
    int permissionRequests = 0;
};
MessagingState& State() { return EngineScopedState<MessagingState>(); }
}  // namespace

void FirebaseMessaging::SetMessageReceived(std::function<void(const FirebaseMessage&)> handler) {
    State().onMessage = std::move(handler);
}

void FirebaseMessaging::SetTokenReceived(std::function<void(const std::string&)> handler) {
    State().onToken = std::move(handler);
    // An empty device token means none is issued now; the handler then waits for DeliverToken.
    if (!State().deviceToken.empty()) DeliverToken(State().deviceToken);
}

void FirebaseMessaging::SubscribeAsync(const std::string& topic, std::function<void(const FirebaseTask&)> done) {
    // Added before the outcome is known, so a faulted subscription is listed too, and a topic
    // asked for twice appears twice.
    State().topics.push_back(topic);
    const FirebaseTask outcome = State().subscribeOutcome;
    RunOnWorkerThread([outcome, done = std::move(done)] {
        if (done) done(outcome);
    });
}

void FirebaseMessaging::RequestPermissionAsync(std::function<void(const FirebaseTask&)> done) {
    ++State().permissionRequests;
    const FirebaseTask outcome = State().permissionOutcome;
    RunOnWorkerThread([outcome, done = std::move(done)] {
        if (done) done(outcome);
    });
}

void FirebaseMessaging::SetDeviceToken(const std::string& token) { State().deviceToken = token; }
void FirebaseMessaging::SetSubscribeOutcome(FirebaseTask outcome) { State().subscribeOutcome = std::move(outcome); }
void FirebaseMessaging::SetPermissionOutcome(FirebaseTask outcome) { State().permissionOutcome = std::move(outcome); }

void FirebaseMessaging::DeliverMessage(const FirebaseMessage& message) {
    // The copy lets a handler replace itself through SetMessageReceived while it runs.
    auto handler = State().onMessage;
    if (!handler) return;
    // Capturing by reference relies on RunOnWorkerThread returning only after the job has run; a
    // job that outlived this call would use dead references.
    RunOnWorkerThread([&handler, &message] { handler(message); });
}

void FirebaseMessaging::DeliverToken(const std::string& token) {
    // Delivers to the handler only: the stored deviceToken stays as it was.
    auto handler = State().onToken;
    if (!handler) return;
    RunOnWorkerThread([&handler, &token] { handler(token); });
}

std::vector<std::string> FirebaseMessaging::Topics() { return State().topics; }
int FirebaseMessaging::PermissionRequests() { return State().permissionRequests; }
bool FirebaseMessaging::HasHandlers() { return State().onMessage && State().onToken; }

}  // namespace gatehold::platform
