#pragma once
// The animation-instancing renderer's bundle of baked animation textures. The stand-in reads the
// bundle file's presence and finishes loading a frame later; the battle models ask it for clips.
#include <memory>
#include <string>

namespace gatehold::platform {

class AnimationTextures {
public:
    struct Load {
        std::string path;
        bool isDone = false;
        bool found = false;
    };
    static std::shared_ptr<Load> LoadBundle(const std::string& path);
    static bool IsLoaded();
    static const std::string& LoadedPath();
    // Driven by the frame loop.
    static void Update();
    static void Reset();
};

}  // namespace gatehold::platform
