#pragma once
// The game's only way to the platform sign-in. It keeps nothing: the platform keeps the
// signed-in user.
#include <functional>
#include <string>

namespace gatehold {

class SocialWrapper {
public:
    SocialWrapper() = delete;

    // Signs the local user in; `callback(success)` when the attempt ends. Returns the attempt's
    // number.
    static int64_t Authenticate(std::function<void(bool)> callback);
    // Whether the device offers a platform sign-in at all.
    static bool Available();
    static bool Authenticated();
    // The platform's id of the local user; empty until a sign-in succeeded.
    static std::string UserId();
    // Whether only someone outside the game (a test script) gives the platform's answers.
    static bool AnswersFromOutside();
    // The player the platform signs in whenever asked; empty when that is not settled beforehand.
    static std::string OfferedPlayer();
    // Hands over the platform's answers that are due; called once a frame while one is awaited.
    static void Update();
};

}  // namespace gatehold
