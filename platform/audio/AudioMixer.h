#pragma once
// A mixer: named output groups that sources play into, and exposed parameters, volumes in
// decibels that code reads and writes by name. Nothing is mixed; the values are kept for tests
// and the UI dump. Mixers are made by code or read from config/<path>.json:
// {"groups": ["Master", "Music", "SFX"], "parameters": {"MusicVolume": 0, "SfxVolume": 0}}.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace gatehold::platform {

class AudioMixer;

struct AudioMixerGroup {
    std::string name;
    std::weak_ptr<AudioMixer> mixer;
};
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // Exposed volumes are held within this range, the span of the mixer's attenuation.
    static constexpr float kMinDecibels = -80;
    static constexpr float kMaxDecibels = 20;

    // A new mixer known by `name` (replacing one of that name).
    static std::shared_ptr<AudioMixer> Create(const std::string& name);
    // A mixer made or loaded before, else the one at config/<name>.json; none when there is no
    // such file or it is broken (logged, naming the file and the member).
    static std::shared_ptr<AudioMixer> Load(const std::string& name);
    static std::shared_ptr<AudioMixer> Find(const std::string& name);
    // "Mixer/Group" names a group of a mixer (loaded when needed).
    static AudioMixerGroupPtr FindGroupByPath(const std::string& path);
    static void Reset();

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The group of that name, made when missing.
    AudioMixerGroupPtr AddGroup(const std::string& name);
    AudioMixerGroupPtr FindGroup(const std::string& name) const;
    const std::vector<AudioMixerGroupPtr>& Groups() const { return groups_; }

    // Declares a parameter (clamped into range); an existing one takes the new default and value.
    void ExposeParameter(const std::string& name, float defaultDecibels = 0);
    std::vector<std::string> ExposedParameters() const;
    // False, changing nothing, for a parameter that is not exposed or a value that is not finite.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    // Back to the parameter's default.
    bool ClearFloat(const std::string& name);

private:
    struct Parameter {
        float defaultValue = 0;
        float value = 0;
    };
    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, Parameter> parameters_;
};

// A mixer group held by a component's stored values: "Mixer/Group" in JSON.
struct AudioMixerGroupRef {
    AudioMixerGroupPtr group;
    std::string path;
    void ReadJson(const nlohmann::json& j, const std::string& where);
    nlohmann::json WriteJson() const;
};

}  // namespace gatehold::platform
