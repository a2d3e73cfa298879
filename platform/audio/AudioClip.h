#pragma once
// Sounds as the game knows them: a name and a length. Nothing is decoded or heard. Clips come
// by resource path, registered by code or listed with their lengths in the clip list of the
// config folder, config/Audio/AudioClips.json: {"Music/Menu": 92.5, "Sfx/Click": 0.25}.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace gatehold::platform {

class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    static constexpr const char* kListPath = "Audio/AudioClips";

    // Registers (or replaces) the clip at a resource path; its name is the path's last part.
    // Throws std::invalid_argument for an empty path or a length that is negative or not finite.
    static AudioClipPtr Register(const std::string& path, float length);
    // The clip at a resource path: registered by code, else from the clip list; none when
    // neither has it. The list is read once per config folder; its broken entries are logged,
    // naming the file and the entry, and left out.
    static AudioClipPtr Load(const std::string& path);
    // The first clip named `name` among those registered or loaded so far.
    static AudioClipPtr Find(const std::string& name);

    static void Reset();
};

// A clip held by a component's stored values: the resource path in JSON, loaded as it is read.
// A path that names no clip is logged and leaves the clip none.
struct AudioClipRef {
    AudioClipPtr clip;
    std::string path;
    void ReadJson(const nlohmann::json& j, const std::string& where);
    nlohmann::json WriteJson() const;
};

}  // namespace gatehold::platform
