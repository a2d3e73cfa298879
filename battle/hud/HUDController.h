#pragma once
// The canvas over the battle that carries the UI elements following world objects (the mobs'
// health bars): one pooled element per world object that asks, kept by the object's instance id.
#include <cstdint>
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
    // As ConvertUIPosition, on a screen of `width` x `height` (the screen's size just read).
    bool ConvertUIPosition(const platform::Vector2& screen, int width, int height, platform::Vector2& local) const {
        if (!bound_) Bind();
        return toRect_.Map(screen, width, height, local);
    }
    // The live one, never made for the asking (a world object outside a battle has no HUD).
    // Every bar asks every frame: a live answer is kept until a controller is made or destroyed
    // or the engine is reset (all that can change it while the kept one lives).
    static HUDController* Live() {
        if (kept_.epoch == epoch_)
            if (HUDController* live = kept_.live.Get()) return live;
        return LiveAfresh();
    }

    const std::map<int64_t, platform::Ref<platform::GameObject>>& Elements() const { return hudElements_; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    static HUDController* LiveAfresh();
    void Bind() const;

    std::map<int64_t, platform::Ref<platform::GameObject>> hudElements_;
    // The controller's rectangle, mapped once (every bar asks every frame).
    mutable bool bound_ = false;
    mutable ScreenToRect toRect_;

    // The last live answer and the count of changes it was found under.
    struct Kept {
        uint64_t epoch = 0;
        platform::Ref<HUDController> live;
    };
    static uint64_t epoch_;
    static Kept kept_;
};

}  // namespace gatehold
