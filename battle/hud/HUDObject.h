#pragma once
// A world object's UI element on the battle's HUD canvas: asked for when the object is
// activated, given back when it is deactivated, and moved every frame, after the frame's
// updates, to the screen point of the object under the main camera.
#include <cstdint>

#include "framework/util/TemplateRef.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

class HUDObject : public platform::Component {
    GATEHOLD_TYPE(HUDObject)
public:
    // The element's prefab ("template" in the data).
    TemplateRef templateRef;

    template <class V>
    void Visit(V& v) {
        v("template", templateRef.path);
    }

    // The object's local position when it was made.
    platform::Vector3 StartPosition{0, 0, 0};

    platform::GameObject* Element() const { return uiHUD_.Get(); }
    // The template's prefab, loaded on first use; none without a template.
    platform::GameObject* TemplatePrefab();
    // Shows or hides the element, when there is one.
    void SetActive(bool show);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    platform::Ref<platform::GameObject> uiHUD_;
    bool prefabLooked_ = false;
    platform::Ref<platform::GameObject> prefab_;
    // The element's rectangle, moved every frame.
    platform::Ref<platform::RectTransform> uiRect_;
    // Sets uiRect_ and forgets what was kept of it.
    void SetRect(platform::RectTransform* rect);

private:
    // uiRect_'s object as it was found at rectSeenAt_: while that is quiet, it is still there (or
    // still none) without a look at its life.
    platform::RectTransform* LiveRect() {
        if (!rectSeenAt_.Quiet()) {
            rectSeen_ = uiRect_.Get();
            rectSeenAt_.Mark();
        }
        return rectSeen_;
    }
    platform::RectTransform* rectSeen_ = nullptr;
    platform::DestructionMark rectSeenAt_;
};

}  // namespace gatehold
