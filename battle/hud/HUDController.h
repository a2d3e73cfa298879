#pragma once
// The canvas over the battle that carries the UI elements following world objects (the mobs'
// health bars): one pooled element per world object that asks, kept by the object's instance id.
#include <map>

#include "framework/boot/SingletonMono.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "battle/hud/ScreenToRect.h"

namespace gatehold {

class HUDObject;

class HUDController : public SingletonMono<HUDController> {
    GATEHOLD_TYPE(HUDController)
public:
    // The element for `hud`, a clone of its template from the pool under this controller; an
    // element the object still held is destroyed first. None without a template.
    platform::GameObject* CreateElement(HUDObject& hud);
    // The object's element back to its pool; nothing when it has none.
    void RemoveElement(const HUDObject& hud);
    // A screen point as a point of the controller's rectangle; false when it cannot be mapped.
    bool ConvertUIPosition(const platform::Vector2& screen, platform::Vector2& local) const;
    // The live one, never made for the asking (a world object outside a battle has no HUD).
    static HUDController* Live() { return Exists() ? Ins() : nullptr; }

    const std::map<int64_t, platform::Ref<platform::GameObject>>& Elements() const { return hudElements_; }

private:
    std::map<int64_t, platform::Ref<platform::GameObject>> hudElements_;
    // The controller's rectangle, mapped once (every bar asks every frame).
    mutable bool bound_ = false;
    mutable ScreenToRect toRect_;
};

}  // namespace gatehold
