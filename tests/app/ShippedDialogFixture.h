#pragma once
// What the tests of the shipped dialogs share on top of their screen fixture: which dialogs show
// now, the shipped dialog layouts registered by name, and a script runner stepped by the test's
// frames. The look-ups of the showing dialogs stand alone too, for tests that run a whole
// session instead of a fixture's UI root.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "presentation/views/DialogManager.h"
#include "tests/app/UiScriptRun.h"

namespace gatehold::test {

// The registry names of the dialogs showing now, in the order they were shown; none without a
// dialog manager.
inline std::vector<std::string> ShowingDialogNames() {
    std::vector<std::string> names;
    if (!DialogManager::Exists()) return names;
    for (const auto& dialog : DialogManager::Ins()->ShowingDialogs())
        if (dialog) names.push_back(dialog->name);
    return names;
}

inline bool DialogShowing(const std::string& name) {
    for (const std::string& shown : ShowingDialogNames())
        if (shown == name) return true;
    return false;
}

// `Base` is UiScreenFixture or a fixture built on it.
template <class Base>
class ShippedDialogFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        script.context.stepFrame = [] { Base::Frame(); };
    }

    // Each shipped layout Prefabs/UI/Dialogs/NAME.json as the prefab "UI/Dialogs/NAME".
    static void RegisterShippedDialogs(std::initializer_list<const char*> names) {
        for (const char* dialog : names)
            Base::RegisterPrefabFile(std::string("UI/Dialogs/") + dialog,
                                     Base::ShippedConfig() / "Prefabs/UI/Dialogs" / (std::string(dialog) + ".json"));
    }

    // Runs script text, failing the test with its error.
    void Script(const std::string& text) { ASSERT_TRUE(script.Run(text)) << script.error; }

    static std::vector<std::string> Showing() { return ShowingDialogNames(); }
    static bool Showing(const std::string& name) { return DialogShowing(name); }

    ScriptRunner script;
};

}  // namespace gatehold::test
