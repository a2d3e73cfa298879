#pragma once
// A text picture of what the UI shows: the shown views and dialogs, bottom first, each with the
// visible labels, images, buttons, toggles, text inputs and pagers below it; then what is heard: the music track that
// plays, the clips the scene's audio sources play, and the UI sounds played since the last dump. The format is stable (golden files and
// scripts compare it) and described in docs/scripts.md under "Dumps".
#include <cstddef>
#include <string>
#include <vector>

namespace gatehold {
class BaseView;
}
namespace gatehold::platform {
class GameObject;
}

namespace gatehold::app {

struct ShownPanel {
    const char* kind;  // "view" or "dialog"
    BaseView* view;
    int sortingOrder;
};

class UiDump {
public:
    // The shown views (current and showAlways ones left visible) and the showing dialogs, in
    // drawing order: by canvas sorting order, then by place in the tree (later is on top).
    static std::vector<ShownPanel> ShownPanels();
    // The whole dump. `soundCursor`, when given, is how many UI sounds earlier dumps reported;
    // sounds played since are listed and the cursor moves on.
    static std::string Dump(size_t* soundCursor = nullptr);

    // An element by path (see UiPath.h): the first step names a shown dialog or view by its
    // registry name (dialogs first, top-most first), the others objects below its root, each the
    // first of its name or the one at its index. None, with the reason in `error`, when the path
    // is malformed, nothing shown matches or the element is hidden.
    static platform::GameObject* FindElement(const std::string& path, std::string& error);

    // A number as the dump writes it: at most three decimals, no trailing zeros ("0.75", "1").
    static std::string Number(float value);
};

}  // namespace gatehold::app
