/*
 * Builds a small stand in code and checks how UIHero3D turns a Hero into a model under a container
 * and a class label. The fixture makes the container and a label carrying a UIParamText, hands
 * both to the component and runs one frame before a test body starts. The tests then call SetHero
 * and read the result from two sides: what the component reports about itself, and which children
 * the container really holds. The last test uses a component with neither part set.
 */
#include "progression/cards/UIHero3D.h"

#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "tests/progression/cards/CardsFixture.h"

namespace gatehold {
namespace {

using platform::GameObject;

class UIHero3DTest : public test::CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        GameObject* root = GameObject::Create("Stand");
        container_ = GameObject::Create("Container", root);
        classLabel_ = Label("Class", root);
        UIParamText* classText = classLabel_->gameObject().AddComponent<UIParamText>([](UIParamText& t) { t.term = "TXT_TEST_CLASS"; });
        // The container and the label's UIParamText are made first because this initializer stores
        // pointers to both.
        stand_ = root->AddComponent<UIHero3D>([&](UIHero3D& s) {
            s.heroContainer = container_;
            s.classText = classText;
        });
        Frame();
    }
    // Looks at active children only, so a replaced model that is hidden but still attached does
    // not count. Null means none or more than one, so a non-null result proves that exactly one
    // model is showing.
    GameObject* OnlyModel() const {
        std::vector<GameObject*> live;
        for (GameObject* child : container_->Children())
            if (child->ActiveSelf()) live.push_back(child);
        return live.size() == 1 ? live[0] : nullptr;
    }

    GameObject* container_ = nullptr;
    platform::Text* classLabel_ = nullptr;
    UIHero3D* stand_ = nullptr;
};

TEST_F(UIHero3DTest, TheStandShowsTheHeroStillOnTheUiLayerWithItsClass) {
    Hero& knight = HeroItem(test::kOwnedHero);
    // Class 3 keeps the class apart from the star, which is still expected to be 1 below.
    knight.SetClass(3);
    stand_->SetHero(&knight);
    GameObject* model = OnlyModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(stand_->Model(), model);
    auto* controller = model->GetComponent<HeroController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->Enabled()) << "the stand's hero must not fight";
    EXPECT_EQ(controller->Star(), 1);
    const int ui = platform::LayerMask::NameToLayer("UI");
    // The layer belongs to each GameObject, so the check visits the renderers under the model
    // rather than the root alone.
    for (auto* renderer : model->GetComponentsInChildren<platform::Renderer>(true)) EXPECT_EQ(renderer->gameObject().Layer(), ui);
    EXPECT_EQ(stand_->classText->Param("class"), "3");
    EXPECT_EQ(classLabel_->text, "TXT_TEST_CLASS 3") << "an untranslated key still carries the class";
    EXPECT_EQ(stand_->Describe(), "Knight, class 3");
    EXPECT_EQ(stand_->ShownHero(), &knight);
}

// The deck screens call SetHero every time they refresh: the model must survive a call for the
// same hero (an upgrade only changes its class), and give way to another hero at once.
TEST_F(UIHero3DTest, TheModelIsRebuiltOnlyForAnotherHero) {
    Hero& knight = HeroItem(test::kOwnedHero);
    Hero& archer = HeroItem(test::kLockedHero);
    stand_->SetHero(&knight);
    GameObject* first = OnlyModel();
    ASSERT_NE(first, nullptr);
    // The class changes inside the same Hero object, so the next SetHero gets the same pointer: it
    // must keep the model and still rewrite the label.
    knight.SetClass(2);
    stand_->SetHero(&knight);
    EXPECT_EQ(OnlyModel(), first) << "the same hero keeps its model";
    EXPECT_EQ(stand_->classText->Param("class"), "2") << "but its class is rewritten";

    stand_->SetHero(&archer);
    GameObject* second = OnlyModel();
    ASSERT_NE(second, nullptr) << "the old model is hidden at once, the new one stands";
    EXPECT_NE(second, first);
    // The frame comes after the OnlyModel check on purpose. ChildCount also counts hidden
    // children, so it can only be held to 1 once the old model has been removed.
    Frame();
    EXPECT_EQ(container_->ChildCount(), 1u) << "the old model is gone by the next frame";
    EXPECT_EQ(stand_->Describe(), "Archer, class 1");

    stand_->SetHero(nullptr);
    EXPECT_EQ(OnlyModel(), nullptr);
    EXPECT_EQ(stand_->Describe(), "");
    EXPECT_EQ(stand_->ShownHero(), nullptr);
}

TEST_F(UIHero3DTest, ALayoutWithoutItsPartsIsReported) {
    UIHero3D* bare = GameObject::Create("Bare")->AddComponent<UIHero3D>();
    std::vector<std::string> missing;
    bare->MissingParts(missing);
    // The comparison is ordered: heroContainer has to be reported before classText.
    EXPECT_EQ(missing, (std::vector<std::string>{"heroContainer", "classText"}));
    bare->SetHero(&HeroItem(test::kOwnedHero));  // nothing to show it on, and no crash
    EXPECT_EQ(bare->Model(), nullptr);
}

}  // namespace
}  // namespace gatehold
