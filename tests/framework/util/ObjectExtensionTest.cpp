/*
 * Exercises the ObjectExtension helpers on live object trees: finding children by name or path,
 * finding components, and removing children or components. A test builds a small tree, calls a
 * helper and compares what is left. Destruction takes effect at the end of the frame, so the
 * removal tests step the engine once between the call and the final checks. Where an object's own
 * life is in question they ask a Ref, which turns false once its object is destroyed.
 */
#include "framework/util/ObjectExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace gatehold {
namespace {

using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::Ref;

struct Marker : Component {
    GATEHOLD_TYPE(Marker)
};
// Also answers to a request for Marker, which lets the removal cases tell one match removed from
// all matches removed.
struct DerivedMarker : Marker {
    GATEHOLD_TYPE(DerivedMarker)
};
struct Other : Component {
    GATEHOLD_TYPE(Other)
};

// Objects and components marked for destruction go away during this step, so checks of what is
// gone belong after it.
void EndFrame() { Engine::Step(1.0 / 60); }

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->Name());
    return out;
}

// Asking for the base type lists the added components in the order they were added. The transform
// does not appear: an object stripped of its components is expected to give an empty list.
std::vector<std::string> ComponentTypes(const GameObject& object) {
    std::vector<std::string> out;
    for (auto* c : object.GetComponents<Component>()) out.push_back(c->TypeName());
    return out;
}

// root
//   a
//     b
//   c
//   a        (a second child of the same name)
class ObjectExtensionTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("root");
        a = GameObject::Create("a", root);
        b = GameObject::Create("b", a);
        c = GameObject::Create("c", root);
        secondA = GameObject::Create("a", root);
    }

public:
    // These are public because the case table forms pointers to them through ObjectExtensionTree
    // itself. Inside a TEST_F body, which is a derived class, C++ does not allow that for
    // protected members.
    GameObject *root = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *secondA = nullptr;
};

TEST_F(ObjectExtensionTree, FindAllChildrenListsDirectChildrenInOrder) {
    EXPECT_EQ(ObjectExtension::FindAllChildren(*root), (std::vector<GameObject*>{a, c, secondA}));
    EXPECT_TRUE(ObjectExtension::FindAllChildren(*b).empty());
}

TEST_F(ObjectExtensionTree, FindFollowsNamesThroughDirectChildren) {
    struct Case {
        const char* path;
        GameObject* ObjectExtensionTree::*expected;  // null member: nothing found
    };
    const Case cases[] = {
        {"a", &ObjectExtensionTree::a},  // the first of two of that name
        {"c", &ObjectExtensionTree::c},
        {"a/b", &ObjectExtensionTree::b},
        {"b", nullptr},  // a grandchild is not a direct child
        {"c/b", nullptr},
        {"missing", nullptr},
        {"", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        // A null member pointer must not be applied to the fixture, so it is turned into a null
        // object first. The table holds member pointers rather than objects, which ties each row
        // to a named node of the tree.
        GameObject* expected = k.expected ? this->*k.expected : nullptr;
        EXPECT_EQ(ObjectExtension::Find(*root, k.path), expected);
    }
}

TEST_F(ObjectExtensionTree, RemoveChildDestroysTheNamedChildAtTheEndOfTheFrame) {
    // The handles are taken before the removal, since the raw pointers cannot be asked afterwards
    // whether their objects still exist.
    Ref<GameObject> first(a), grandchild(b), other(c), second(secondA);
    ObjectExtension::RemoveChild(*root, "a");
    // A name with no match must change nothing; the checks below would show a further child gone.
    ObjectExtension::RemoveChild(*root, "missing");
    // Still alive here, because the removal waits for the end of the frame.
    EXPECT_TRUE(first);
    EndFrame();
    EXPECT_FALSE(first);
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(other);
    EXPECT_TRUE(second);
    // One call takes just the first "a", together with its child b. The later child of the same
    // name stays, behind c.
    EXPECT_EQ(Names(root->Children()), (std::vector<std::string>{"c", "a"}));
}

TEST_F(ObjectExtensionTree, RemoveAllChildrenKeepsTheObjectAndItsComponents) {
    struct Case {
        const char* form;
        std::function<void(GameObject&)> remove;
    };
    const Case cases[] = {
        {"object", [](GameObject& o) { ObjectExtension::RemoveAllChildren(o); }},
        {"component", [](GameObject& o) { ObjectExtension::RemoveAllChildren(*o.GetComponent<Marker>()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        auto* parent = GameObject::Create("parent");
        parent->AddComponent<Marker>();
        // A fresh parent with three children is made for each form, so one form's removal cannot
        // hide a failure of the other.
        for (const char* name : {"x", "y", "z"}) GameObject::Create(name, parent);
        Ref<GameObject> kept(parent);
        k.remove(*parent);
        // The children still count until the frame ends, so a caller that reads the count straight
        // after the call sees the old one.
        EXPECT_EQ(parent->ChildCount(), 3u);
        EndFrame();
        // Stops the test if the parent went too, as the lines below read through it.
        ASSERT_TRUE(kept);
        EXPECT_EQ(parent->ChildCount(), 0u);
        EXPECT_NE(parent->GetComponent<Marker>(), nullptr);
    }
}

TEST(ObjectExtension, FindComponentPrefersItsOwnObjectThenTheFirstActiveChild) {
    auto* root = GameObject::Create("root");
    Component* self = root->AddComponent<Other>();
    auto* hidden = GameObject::Create("hidden", root);
    hidden->AddComponent<Marker>();
    // The inactive child comes first in child order and has a Marker, so a search that ignored the
    // active state would return that one instead of shownMarker.
    hidden->SetActive(false);
    auto* shown = GameObject::Create("shown", root);
    Marker* shownMarker = shown->AddComponent<Marker>();
    GameObject::Create("later", root)->AddComponent<Marker>();

    EXPECT_EQ(ObjectExtension::FindComponent<Marker>(*self), shownMarker);
    // The search does not go up: root has an Other, but the object holding shownMarker has neither
    // that component nor children.
    EXPECT_EQ(ObjectExtension::FindComponent<Other>(*shownMarker), nullptr);

    // Added last of all and still preferred, because the object itself is looked at before its
    // children.
    Marker* own = root->AddComponent<Marker>();
    EXPECT_EQ(ObjectExtension::FindComponent<Marker>(*self), own);
}

TEST(ObjectExtension, RemoveComponentFormsDestroyWhatTheyName) {
    struct Case {
        const char* form;
        std::function<void(GameObject&)> remove;
        std::vector<std::string> left;
    };
    // The single form removes the first match and leaves the DerivedMarker; the plural form takes
    // the derived one as well. The third row aims at the child, which has no Marker, so the parent
    // must keep all three components.
    const Case cases[] = {
        {"RemoveComponent", [](GameObject& o) { ObjectExtension::RemoveComponent<Marker>(o); },
         {"DerivedMarker", "Other"}},
        {"RemoveComponents", [](GameObject& o) { ObjectExtension::RemoveComponents<Marker>(o); }, {"Other"}},
        {"RemoveComponent of a type not there", [](GameObject& o) { ObjectExtension::RemoveComponent<Marker>(*o.Children()[0]); },
         {"Marker", "DerivedMarker", "Other"}},
        {"RemoveAllComponents", [](GameObject& o) { ObjectExtension::RemoveAllComponents(o); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        auto* object = GameObject::Create("object");
        GameObject::Create("child", object);
        object->AddComponent<Marker>();
        object->AddComponent<DerivedMarker>();
        object->AddComponent<Other>();
        // A position other than the default shows that the transform is neither removed nor reset,
        // even by RemoveAllComponents.
        object->transform.SetLocalPosition({1, 2, 3});
        k.remove(*object);
        EndFrame();
        EXPECT_EQ(ComponentTypes(*object), k.left);
        EXPECT_EQ(object->transform.LocalPosition(), platform::Vector3(1, 2, 3));
        EXPECT_EQ(object->ChildCount(), 1u);
    }
}

}  // namespace
}  // namespace gatehold
