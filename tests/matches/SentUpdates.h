#pragma once
// What the cloud document store sent, as text a test compares.
#include <string>
#include <vector>

#include "matches/FireStore.h"

namespace gatehold::test {

// Each update sent to the player's document, its field paths joined by "+".
inline std::vector<std::string> SentPaths() {
    std::vector<std::string> sent;
    for (const FireStore::SentUpdate& update : FireStore::SentUpdates()) {
        std::string line;
        for (const std::string& path : update.paths) line += (line.empty() ? "" : "+") + path;
        sent.push_back(line);
    }
    return sent;
}

}  // namespace gatehold::test
