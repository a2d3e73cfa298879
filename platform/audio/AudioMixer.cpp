/*
 * Keeps one table of mixers by name, filled by code or on first use from JSON, with the groups and
 * decibel parameters of each. A path look-up splits off the mixer's name, loads that mixer when
 * the table lacks it and asks it for the group, which is how a stored reference becomes a live
 * pointer. The table owns its mixers, so after a reset one lives on only while someone else holds
 * it.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {
struct State {
    std::map<std::string, std::shared_ptr<AudioMixer>> mixers;
};
State& S() {
    static State s;
    // A static's initialiser runs once, so the reset is registered on the first touch of the table
    // and not again.
    static const bool registered = [] {
        Engine::RegisterReset([] { AudioMixer::Reset(); });
        return true;
    }();
    (void)registered;
    return s;
}

float ClampDecibels(float db) { return math::Clamp(db, AudioMixer::kMinDecibels, AudioMixer::kMaxDecibels); }

struct MixerData {
    std::vector<std::string> groups;
    std::map<std::string, float> parameters;
    template <class V>
    void Visit(V& v) {
        v("groups", groups);
        v("parameters", parameters);
    }
};
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
    auto mixer = std::make_shared<AudioMixer>(name);
    S().mixers[name] = mixer;
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Find(const std::string& name) {
    auto it = S().mixers.find(name);
    return it == S().mixers.end() ? nullptr : it->second;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& name) {
    if (auto found = Find(name)) return found;
    if (name.empty()) return nullptr;
    const std::string where = name + ".json";
    try {
        auto json = Resources::LoadJson(name);
        if (!json) return nullptr;
        MixerData data;
        ReadJson(*json, data, where);
        // Checked before anything is built, because ExposeParameter would quietly clamp: 25 in a
        // file is refused here, while 25 passed by code becomes 20. The test is negated so that
        // NaN fails it too.
        for (auto& [param, value] : data.parameters)
            if (!(value >= kMinDecibels && value <= kMaxDecibels))
                throw JsonReadError(where + ".parameters." + param + ": expected decibels from -80 to 20");
        auto mixer = std::make_shared<AudioMixer>(name);
        for (auto& group : data.groups) {
            if (group.empty()) throw JsonReadError(where + ".groups: empty group name");
            mixer->AddGroup(group);
        }
        for (auto& [param, value] : data.parameters) mixer->ExposeParameter(param, value);
        // The table gets the mixer only once the whole file has been accepted. A broken file
        // leaves no entry, so a later Load reads it again.
        S().mixers[name] = mixer;
        return mixer;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

AudioMixerGroupPtr AudioMixer::FindGroupByPath(const std::string& path) {
    // The last slash splits the path: "Menus/Main/Music" is group "Music" of mixer "Menus/Main". A
    // path with nothing before or after that slash names no group.
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) return nullptr;
    auto mixer = Load(path.substr(0, slash));
    return mixer ? mixer->FindGroup(path.substr(slash + 1)) : nullptr;
}

void AudioMixer::Reset() { S() = State{}; }

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name) {
    if (auto found = FindGroup(name)) return found;
    // The group points back weakly, since the mixer owns its groups and a strong pointer would
    // make a cycle that is never freed. The link is empty unless a shared_ptr already owns the
    // mixer, so groups cannot be added usefully from its constructor.
    auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup{name, weak_from_this()});
    groups_.push_back(group);
    return group;
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name == name) return g;
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& name, float defaultDecibels) {
    // A default that is not finite becomes 0 dB here, whereas SetFloat refuses such a value.
    float v = std::isfinite(defaultDecibels) ? ClampDecibels(defaultDecibels) : 0.0f;
    parameters_[name] = Parameter{v, v};
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> out;
    for (const auto& [name, p] : parameters_) out.push_back(name);
    return out;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || !std::isfinite(decibels)) return false;
    // Only the current value changes, so ClearFloat can still restore the default. A request for
    // 30 is stored as 20 and still returns true.
    it->second.value = ClampDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    decibels = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

nlohmann::json AudioMixerGroupRef::WriteJson() const { return path.empty() ? nlohmann::json() : nlohmann::json(path); }

void AudioMixerGroupRef::ReadJson(const nlohmann::json& j, const std::string& where) {
    // Both are cleared first, so a null or a read that throws leaves nothing of the earlier
    // reference.
    group.reset();
    path.clear();
    if (j.is_null()) return;
    ReadJsonValue(j, path, where);
    if (path.empty()) return;
    // When the group is not found the path is still kept, so WriteJson writes the same reference
    // back.
    group = AudioMixer::FindGroupByPath(path);
    if (!group) Log::Warning(where + ": no mixer group \"" + path + "\"");
}

}  // namespace gatehold::platform
