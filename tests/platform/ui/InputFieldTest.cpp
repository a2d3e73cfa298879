/*
 * Checks how a text input field limits, stores and announces its text. The table drives two static
 * helpers directly: one cuts a UTF-8 string at a limit counted in UTF-16 units, the other counts
 * those units. The next test uses a live component, where change events depend on the clipped
 * result and not on the string passed in. The last builds a field from JSON layout data and
 * follows its change event to a Toggle on another object.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UITypes.h"
#include "tests/platform/LogCapture.h"

namespace gatehold::platform {
namespace {

TEST(InputFieldTest, ClippingCountsUtf16UnitsAndNeverSplitsACharacter) {
    struct Case {
        const char* what;
        std::string text;
        int limit;
        std::string clipped;
        size_t units;  // of the whole text
    };
    // Literals such as "\x80" "b" are split because a hex escape swallows the hex digits after it,
    // and b is one. That character is four bytes but two units, so with "a" and "b" the text
    // counts 1 + 2 + 1 = 4; a limit of 2 has room for half the pair, and the cut falls back to
    // "a".
    const Case cases[] = {
        {"no limit", "hello", 0, "hello", 5},
        {"a negative limit is none", "hello", -3, "hello", 5},
        {"plain text", "hello", 3, "hel", 5},
        {"shorter than the limit", "hi", 3, "hi", 2},
        {"two bytes, one unit", "h\xC3\xA9llo", 2, "h\xC3\xA9", 5},
        {"three bytes, one unit", "\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC", 2},
        {"a pair that fits", "a\xF0\x9F\x98\x80" "b", 3, "a\xF0\x9F\x98\x80", 4},
        {"a pair that would be split is left out", "a\xF0\x9F\x98\x80" "b", 2, "a", 4},
        {"nothing but a pair, one unit", "\xF0\x9F\x98\x80", 1, "", 2},
        {"a malformed byte is one unit kept as written", "\xFF" "ab", 2, "\xFF" "a", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InputField::Clip(c.text, c.limit), c.clipped);
        EXPECT_EQ(InputField::Utf16Length(c.text), c.units);
    }
}

TEST(InputFieldTest, ANewTextIsClippedAndRaisedOnceWhileTheSameTextRaisesNothing) {
    auto* field = GameObject::Create("Name")->AddComponent<InputField>();
    field->SetCharacterLimit(5);
    std::vector<std::string> raised;
    field->onValueChanged.Add([&](const std::string& text) { raised.push_back(text); });

    field->SetText("Rosalind");
    field->SetText("Rosal");
    field->SetText("Rosalind!");  // clipped, the same text again
    EXPECT_EQ(raised, (std::vector<std::string>{"Rosal"}));
    EXPECT_EQ(field->Text(), "Rosal");

    field->SetTextWithoutNotify("Ada Lovelace");
    EXPECT_EQ(field->Text(), "Ada L") << "clipped even without the event";
    EXPECT_EQ(raised.size(), 1u);

    field->SetCharacterLimit(3);
    EXPECT_EQ(field->Text(), "Ada");
    EXPECT_EQ(raised.back(), "Ada") << "a lower limit that cuts the text is a change";
    // Zero lifts the limit and leaves "Ada" alone, so the one further event comes from the empty
    // text.
    field->SetCharacterLimit(0);
    field->SetText("");
    EXPECT_EQ(raised, (std::vector<std::string>{"Rosal", "Ada", ""}));
}

TEST(InputFieldTest, ALayoutNamesItsTypeMembersAndTheCallsOfItsChange) {
    RegisterUITypes();
    // Capturing starts after the types are registered, so the empty log checked below covers the
    // building of the form.
    test::LogCapture log;
    const nlohmann::json data = nlohmann::json::parse(R"({"name": "Form", "children": [
        {"name": "Name", "components": [{"type": "InputField", "text": "Rosalind", "characterLimit": 4,
            "placeholder": "Your name", "interactable": false,
            "onValueChanged": [{"target": "Seen", "component": "Toggle", "call": "SetIsOn", "args": [true]}]}]},
        {"name": "Seen", "components": [{"type": "Toggle"}]}]})");
    Resources::RegisterPrefab("UI/Form", [data](GameObject& root) { FillObjectFromData(root, data, "Form.json"); });
    GameObject* form = Resources::Instantiate("UI/Form");
    ASSERT_NE(form, nullptr);
    auto* field = form->Find("Name")->GetComponent<InputField>();
    auto* seen = form->Find("Seen")->GetComponent<Toggle>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(log.Text(), "") << "the type and every member are known";
    EXPECT_EQ(field->Text(), "Rosa") << "a stored text longer than the limit is clipped when made";
    EXPECT_EQ(field->CharacterLimit(), 4);
    EXPECT_EQ(field->placeholder, "Your name");
    EXPECT_FALSE(field->interactable);
    EXPECT_FALSE(seen->IsOn()) << "clipping at creation raises nothing";

    // "Ada" is three units, within the limit of 4, and differs from "Rosa", so it is raised and
    // the layout's call runs SetIsOn(true) on Seen.
    field->SetText("Ada");
    EXPECT_TRUE(seen->IsOn());
}

}  // namespace
}  // namespace gatehold::platform
