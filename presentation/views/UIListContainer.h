#pragma once
// Binds a list of data elements to a row of UI instances under one container node: instance i
// shows element i. Instances are reused across binds; new ones are cloned from a template when
// the list grows, and the ones left over when it shrinks are hidden (or destroyed).
//
// Not a component: the widget that owns a list makes one and keeps it as long as it lives.
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace gatehold {

template <class T, class UI>
class UIListContainer {
public:
    using OnUpdate = std::function<void(const T&, UI&)>;
    using OnUpdateIndexed = std::function<void(const T&, UI&, int)>;

    virtual ~UIListContainer() = default;

    // The instances in use, in element order (hidden surplus ones included).
    std::vector<platform::Ref<UI>> uiList;
    // Surplus instances are destroyed when set, hidden otherwise.
    bool destroyRedundant = false;
    // The instance new clones copy; when none, they copy the first instance.
    platform::Ref<UI> Template;
    // Every reused instance is replaced by a fresh clone at each bind.
    bool ReplaceNewTemplate = false;

    // The elements bound last by the plain SetList (a copy, so it cannot dangle).
    const std::vector<T>& List() const { return list_; }
    platform::GameObject* Container() const { return container_.Get(); }

    // The template for one element: `Template` when set, else the first instance.
    virtual UI* GetTemplate(const T& /*element*/) {
        if (Template) return Template.Get();
        return FirstInstance();
    }

    void SetList(platform::GameObject* container, const std::vector<T>& list, OnUpdate onUpdate) {
        container_ = platform::Ref<platform::GameObject>(container);
        if (!container) {
            platform::Log::Error("UIListContainer: cannot bind a list to a container that is none");
            return;
        }
        PruneDead();
        if (uiList.empty()) Collect(*container);
        list_ = list;

        std::vector<platform::Ref<UI>> setAside;
        size_t bound = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const T& element = list[i];
            if (i >= uiList.size()) {
                UI* clone = CloneOf(GetTemplate(element), *container, i);
                if (!clone) break;
                uiList.emplace_back(clone);
            } else if (ReplaceNewTemplate) {
                UI* tpl = GetTemplate(element);
                UI* old = uiList[i].Get();
                old->gameObject().SetActive(false);
                UI* clone = CloneOf(tpl, *container, i);
                if (!clone) break;  // the old instance stays, hidden
                setAside.emplace_back(old);
                uiList[i] = platform::Ref<UI>(clone);
            }
            Show(*uiList[i]);
            ++bound;
            if (onUpdate) onUpdate(element, *uiList[i]);
        }
        for (auto& old : setAside)
            if (old) platform::Engine::Destroy(&old->gameObject());
        Surplus(bound);
    }

    // Like SetList, but leaves `Container` and `List` alone, never replaces instances, and always
    // clones the first instance; `onUpdate` also gets the element's index.
    void SetList(platform::GameObject* container, const std::vector<T>& list, OnUpdateIndexed onUpdate) {
        if (!container) {
            platform::Log::Error("UIListContainer: cannot bind a list to a container that is none");
            return;
        }
        PruneDead();
        if (uiList.empty()) Collect(*container);
        size_t bound = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i >= uiList.size()) {
                UI* clone = CloneOf(FirstInstance(), *container, i);
                if (!clone) break;
                uiList.emplace_back(clone);
            }
            Show(*uiList[i]);
            ++bound;
            if (onUpdate) onUpdate(list[i], *uiList[i], static_cast<int>(i));
        }
        Surplus(bound);
    }

    // Forgets every instance without hiding or destroying any; the next bind collects them again.
    void Clear() { uiList.clear(); }

private:
    UI* FirstInstance() const {
        for (auto& ui : uiList)
            if (ui) return ui.Get();
        return nullptr;
    }

    // Instances destroyed by someone else are dropped, so a bind never touches a dead one.
    void PruneDead() {
        std::erase_if(uiList, [](const platform::Ref<UI>& ui) { return !ui; });
    }

    // UI components on the container and on the active nodes below it, parents first. An inactive
    // container still gives its own instances: a list may be bound while its screen is hidden.
    void Collect(platform::GameObject& container) {
        for (UI* ui : container.GetComponents<UI>()) uiList.emplace_back(ui);
        for (platform::GameObject* child : container.Children())
            if (child->ActiveSelf()) Collect(*child);
    }

    // A clone of `tpl` as the last child of `container`, or none, with the reason in the log.
    UI* CloneOf(UI* tpl, platform::GameObject& container, size_t index) const {
        if (!tpl) {
            platform::Log::Error("UIListContainer: element " + std::to_string(index) + " under '" + container.Name() +
                                 "' has neither a template nor an instance to copy; the rest of the list is not shown");
            return nullptr;
        }
        platform::GameObject* object = platform::Resources::Instantiate(&tpl->gameObject(), &container, false);
        UI* clone = object ? object->GetComponent<UI>() : nullptr;
        if (!clone) {
            platform::Log::Error("UIListContainer: cannot clone '" + tpl->gameObject().Name() + "' under '" +
                                 container.Name() + "'; the rest of the list is not shown");
            if (object) platform::Engine::Destroy(object);
            return nullptr;
        }
        object->SetAsLastSibling();
        return clone;
    }

    static void Show(UI& ui) { ui.gameObject().SetActive(true); }

    void Surplus(size_t bound) {
        if (destroyRedundant) {
            for (size_t i = bound; i < uiList.size(); ++i)
                if (uiList[i]) platform::Engine::Destroy(&uiList[i]->gameObject());
            if (bound < uiList.size()) uiList.erase(uiList.begin() + static_cast<std::ptrdiff_t>(bound), uiList.end());
        } else {
            for (size_t i = bound; i < uiList.size(); ++i)
                if (uiList[i]) uiList[i]->gameObject().SetActive(false);
        }
    }

    platform::Ref<platform::GameObject> container_;
    std::vector<T> list_;
};

}  // namespace gatehold
