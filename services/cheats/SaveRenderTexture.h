#pragma once
// The capture command: writes what the camera on the same object renders into its target
// texture as a PNG picture, `textureFile` + ".png", in the run's data folder. The name is a
// plain file name: one with a folder part (a slash or backslash), "." or "..", or a NUL is
// refused, so a capture never lands outside the data folder or over a file of another folder.
#include <string>

#include "platform/engine/Component.h"

namespace gatehold {

namespace platform {
class Camera;
}

class SaveRenderTexture : public platform::Component {
    GATEHOLD_TYPE(SaveRenderTexture)
public:
    std::string textureFile = "Saved Texture";

    template <class V>
    void Visit(V& v) {
        v("textureFile", textureFile);
    }

    // Why `name` is no plain file name; empty when it is one.
    static std::string FileNameProblem(const std::string& name);

    // True when a picture was written; false (logged) without a camera rendering into a
    // texture, for a name that is refused, or when the file cannot be written.
    bool DoSave();

private:
    platform::Camera* Camera();
    bool cameraLooked_ = false;
    platform::Ref<platform::Camera> camera_;
};

}  // namespace gatehold
