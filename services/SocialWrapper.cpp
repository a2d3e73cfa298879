/*
 * Forwards each call to PlatformSignIn, so that callers need not include the platform's own
 * header. No result is cached, so each question is answered from the platform's present state.
 */
#include "services/SocialWrapper.h"

#include "platform/services/PlatformSignIn.h"

namespace gatehold {

using platform::PlatformSignIn;

int64_t SocialWrapper::Authenticate(std::function<void(bool)> callback) { return PlatformSignIn::Authenticate(std::move(callback)); }
bool SocialWrapper::Available() { return PlatformSignIn::Available(); }
bool SocialWrapper::Authenticated() { return PlatformSignIn::Authenticated(); }
std::string SocialWrapper::UserId() { return PlatformSignIn::UserId(); }
// True in Script mode only; every other mode counts as the platform answering by itself.
bool SocialWrapper::AnswersFromOutside() { return PlatformSignIn::CurrentMode() == PlatformSignIn::Mode::Script; }
std::string SocialWrapper::OfferedPlayer() { return PlatformSignIn::ConfiguredPlayer(); }
void SocialWrapper::Update() { PlatformSignIn::Update(); }

}  // namespace gatehold
