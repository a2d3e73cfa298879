/*
 * Builds the application's market link from its own package identifier and hands it to the
 * platform to open.
 */
#include "services/rating/GameRating.h"

#include "platform/Application.h"
#include "platform/services/OpenLink.h"

namespace gatehold {

std::string GameRating::StoreLink() { return "market://details?id=" + platform::Application::Identifier(); }

void GameRating::Show() { platform::OpenLink::Open(StoreLink()); }

}  // namespace gatehold
