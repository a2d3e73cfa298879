#pragma once
// Loads every settings asset of the config folder and says, per asset, what it holds and what is
// wrong with it: the shipped content must load clean, and an edited copy can be checked before
// a run.
#include <string>
#include <vector>

#include "framework/util/TemplateRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace gatehold {

struct AssetReport {
    std::string asset;                // e.g. "GameAssets/TimerSetting"
    std::string counts;               // e.g. "3 timers"
    std::vector<std::string> errors;  // each names the file, the record and the field
    // Why the asset was not validated: it did not read (its read errors are the problems), or an
    // asset it refers to did not load, and every reference would be reported as that one
    // problem's knock-on effect.
    std::string notChecked;
};

// The component T of the prefab at `ref`, or none (the checks of templates read it).
template <class T>
T* PrefabComponent(const TemplateRef& ref) {
    platform::GameObject* prefab = ref ? platform::Resources::LoadPrefab(ref.path) : nullptr;
    return prefab ? prefab->GetComponent<T>() : nullptr;
}

class ContentCheck {
public:
    static std::vector<AssetReport> Run();
};

}  // namespace gatehold
