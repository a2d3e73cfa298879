/*
 * Turns the target texture of the object's camera into a picture and writes it as a PNG, once the
 * configured name has passed its check.
 */
#include "services/cheats/SaveRenderTexture.h"

#include "framework/util/Texture2DExt.h"
#include "platform/Log.h"
#include "platform/rendering/Camera.h"

namespace gatehold {

// Each reason is worded to end DoSave's log line; an empty result means the name passes.
std::string SaveRenderTexture::FileNameProblem(const std::string& name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder";
    if (name.find_first_of("/\\") != std::string::npos) return "it holds a folder part (a slash or backslash)";
    if (name.find('\0') != std::string::npos) return "it holds a NUL character";
    return "";
}

platform::Camera* SaveRenderTexture::Camera() {
    // The flag, not the pointer, marks the lookup as done, so a miss is remembered too: a camera
    // added after the first call is not found.
    if (!cameraLooked_) {
        cameraLooked_ = true;
        if (auto* camera = GetComponent<platform::Camera>()) camera_ = platform::Ref<platform::Camera>(camera);
    }
    return camera_.Get();
}

bool SaveRenderTexture::DoSave() {
    platform::Camera* camera = Camera();
    if (!camera || !camera->targetTexture) return false;
    if (const std::string problem = FileNameProblem(textureFile); !problem.empty()) {
        platform::Log::Error("SaveRenderTexture: the file name \"" + textureFile + "\" is refused: " + problem);
        return false;
    }
    const platform::Texture2D picture = Texture2DExt::ToTexture(*camera->targetTexture);
    return Texture2DExt::WriteToFile(picture, textureFile + ".png");
}

}  // namespace gatehold
