/*
 * Checks a label whose text is built from a localized term and named parameters. Setting a
 * parameter, a term or the language writes the label again at once while the widget is enabled. A
 * parameter is either a plain value or a key that is translated itself; the key is what is kept,
 * so a change of language can translate text and parameter anew. SetUp writes and loads a small
 * table in two languages before a widget asks for a term.
 */
#include "presentation/widgets/UIParamText.h"

#include <gtest/gtest.h>

#include "framework/boot/LocalizationTable.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using platform::GameObject;

class UIParamTextTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        test::Put(config_ / "Localization.json", R"({
            "English": {"TXT_CARD": "{rarity} card, class {class}", "TXT_RARE": "Rare", "TXT_PLAIN": "Class"},
            "French": {"TXT_CARD": "Carte {rarity}, classe {class}", "TXT_RARE": "Rare FR", "TXT_PLAIN": "Classe"}})");
        ASSERT_TRUE(LocalizationTable::Load().empty());
    }
    // No target is set, so the widget writes to the Text on its own node; that label is handed
    // back for the tests to read.
    UIParamText* Make(const std::string& term, platform::Text*& label) {
        label = Label("Label");
        return label->gameObject().AddComponent<UIParamText>([&](UIParamText& t) { t.term = term; });
    }
};

TEST_F(UIParamTextTest, ParametersFillTheirMarkersInTheLanguageShown) {
    platform::Text* label = nullptr;
    UIParamText* text = Make("TXT_CARD", label);
    text->SetParam("class", 3);
    text->SetParamKey("rarity", "TXT_RARE");
    EXPECT_EQ(label->text, "Rare card, class 3");

    text->SetParam("class", 4);  // replaces, never adds a second value
    EXPECT_EQ(label->text, "Rare card, class 4");
    EXPECT_EQ(text->Param("class"), "4");
    EXPECT_EQ(text->Param("rarity"), "TXT_RARE") << "a key parameter keeps its key";

    LocalizationTable::UseLanguage("French");
    EXPECT_EQ(label->text, "Carte Rare FR, classe 4") << "the text and the key parameter follow the language";

    // Replacing the value of class kept its place in the order, so 4 still stands before the
    // rarity.
    text->SetTerm("TXT_PLAIN");
    EXPECT_EQ(label->text, "Classe 4 Rare FR") << "a text without markers still shows each value, in the order set";
}

TEST_F(UIParamTextTest, ALabelWrittenWhileDisabledIsCurrentWhenShown) {
    platform::Text* label = nullptr;
    UIParamText* text = Make("TXT_CARD", label);
    text->SetParamKey("rarity", "TXT_RARE");
    text->SetParam("class", 2);
    // The language changes while the label cannot follow, so activating it has to build the text
    // again.
    label->gameObject().SetActive(false);
    LocalizationTable::UseLanguage("French");
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "Carte Rare FR, classe 2");
    // Builds the text without a widget. The true marks TXT_RARE as a key to translate, while "7"
    // goes in as it stands.
    EXPECT_EQ(UIParamText::Fill("TXT_CARD", {{"class", "7"}, {"rarity", "TXT_RARE", true}}), "Carte Rare FR, classe 7");
}

TEST_F(UIParamTextTest, ALabelOnAnotherNodeAndTheLayoutParts) {
    platform::Text* other = Label("Other");
    UIParamText* text = GameObject::Create("Node")->AddComponent<UIParamText>([&](UIParamText& t) {
        t.term = "TXT_PLAIN";
        t.target = other;
    });
    text->SetParam("class", 9);
    EXPECT_EQ(other->text, "Class 9");
    std::vector<std::string> keys;
    text->TextKeys(keys);
    EXPECT_EQ(keys, std::vector<std::string>{"TXT_PLAIN"});

    UIParamText* bare = GameObject::Create("Bare")->AddComponent<UIParamText>();
    std::vector<std::string> missing;
    bare->MissingParts(missing);
    EXPECT_EQ(missing, (std::vector<std::string>{"term", "target"}));
    bare->SetParam("class", 1);  // nothing to write, and no crash
}

}  // namespace
}  // namespace gatehold
