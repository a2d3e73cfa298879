/*
 * Lists the hero cards and decks of a booted save, and raises one card's class on request. Both
 * commands go through WithCards, which hands their lambda the inventory block. Listing prints
 * heroes, critical damage, coins and decks in turn. Upgrading finds the hero, asks
 * HeroUpgrade::Check for a reason to refuse, and calls Apply only when there is none, so that a
 * refusal is explained before anything is spent.
 */
#include "app/CardsCommand.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>
#include <string>

#include "app/ServiceState.h"
#include "app/SessionOptionsCli.h"
#include "app/SessionScript.h"
#include "battle/HeroDetail.h"
#include "framework/boot/AssetFailures.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserDeck.h"
#include "framework/items/UserInventory.h"
#include "framework/util/StringExt.h"
#include "platform/JsonTypes.h"
#include "progression/CurrencyExchangeRules.h"
#include "progression/CurrencyFacade.h"
#include "progression/cards/CardNumbers.h"
#include "progression/cards/HeroUpgrade.h"

namespace gatehold::app {
namespace {

// Shows the numeric id beside the name, because FindHero accepts either one as the argument.
std::string HeroName(const Hero& hero) { return "hero " + std::to_string(hero.DetailId()) + " " + Quoted(hero.Name()); }

std::string RarityName(const Hero& hero) { return platform::WriteJson(hero.Rarity()).get<std::string>(); }

std::string Coins(double value) { return CardNumbers::Plain(value); }

// Each hero takes one line. An owned class 3 hero with 7 fragments, whose step asks for 10
// fragments and 500 coins and adds 5, reads "owned, class 3; class 4: fragments 7/10, 500 coins,
// Crit Dmg +5%".
void PrintHeroes(UserInventory& inventory, std::ostream& out) {
    out << "heroes (the next class: fragments held/needed, its coins and the Crit Dmg it adds):\n";
    for (const Hero* hero : inventory.FindAll<Hero>()) {
        const CardFragment* fragment = CardFragment::Of(*hero);
        // A hero without a fragment item counts as holding none.
        const int64_t held = fragment ? fragment->Amount() : 0;
        out << "  " << HeroName(*hero) << " (" << RarityName(*hero) << "): ";
        // Ownership is an amount above 0. A locked hero gets its fragment count only, as it has no
        // class to raise yet.
        if (hero->Amount() <= 0) {
            out << "locked, " << held << " fragment" << (held == 1 ? "" : "s") << "\n";
            continue;
        }
        out << "owned, class " << hero->Class();
        // The step is null when there is no upgrade row to take, so its fields are read only
        // inside this branch.
        if (const UpClassConfig* step = HeroUpgrade::NextStep(*hero))
            out << "; class " << hero->Class() + 1 << ": fragments " << held << "/" << step->cardRequired << ", " << step->cost
                << " coins, Crit Dmg +" << step->addCrit << "%";
        else
            out << "; no class step (its rarity has no upgrade row)";
        out << "\n";
    }
}

void PrintDecks(std::ostream& out) {
    const UserSaveData* save = UserSaveData::Ins();
    // Without a save block the deck section is left out, heading included, and the listing still
    // succeeds.
    if (!save) return;
    out << "decks (power: each card's rarity power factor times its class, summed, as the opponent search ranks a deck):\n";
    for (size_t i = 0; i < save->decks.size(); ++i) {
        const UserDeck& deck = save->decks[i];
        // Decks are numbered from 1 for the reader but indexed from 0 in the save, so a
        // usingDeckIdx of 0 marks "deck 1".
        out << "  deck " << i + 1 << (static_cast<int32_t>(i) == save->usingDeckIdx ? " (in use)" : "") << ": power "
            << CardNumbers::Plain(deck.Power()) << ":";
        const char* separator = " ";
        for (int32_t id : deck.heroIds) {
            const UserInventory* inventory = UserInventory::Ins();
            const Hero* hero = inventory ? inventory->Find<Hero>(id) : nullptr;
            out << separator;
            // A deck can hold an id that the inventory does not resolve. It prints as "hero 7?" so
            // the slot stays visible instead of vanishing from the line.
            if (!hero)
                out << "hero " << id << "?";
            else
                out << Quoted(hero->Name()) << " class " << hero->Class() << (hero->Amount() > 0 ? "" : " (locked)");
            separator = ", ";
        }
        out << "\n";
    }
}

// The card named by its item id or, letter case aside, its name.
Hero* FindHero(UserInventory& inventory, const std::string& name) {
    int32_t id = 0;
    const char* end = name.data() + name.size();
    // The text counts as an id only if the whole of it parses: "12" is looked up by id, while
    // "12a" stops at the letter and falls through to the names. A number too large for 32 bits
    // falls through as well. A card whose name is all digits can therefore be reached only by its
    // id.
    if (auto [at, ec] = std::from_chars(name.data(), end, id); ec == std::errc() && at == end) return inventory.Find<Hero>(id);
    for (Hero* hero : inventory.FindAll<Hero>())
        if (StringExt::ToLowerAscii(hero->Name()) == StringExt::ToLowerAscii(name)) return hero;
    return nullptr;
}

// Boots, runs `work` on the inventory and quits; the exit code of `work` unless the boot, the
// assets or the save fail.
int WithCards(const CardsOptions& options, const char* command, std::ostream& out, std::ostream& err,
              const std::function<int(UserInventory&)>& work) {
    return WithBootedBlock<UserInventory>(options.session, command, "inventory block", out, err, work);
}

}  // namespace

// `upgrade` hangs below `cards`, and both fill the same options object, which must outlive the
// parsing because CLI11 keeps references to it. CLI11 marks the parent as parsed too when `cards
// upgrade` is given, so a caller has to test `upgrade` before `list`.
CardsCommands AddCardsCommand(CLI::App& cli, CardsOptions& options) {
    CardsCommands commands;
    commands.list = cli.add_subcommand("cards", "List the hero cards, their next class step, Crit Dmg and the decks");
    AddSessionOptions(commands.list, options.session, SessionServices::Left);
    commands.upgrade = commands.list->add_subcommand("upgrade", "Raise a hero card's class by one, as the hero dialog's upgrade would");
    commands.upgrade->add_option("HERO", options.hero, "The hero's id or name (as `gatehold cards` lists it)")->required();
    AddSessionOptions(commands.upgrade, options.session, SessionServices::Left);
    return commands;
}

int CardsList(const CardsOptions& options, std::ostream& out, std::ostream& err) {
    return WithCards(options, "cards", out, err, [&](UserInventory& inventory) {
        PrintHeroes(inventory, out);
        out << "Crit Dmg: " << UserProperty::CritDmg().AsInt() << "%\n";
        out << "coins: " << Coins(Coin::Value()) << "\n";
        PrintDecks(out);
        return 0;
    });
}

// Returns 1 for an unknown hero, a refusal or a failed Apply, and 0 only once the class has been
// raised.
int CardsUpgrade(const CardsOptions& options, std::ostream& out, std::ostream& err) {
    return WithCards(options, "cards upgrade", out, err, [&](UserInventory& inventory) {
        Hero* hero = FindHero(inventory, options.hero);
        if (!hero) {
            err << "gatehold: no hero " << Quoted(options.hero) << " (see `gatehold cards`)\n";
            return 1;
        }
        CardFragment* fragment = CardFragment::Of(*hero);
        const UpgradeCheck check = HeroUpgrade::Check(hero, fragment);
        const std::string name = HeroName(*hero);
        // Taken before the upgrade, so the refusal messages name the class that was being aimed
        // for.
        const int32_t next = hero->Class() + 1;
        // The step is read only in the two cases where something is short, which presuppose one;
        // NotOwned and NoStep print without it.
        switch (check.refusal) {
            case UpgradeRefusal::NotOwned:
                err << "gatehold: " << name << " is not owned: a locked card has no class to raise\n";
                return 1;
            case UpgradeRefusal::NoStep:
                err << "gatehold: " << name << " has no class step (its rarity has no upgrade row)\n";
                return 1;
            case UpgradeRefusal::CoinsShort:
                // States the missing coins as the exchange would sell them; the command itself
                // only prints the offer and ends.
                err << "gatehold: " << name << " needs " << check.step->cost << " coins for class " << next << ", has "
                    << Coins(check.coins) << ": the coin exchange would offer "
                    << CoinExchange::CoinsToBuy(check.CoinsMissing()) << " coins\n";
                return 1;
            case UpgradeRefusal::FragmentsShort:
                err << "gatehold: " << name << " has " << check.fragments << " of the " << check.step->cardRequired
                    << " fragments class " << next << " needs\n";
                return 1;
            case UpgradeRefusal::None:
                break;
        }
        // Reached only with no refusal, which is what makes the step fit to dereference. The copy
        // keeps the price of the step being taken for the report, since asking for the next step
        // after Apply would concern the class above.
        const UpClassConfig step = *check.step;
        const std::optional<UpgradeBefore> before = HeroUpgrade::Apply(*hero, *fragment);
        // Check passing does not guarantee the upgrade: Apply can still return nothing, and then
        // no success is printed.
        if (!before) {
            err << "gatehold: " << name << " could not be upgraded (see the log)\n";
            return 1;
        }
        // The old critical damage comes from the values Apply hands back, the new one is read
        // afresh from the property.
        out << "upgraded " << name << " to class " << hero->Class() << ": spent " << step.cost << " coins and "
            << step.cardRequired << " fragments; Crit Dmg " << before->crit << "% -> " << UserProperty::CritDmg().AsInt()
            << "%\n";
        return 0;
    });
}

}  // namespace gatehold::app
