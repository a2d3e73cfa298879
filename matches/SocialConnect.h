#pragma once
// The sign-in boot step: settles who the player is for the run.
//
// - A player signed in on the platform has a cloud document "Users"/<player id>, kept loaded so
//   that later progress is mirrored into it. At the first sign-in on a device the document
//   either replaces local progress (restore) or is made from it (creation); the player id is
//   stored in the same write as the restore, or right after the creation, so that a failure or
//   a kill before it leaves the device as new, to sign in again.
// - An anonymous player ("User-" and a number) never gets a document.
// - A device without a platform sign-in, and no stored identity, stays as it is: the step ends at
//   once and stores nothing, so that a later run with a sign-in still signs in.
//
// It shows "SocialConnect" with a status line and, when the player has to choose, the sign-in
// buttons. Each outcome is one "sign-in: ..." trace line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/boot/LoadingStep.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Object.h"

namespace gatehold {

class RemoteUserData;
class SocialConnectDialog;

class SocialConnect : public LoadingStep {
    GATEHOLD_TYPE(SocialConnect)
public:
    static constexpr double kTimeOutSeconds = 10;
    static constexpr const char* kLoadUser = "TXT_LOAD_USER";
    static constexpr const char* kAuthUser = "TXT_AUTH_USER";
    static constexpr const char* kInitializingUser = "TXT_INITIALIZING_USER";
    static constexpr const char* kAuthFailed = "TXT_AUTH_FAILED";
    static constexpr const char* kTimeOut = "TXT_TIME_OUT";
    static std::vector<std::string> StatusKeys();

    int32_t dailyOffer = 0;
    int32_t dailyQuest = 0;
    int32_t dailyLogin = 0;
    int32_t achievementTrophy = 0;

    template <class V>
    void Visit(V& v) {
        v("dailyOffer", dailyOffer);
        v("dailyQuest", dailyQuest);
        v("dailyLogin", dailyLogin);
        v("achievementTrophy", achievementTrophy);
    }

    bool Authenticating = false;
    std::string SocialUserId;

    void DoLoad(std::function<void()> onDone) override;
    // "SocialConnect" while the step needs the player: its buttons wait for a tap, or the answer
    // of a sign-in is the script's to give.
    std::string WaitingForPlayer() const override;

    void DoAuthenticate();
    void CreateAnonymous();
    void ShowLoginMethods();
    SocialConnectDialog* Dialog() const;

    // What keeps a found document from being restored or used: the reasons, each naming its
    // member; empty when it may be. `documentId` is the name it was read under.
    static std::vector<std::string> CheckDocument(const RemoteUserData& record, const std::string& documentId);
    // The document made from this device's progress.
    RemoteUserData NewDocument(const std::string& userId) const;
    // Local progress from the loaded document, with the identity stored, in one write; the
    // document's own changes go out after it, in one write of its own.
    void Restore(const std::string& userId);

protected:
    void OnCreated() override;
    void Update() override;

private:
    void HandleAnswer(int64_t attempt, bool withStoredId, bool success);
    void AuthenticateTimeOut(int64_t attempt);
    void GetLinkedUser();
    void GetOrCreateLinkedUser();
    void HandleCreateNewUser(const std::string& userId, bool linked);
    void ReadFailed(const std::string& why);
    void End();

    std::function<void()> onDone_;
    platform::Ref<SocialConnectDialog> dialog_;
    platform::Executer executer_;
    platform::DelayHandle timeOut_;
    int64_t pendingAttempt_ = 0;
    bool running_ = false;
};

}  // namespace gatehold
