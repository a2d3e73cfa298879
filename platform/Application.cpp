/*
 * Keeps the run's application settings in one function-local static, built on first use. The
 * setters only record a value for the getters to return, while the two shipped-file folders are
 * worked out from the resource root on each call.
 */
#include "platform/Application.h"

#include "platform/engine/Resources.h"

namespace gatehold::platform {
namespace {
struct State {
    std::string persistentDataPath;
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // the system setting
    float renderScale = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

// The reference points into the shared state, so a later SetPersistentDataPath or ResetState
// changes the text behind it.
const std::string& Application::PersistentDataPath() { return S().persistentDataPath; }
void Application::SetPersistentDataPath(const std::string& path) { S().persistentDataPath = path; }
std::string Application::StreamingAssetsPath() { return Resources::ConfigRoot() + "/StreamingAssets"; }
std::string Application::DataPath() { return Resources::ConfigRoot(); }
int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::SleepTimeout() { return S().sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }
float Application::RenderScale() { return S().renderScale; }
void Application::SetRenderScale(float scale) { S().renderScale = scale; }
void Application::ResetState() {
    S() = State{};
    // The screen size lives in the class's own statics, outside State, so the assignment above
    // does not restore it.
    SetScreenSize(kDefaultScreenWidth, kDefaultScreenHeight);
}

}  // namespace gatehold::platform
