// The package list: it follows the store, one card per record of its group (or of every group),
// each card cloned from its package's own template or the list's, and a group the store does not
// hold leaves it empty with one log line.
#include "services/offers/UIIAPPackageGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/InStorePackage.h"
#include "tests/services/offers/PackageCardFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

class UIIAPPackageGroupTest : public test::PackageCardFixture {
protected:
    // A list of `groupId` with its template card under it, hidden or left showing.
    static UIIAPPackageGroup* List(int groupId, bool templateShown = false) {
        platform::GameObject* node = platform::GameObject::Create("List");
        platform::GameObject* tpl = platform::Resources::Instantiate("Test/Card", node);
        tpl->SetName("Template");
        tpl->SetActive(templateShown);
        auto* list = node->AddComponent<UIIAPPackageGroup>([&](UIIAPPackageGroup& l) { l.groupId = groupId; });
        Frame();
        return list;
    }
    // Per card, in order: its name, its record's package and the prefab it was built from.
    static std::vector<std::string> Cards(const UIIAPPackageGroup& list) {
        std::vector<std::string> out;
        for (UIIAPPackage* card : list.Cards())
            out.push_back(card->gameObject().Name() + " " + std::to_string(card->Record()->DetailId()) + " " +
                          card->gameObject().PrefabPath());
        return out;
    }
    static std::vector<int32_t> Listed(const UIIAPPackageGroup& list) {
        std::vector<int32_t> ids;
        for (const InStorePackage* record : list.Records()) ids.push_back(record->DetailId());
        return ids;
    }
    // The list's children that show.
    static size_t Shown(const UIIAPPackageGroup& list) {
        size_t n = 0;
        for (const platform::GameObject* child : list.gameObject().Children()) n += child->ActiveSelf() ? 1 : 0;
        return n;
    }
};

// A layout may leave its template showing: it is hidden, never a card of its own (else the
// package with its own template, first here, would take the list's look from the others).
class UIIAPPackageGroupTemplateTest : public UIIAPPackageGroupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIIAPPackageGroupTemplateTest, TheListGrowsWithEachActivationEachCardOnItsPackagesTemplate) {
    UIIAPPackageGroup* list = List(2, GetParam());
    EXPECT_TRUE(list->Cards().empty());
    EXPECT_EQ(Shown(*list), 0u) << "the template stays hidden";

    Activate(21);
    EXPECT_EQ(Cards(*list), (std::vector<std::string>{"gatehold.value.one 21 Test/OwnCard"}));
    Activate(22);
    EXPECT_EQ(Cards(*list),
              (std::vector<std::string>{"gatehold.value.one 21 Test/OwnCard", "gatehold.value.two 22 Test/Card"}));
    EXPECT_EQ(Shown(*list), 2u);
    EXPECT_EQ(Title(*list->Cards()[0]), "New rank offer") << "bound to its record";
    EXPECT_EQ(Title(*list->Cards()[1]), "Package 22");
}

INSTANTIATE_TEST_SUITE_P(TemplateHiddenOrShown, UIIAPPackageGroupTemplateTest, ::testing::Bool());

TEST_F(UIIAPPackageGroupTest, MinusOneListsEveryRecordAGroupOnlyItsOwn) {
    Activate(22);
    struct Case {
        int groupId;
        std::vector<int32_t> listed;
    };
    const Case cases[] = {{-1, {11, 12, 3001, 22}}, {1, {11, 12, 3001}}, {2, {22}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupId);
        UIIAPPackageGroup* list = List(c.groupId);
        EXPECT_EQ(Listed(*list), c.listed);
        EXPECT_EQ(list->Cards().size(), c.listed.size());
    }
}

TEST_F(UIIAPPackageGroupTest, AGroupTheStoreDoesNotHoldLeavesTheListEmptyWithOneLogLine) {
    test::LogRecorder log;
    UIIAPPackageGroup* list = List(9);
    Activate(22);
    EXPECT_TRUE(list->Cards().empty());
    EXPECT_EQ(Shown(*list), 0u);
    ASSERT_EQ(log.Count(platform::LogLevel::Error, ""), 1) << "said once, not at every change of the store";
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "no package group 9"));

    EXPECT_NE(list->GroupProblem(*IAPPackageAsset::Ins()), "");
    EXPECT_EQ(List(-1)->GroupProblem(*IAPPackageAsset::Ins()), "");
    EXPECT_EQ(List(2)->GroupProblem(*IAPPackageAsset::Ins()), "");
}

}  // namespace
}  // namespace gatehold
