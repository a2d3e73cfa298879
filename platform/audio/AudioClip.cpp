/*
 * Keeps audio clips by resource path and creates listed ones on demand. Register and Load both
 * store through Keep, which updates the path map and the ordered list together. Load turns to the
 * JSON list only when the path is not yet kept, and Find searches just the clips kept so far. A
 * single static State holds all of this until Reset clears it.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {
struct State {
    std::map<std::string, AudioClipPtr> byPath;
    std::vector<AudioClipPtr> order;  // registration and load order, for lookups by name
    std::string listRoot;             // the config folder the list was read from
    bool listRead = false;
    // Lengths from the list file by path. An entry becomes a clip only when Load first asks for
    // it.
    std::map<std::string, float> listed;
};
State& S() {
    static State s;
    static const bool registered = [] {
        Engine::RegisterReset([] { AudioClips::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}

// "Sfx/Click" gives "Click"; a path without a slash is its own name.
std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ValidLength(double length) { return std::isfinite(length) && length >= 0; }

void ReadList() {
    State& s = S();
    // The list is read again only when the config folder changes or after Reset.
    if (s.listRead && s.listRoot == Resources::ConfigRoot()) return;
    // Set before reading, so a missing or broken file is not tried, and logged, again on each
    // Load.
    s.listRead = true;
    s.listRoot = Resources::ConfigRoot();
    s.listed.clear();
    const std::string where = std::string(AudioClips::kListPath) + ".json";
    std::optional<nlohmann::json> data;
    try {
        data = Resources::LoadJson(AudioClips::kListPath);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return;
    }
    if (!data) return;
    if (!data->is_object()) {
        Log::Error(where + ": expected an object of clip paths and lengths");
        return;
    }
    for (auto it = data->begin(); it != data->end(); ++it) {
        const std::string entry = where + "." + it.key();
        if (it.key().empty()) {
            Log::Error(entry + ": empty clip path");
            continue;
        }
        // The type test comes first because get<double>() throws for a string or an object.
        if (!it->is_number() || !ValidLength(it->get<double>())) {
            Log::Error(entry + ": expected a length in seconds, 0 or more");
            continue;
        }
        s.listed[it.key()] = it->get<float>();
    }
}

AudioClipPtr Keep(const std::string& path, float length) {
    State& s = S();
    auto clip = std::make_shared<const AudioClip>(NameOf(path), length);
    auto old = s.byPath.find(path);
    // The replaced clip must leave `order` too, or Find could still return it. Its successor goes
    // to the end, so replacing a clip can change which one Find meets first among equal names.
    if (old != s.byPath.end()) std::erase(s.order, old->second);
    s.byPath[path] = clip;
    s.order.push_back(clip);
    return clip;
}
}  // namespace

AudioClipPtr AudioClips::Register(const std::string& path, float length) {
    if (path.empty()) throw std::invalid_argument("AudioClips::Register: empty path");
    if (!ValidLength(length)) throw std::invalid_argument("AudioClips::Register: bad length for \"" + path + "\"");
    return Keep(path, length);
}

// Returns null without logging for a path found nowhere; AudioClipRef::ReadJson adds the warning.
AudioClipPtr AudioClips::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    State& s = S();
    if (auto it = s.byPath.find(path); it != s.byPath.end()) return it->second;
    ReadList();
    auto listed = s.listed.find(path);
    if (listed == s.listed.end()) return nullptr;
    return Keep(path, listed->second);
}

// A listed clip that has not been loaded is not found here, as the list is not consulted.
AudioClipPtr AudioClips::Find(const std::string& name) {
    for (const auto& clip : S().order)
        if (clip->name() == name) return clip;
    return nullptr;
}

void AudioClips::Reset() { S() = State{}; }

// An empty path is written as null, which ReadJson takes back as no clip.
nlohmann::json AudioClipRef::WriteJson() const { return path.empty() ? nlohmann::json() : nlohmann::json(path); }

void AudioClipRef::ReadJson(const nlohmann::json& j, const std::string& where) {
    // Cleared first, so reading null or an empty path over an earlier value leaves no clip behind.
    clip.reset();
    path.clear();
    if (j.is_null()) return;
    ReadJsonValue(j, path, where);
    if (path.empty()) return;
    clip = AudioClips::Load(path);
    // The path stays even though the clip is none, so WriteJson still writes it out.
    if (!clip) Log::Warning(where + ": no audio clip at \"" + path + "\"");
}

}  // namespace gatehold::platform
