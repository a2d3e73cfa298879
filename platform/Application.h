#pragma once
// What the game may ask of the application and the device: identity, build kind, folders,
// screen, frame rate and sleep settings, and the render scale of the pipeline.
#include <string>

namespace gatehold::platform {

class Application {
public:
    static constexpr int kNeverSleep = -1;

    // Decided by the build type (a debug build), never by a file or a flag.
    static bool IsDebugBuild() {
#ifdef GATEHOLD_DEBUG_BUILD
        return true;
#else
        return false;
#endif
    }
    static bool IsEditor() { return false; }

    static std::string ProductName() { return "gatehold"; }
    static std::string Identifier() { return "com.gatehold.game"; }
    static std::string Version() { return "0.1.0"; }
    static std::string Platform() { return "Linux"; }
    // The device's identifier as analytics see it; the same on every run of this stand-in.
    static std::string DeviceUniqueIdentifier() { return "gatehold-local-device"; }

    // Where progress is written: the data folder of the run.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // The shipped read-only files (config/StreamingAssets by default).
    static std::string StreamingAssetsPath();
    static std::string DataPath();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Read by every health bar and camera every frame: kept inline.
    static int ScreenWidth() { return screenWidth_; }
    static int ScreenHeight() { return screenHeight_; }
    static void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    static float RenderScale();
    static void SetRenderScale(float scale);

    static void ResetState();

private:
    static constexpr int kDefaultScreenWidth = 1080, kDefaultScreenHeight = 1920;
    static inline int screenWidth_ = kDefaultScreenWidth;
    static inline int screenHeight_ = kDefaultScreenHeight;
};

}  // namespace gatehold::platform
