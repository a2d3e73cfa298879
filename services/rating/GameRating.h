#pragma once
// The store page of the application, where a player who liked the game can rate it.
#include <string>

namespace gatehold {

class GameRating {
public:
    GameRating() = delete;

    // The store's market link to the application's details page, the application's package
    // identifier as the query key `id`.
    static std::string StoreLink();
    // Opens StoreLink through the platform's open-link facility.
    static void Show();
};

}  // namespace gatehold
