/*
 * Tests the `cards` command: its listing, and `cards upgrade` when it succeeds and when it is
 * refused. A test puts the hero's card into a chosen state with test::SetCard, runs the command,
 * and lists again to see what was saved. All commands of a test work on the same data folder, so
 * their order matters: each one starts from what the one before left.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/CardsFixture.h"

namespace gatehold::app {
namespace {

using test::Gatehold;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CardsCommandTest : public test::CardsRunFixture {
protected:
    // Returns the listing's line for the fixture's hero without its line break, or an empty string
    // if there is none. The space that ends `head` keeps hero 1 from matching the line of hero 10.
    std::string HeroLine(const std::string& listing) const {
        const std::string head = "  hero " + std::to_string(hero_.id) + " ";
        const size_t at = listing.find(head);
        return at == std::string::npos ? "" : listing.substr(at, listing.find('\n', at) - at);
    }
};

TEST_F(CardsCommandTest, AFreshFolderListsTheHeroesCritDmgAndDecks) {
    const auto listing = Cards({});
    ASSERT_EQ(listing.code, 0) << listing.err;
    EXPECT_EQ(HeroLine(listing.out), "  hero " + std::to_string(hero_.id) + " \"" + hero_.name +
                                         "\" (Common): owned, class 1; class 2: fragments 0/2, 20 coins, Crit Dmg +1%");
    // No hero is named here: it is enough that some card is listed as locked with no fragments.
    EXPECT_TRUE(Has(listing.out, "): locked, 0 fragments\n")) << listing.out;
    EXPECT_TRUE(Has(listing.out, "\nCrit Dmg: 0%\ncoins: 500\n")) << listing.out;
    EXPECT_TRUE(Has(listing.out, "decks (power: each card's rarity power factor times its class, summed")) << listing.out;
    EXPECT_TRUE(Has(listing.out, "  deck 1 (in use): power ")) << listing.out;
    EXPECT_TRUE(Has(listing.out, "  deck 3: power ")) << listing.out;
}

TEST_F(CardsCommandTest, AnUpgradeSpendsCoinsAndFragmentsAndRaisesCritDmg) {
    // Gives exactly the 2 fragments class 2 takes, so the upgrade is just possible and leaves none
    // over.
    test::SetCard(data_.Path(), hero_.id, Fragment(), 2);
    const auto before = Cards({});
    const auto upgrade = Cards({"upgrade", hero_.name}, "2026-12-25T10:05:00Z");
    ASSERT_EQ(upgrade.code, 0) << upgrade.err;
    EXPECT_EQ(upgrade.out, "upgraded hero " + std::to_string(hero_.id) + " \"" + hero_.name +
                               "\" to class 2: spent 20 coins and 2 fragments; Crit Dmg 0% -> 1%\n");

    const auto after = Cards({}, "2026-12-25T10:06:00Z");
    // The 2 fragments are spent, so the next step shows 0 of 4, and the coins below fall from 500
    // to 500 - 20 = 480.
    EXPECT_EQ(HeroLine(after.out), "  hero " + std::to_string(hero_.id) + " \"" + hero_.name +
                                       "\" (Common): owned, class 2; class 3: fragments 0/4, 50 coins, Crit Dmg +1%");
    EXPECT_TRUE(Has(after.out, "\nCrit Dmg: 1%\ncoins: 480\n")) << after.out;

    const auto tail = Gatehold({"analytics", "tail", "-n", "50", "--data", data_.Path().string()});
    // One upgrade spends two things and records each as its own event: 20 coins here, and the
    // hero's 2 fragments on the next line.
    EXPECT_TRUE(Has(tail.out, "Sink!Upgrade_Hero!" + hero_.name + "!Coin!20")) << tail.out;
    EXPECT_TRUE(Has(tail.out, "Sink!Upgrade_Hero!" + hero_.name + "!Hero_Card_" + hero_.name + "!2")) << tail.out;

    const auto quests = Gatehold({"quests", "--data", data_.Path().string(), "--now", "2026-12-25T10:07:00Z"});
    ASSERT_EQ(quests.code, 0) << quests.err;
    // Drawn or not, no quest of the action is left behind the upgrade.
    EXPECT_FALSE(Has(quests.out, "Upgrade Monster Card 0/")) << quests.out;

    // By id, the same way: the next step needs 4 fragments.
    const auto again = Cards({"upgrade", std::to_string(hero_.id)}, "2026-12-25T10:08:00Z");
    // Exit code 1 and an exact message: the command was understood, but the card has no fragments
    // left after the first upgrade.
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, "gatehold: hero " + std::to_string(hero_.id) + " \"" + hero_.name +
                             "\" has 0 of the 4 fragments class 3 needs\n");
}

// Each refusal says why and changes nothing.
TEST_F(CardsCommandTest, AnUpgradeThatCannotBeMadeIsRefusedWithTheReason) {
    const std::string id = std::to_string(hero_.id);
    const std::string named = "hero " + id + " \"" + hero_.name + "\"";
    struct Case {
        const char* name;
        int fragments;
        int heroClass;
        std::string hero;
        std::string error;
    };
    // Each case falls short in one way only. The second gives 800 fragments so that coins are what
    // is missing: 8000 needed less 500 held is the 7500 the exchange would offer. The third has
    // the fragments for class 2, but a name no hero bears.
    const Case cases[] = {
        {"fragments short", 1, 1, hero_.name, "gatehold: " + named + " has 1 of the 2 fragments class 2 needs\n"},
        {"coins short at class 9", 800, 9, id,
         "gatehold: " + named + " needs 8000 coins for class 10, has 500: the coin exchange would offer 7500 coins\n"},
        {"no such hero", 2, 1, "Nobody", "gatehold: no hero \"Nobody\" (see `gatehold cards`)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SetCard(data_.Path(), hero_.id, Fragment(), c.fragments, c.heroClass);
        // Listed after SetCard, so the comparison below covers the refused upgrade and not the
        // test's own change to the save.
        const auto before = Cards({});
        const auto refused = Cards({"upgrade", c.hero});
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, c.error);
        EXPECT_EQ(refused.out, "");
        const auto after = Cards({});
        EXPECT_EQ(after.out, before.out) << "nothing changed";
    }
}

TEST_F(CardsCommandTest, ALockedHeroIsNotUpgraded) {
    const auto listing = Cards({});
    std::smatch match;
    // Takes the first locked hero from the listing instead of a fixed id, so the test does not
    // depend on which heroes a new player lacks.
    ASSERT_TRUE(std::regex_search(listing.out, match, std::regex(R"re(  hero (\d+) "[^"]+" \(\w+\): locked)re")));
    const int locked = std::stoi(match[1]);
    // The card is given no fragments, yet the reason expected below is that it is not owned:
    // ownership has to be reported ahead of the missing fragments.
    test::SetCard(data_.Path(), locked, locked + 100, 0);
    const auto refused = Cards({"upgrade", std::to_string(locked)});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(Has(refused.err, "is not owned: a locked card has no class to raise\n")) << refused.err;
}

}  // namespace
}  // namespace gatehold::app
