/*
 * Fixes the text rules of StringExt: title case, removal of spaces, lookup of localized terms and
 * filling of numbered placeholders. The plain string functions are driven by tables of input and
 * expected output. The localization tests work on Localization's shared state, setting terms,
 * language and the right-to-left hook before they call ToLocalized.
 */
#include "framework/util/StringExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Localization.h"
#include "platform/engine/Engine.h"

namespace gatehold {
namespace {

using platform::Localization;

TEST(StringExtTest, ToTitleCase) {
    struct Case {
        std::string input, expected;
    };
    // The first word is left as it is. In later words a letter is raised at the start and after a
    // hyphen, dot or digit, but not after an apostrophe, and the rest is lowered unless the word
    // is all capitals: "hELLO" becomes "Hello" while "MP3" stays.
    const std::vector<Case> cases{
        {"map skin", "map Skin"},
        {"Card fragment", "Card Fragment"},
        {"first stays AS it is", "first Stays AS It Is"},  // acronyms keep their capitals
        {"lower hELLO wORLD", "lower Hello World"},
        {"two  spaces", "two  Spaces"},                    // the empty word between them survives
        {" leading", " Leading"},                          // the first word is the empty one
        {"trailing ", "trailing "},
        {"x don't o'neil", "x Don't O'neil"},
        {"x well-known a.b", "x Well-Known A.B"},
        {"x mp3 3rd", "x Mp3 3Rd"},
        {"x MP3", "x MP3"},
        {"x café", "x Café"},
        {"", ""},
        {"single", "single"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::ToTitleCase(c.input), c.expected) << '"' << c.input << '"';
}

TEST(StringExtTest, RemoveSpaceRemovesOnlySpaces) {
    EXPECT_EQ(StringExt::RemoveSpace(StringExt::ToTitleCase("map skin")), "mapSkin");
    EXPECT_EQ(StringExt::RemoveSpace("  a b\tc  "), "ab\tc");
}

TEST(StringExtTest, ToLocalizedTranslatesInTheCurrentLanguage) {
    Localization::SetTerm(Localization::kDefaultLanguage, "Shop/Title", "Shop");
    Localization::SetTerm("fr", "Shop/Title", "Boutique");
    EXPECT_EQ(StringExt::ToLocalized("Shop/Title"), "Shop");
    EXPECT_EQ(StringExt::ToLocalized("Shop/Missing"), "Shop/Missing");
    Localization::SetLanguage("fr");
    EXPECT_EQ(StringExt::ToLocalized("Shop/Title"), "Boutique");
    // No term was set for this language, so the key itself comes back, not the default language's
    // "Shop".
    Localization::SetLanguage("de");
    EXPECT_EQ(StringExt::ToLocalized("Shop/Title"), "Shop/Title");
}

TEST(StringExtTest, ToLocalizedFixesRightToLeftTextOnlyWhenAsked) {
    // Both start at values other than the expected 0 and true, so the checks below fail if the
    // hook is never called.
    int maxLine = -1;
    bool ignoreNumbers = false;
    Localization::SetRightToLeftFix([&](const std::string& text, int maxLineLength, bool ignoreDigits) {
        maxLine = maxLineLength;
        ignoreNumbers = ignoreDigits;
        return "<" + text + ">";
    });
    Localization::SetTerm("ar-SA", "Hello", "marhaba 12");
    Localization::SetTerm(Localization::kDefaultLanguage, "Hello", "hello");

    EXPECT_EQ(StringExt::ToLocalized("Hello"), "hello") << "left-to-right text is left alone";
    Localization::SetLanguage("ar-SA");
    // Asking for no right-to-left handling returns the stored term as it is, even in a
    // right-to-left language.
    EXPECT_EQ(StringExt::ToLocalized("Hello", false), "marhaba 12");
    EXPECT_EQ(StringExt::ToLocalized("Hello"), "<marhaba 12>");
    EXPECT_EQ(maxLine, 0);
    EXPECT_TRUE(ignoreNumbers);

    // The hook holds references to this test's local variables, so it has to be removed before
    // they go out of scope. Without a hook the term comes back unchanged.
    Localization::SetRightToLeftFix(nullptr);
    EXPECT_EQ(StringExt::ToLocalized("Hello"), "marhaba 12");
}

TEST(StringExtTest, ProcessResetRestoresTheDefaultLanguageAndTable) {
    Localization::SetTerm("fr", "Key", "Clef");
    Localization::SetLanguage("fr");
    Localization::SetRightToLeftFix([](const std::string&, int, bool) { return std::string("fixed"); });
    platform::Engine::Reset();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // Choosing the language again shows that the term itself is gone, since the change of language
    // alone would also hide it.
    Localization::SetLanguage("fr");
    EXPECT_EQ(StringExt::ToLocalized("Key"), "Key");
    EXPECT_EQ(Localization::FixForRightToLeft("text"), "text");
}

TEST(StringExtTest, FormatFillsPlaceholders) {
    struct Case {
        std::string format;
        std::vector<std::string> args;
        std::string expected;
    };
    // Doubled braces stand for literal ones. A positive width pads on the left and a negative one
    // on the right, and longer text is not cut. In the "é" row the width of 3 adds two spaces;
    // counting its two UTF-8 bytes would add one.
    const std::vector<Case> cases{
        {"{0} vs {1}", {"red", "blue"}, "red vs blue"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0 , -3 }]", {"é"}, "[é  ]"},  // width counts characters, not bytes
        {"[{0,1}]", {"long"}, "[long]"},
        {"{0:D3}", {"7"}, "7"},  // a format part does not apply to text
        {"no placeholders", {}, "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExt::Format(c.format, c.args), c.expected) << c.format;
}

TEST(StringExtTest, FormatRejectsMalformedText) {
    // Spaces are allowed after the index but not before it, so "{ 0}" is refused although "{0 , -3
    // }" is accepted.
    for (const std::string bad : {"{", "}", "a } b", "{x}", "{0", "{0,}", "{ 0}", "{0:a{b}", "{-1}"})
        EXPECT_THROW(StringExt::Format(bad, {"v"}), std::invalid_argument) << bad;
    // The text is well formed but asks for a second argument that was not given, which is a
    // different exception from that for malformed text.
    EXPECT_THROW(StringExt::Format("{0} {1}", {"only one"}), std::out_of_range);
}

}  // namespace
}  // namespace gatehold
