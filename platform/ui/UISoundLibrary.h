#pragma once
// The UI's sounds by name. Nothing is heard: every play is recorded, in order, so tests and the
// UI dump can see what the UI asked for. The switch silences it (the sound-effects setting).
#include <string>
#include <vector>

namespace gatehold::platform {

class UISoundLibrary {
public:
    static void Play(const std::string& name);
    // Every sound played since the last reset or Clear, oldest first.
    static const std::vector<std::string>& Played();
    static void Clear();
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void Reset();
};

}  // namespace gatehold::platform
