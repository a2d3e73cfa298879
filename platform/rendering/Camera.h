#pragma once
// A camera of the 3D world. Nothing is drawn: the camera turns points between the world, its
// viewport (0..1 across its rectangle) and screen pixels (origin at the bottom left), from its
// object's world position and rotation (scale plays no part). It looks along its forward axis,
// with x to the right and y up. Its pixel size is its rectangle of the screen
// (Application::ScreenWidth/Height), or of its target texture when it has one.
//
// Screen and viewport points carry in z the distance along the camera's forward axis.
// A perspective camera's `fieldOfView` is the vertical angle in degrees; an orthographic one's
// `orthographicSize` is half the height it sees, in world units.
//
// Camera::Main is the live camera marked `main` (the first made, when several are), else the
// first live base camera, else none. Overlay cameras draw over a base camera through its stack.
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

class RenderTexture;

enum class CameraRenderType { Base, Overlay };

template <>
struct EnumNames<CameraRenderType> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<CameraRenderType, const char*> kValues[] = {{CameraRenderType::Base, "Base"},
                                                                           {CameraRenderType::Overlay, "Overlay"}};
};

class Camera : public Component {
    GATEHOLD_TYPE(Camera)
public:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The share of the screen the camera draws to, in viewport units.
    Rect rect{0, 0, 1, 1};
    float depth = 0;
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    bool main = false;
    CameraRenderType renderType = CameraRenderType::Base;
    bool renderPostProcessing = false;
    std::shared_ptr<RenderTexture> targetTexture;

    template <class V>
    void Visit(V& v) {
        v("orthographic", orthographic);
        VisitInRange(v, "orthographicSize", orthographicSize, 1e-4f, 1e6f);
        VisitInRange(v, "fieldOfView", fieldOfView, 1e-3f, 179);
        VisitInRange(v, "nearClipPlane", nearClipPlane, 1e-4f, 1e6f);
        VisitInRange(v, "farClipPlane", farClipPlane, 1e-4f, 1e7f);
        Vector2 position{rect.x, rect.y}, extent{rect.width, rect.height};
        v("rectPosition", position);
        v("rectSize", extent);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("backgroundColor", backgroundColor);
        v("main", main);
        v("renderType", renderType);
        v("renderPostProcessing", renderPostProcessing);
        if constexpr (std::is_same_v<V, JsonReader>) {
            if (!(nearClipPlane < farClipPlane)) throw JsonReadError("Camera: nearClipPlane must lie below farClipPlane");
            if (!(extent.x > 0 && extent.y > 0)) throw JsonReadError("Camera.rectSize: expected sizes above 0");
        }
        rect = {position.x, position.y, extent.x, extent.y};
    }

    // Inline: every health bar asks every frame. The walk's first step is kept: the first camera
    // listed, when it is live and marked, is the answer the walk would stop at.
    static Camera* Main() {
        if (Camera* first = firstKnown_; first && !firstLife_->destroyed && first->IsActiveAndEnabled() && first->main) return first;
        return MainByWalk();
    }
    // Every live camera, in the order they were made.
    static std::vector<Camera*> AllCameras();

    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height of the pixel rectangle (1 when it has no height).
    float Aspect() const;
    // The camera's rectangle on the screen, in pixels.
    Rect PixelRect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Changes whenever what WorldToScreenPoint works from (the camera's place, turn, lens, screen
    // rectangle) is worked out anew: under the same number the same world point lands on the same
    // screen point.
    uint64_t ViewNumber() const;
    // `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point: for a perspective camera away from the
    // camera's position, for an orthographic one along its forward axis.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The overlay cameras drawn over this one, in order. Only overlay cameras other than this one
    // join, each once; anything else is refused with a warning.
    bool AddToStack(Camera* overlay);
    bool RemoveFromStack(const Camera* overlay);
    bool StackContains(const Camera* overlay) const;
    std::vector<Camera*> CameraStack() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Camera* MainByWalk();
    // The first camera of the list Main() walks and its life, while that list is current (none
    // when it is empty or listed again): the list's own reference keeps the token alive.
    static inline Camera* firstKnown_ = nullptr;
    static inline const LifeToken* firstLife_ = nullptr;
    // The list is made again at the next Main(); ListKnown makes it.
    static void Forget();
    [[gnu::noinline]] static void ListKnown();
    Vector3 FromLocal(const Vector3& local) const;
    std::vector<Ref<Camera>> stack_;

    // What the world-to-screen mapping works from, kept while the camera neither moves nor changes
    // (every health bar asks every frame): worked out at transform tick `at` from the values below.
    // `seen`: the transform tick at which the camera's chain was last found no later than `at`;
    // while the tick has not moved on, no stamp of the chain can have either.
    struct View {
        uint64_t at = 0;
        uint64_t seen = 0;
        uint64_t number = 0;
        bool orthographic = false;
        float orthographicSize = 0;
        float fieldOfView = 0;
        Rect rect{};
        int targetWidth = 0;
        int targetHeight = 0;
        // The camera's position and the turn into its space (x, y, z of the inverse rotation, then
        // its w), kept as lanes for the sums every point goes through.
        math::Float4 position{};
        math::Float4 toLocal{};
        float toLocalW = 1;
        Rect pixels{};
        float aspect = 1;
        float tanHalf = 0;
    };
    // Inline in Camera.cpp, its only user: every bar of every frame goes through it.
    const View& CurrentView() const;
    [[gnu::noinline]] const View& WorkOutView(int width, int height) const;
    // WorldToViewportPoint and ViewportToScreenPoint from a view already at hand.
    Vector3 ToViewport(const View& v, const Vector3& world) const;
    static Vector3 ToScreen(const View& v, const Vector3& viewport);
    mutable View view_;
};

}  // namespace gatehold::platform
