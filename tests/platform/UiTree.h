#pragma once
// Small builders for UI trees in tests: a root canvas covering the screen and rectangles placed
// in it by their screen-pixel corners.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::test {

inline platform::Canvas* RootCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* object = platform::GameObject::Create(name);
    auto* canvas = object->AddComponent<platform::Canvas>([&](platform::Canvas& c) { c.sortingOrder = sortingOrder; });
    object->AddComponent<platform::CanvasScaler>();
    return canvas;
}

// A rectangle anchored at its parent's lower-left corner, at (x, y) with size (w, h) in the
// parent's units; with a root canvas at the design size these are screen pixels.
inline platform::RectTransform* Box(const std::string& name, platform::GameObject* parent, float x, float y, float w, float h) {
    auto* object = platform::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

// A box with an image that catches the pointer.
inline platform::Image* Panel(const std::string& name, platform::GameObject* parent, float x, float y, float w, float h) {
    auto* rect = Box(name, parent, x, y, w, h);
    return rect->gameObject().AddComponent<platform::Image>();
}

}  // namespace gatehold::test
