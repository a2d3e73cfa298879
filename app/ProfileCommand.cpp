/*
 * Prints one player's profile without writing to that player's data folder: it works on a scratch
 * copy of the save files. Profile starts the program on the chosen settings, opens the copy, and
 * lets Print read the shared save blocks, which it reaches through their Ins() accessors and not
 * through arguments. So the copy has to be open before Print runs, and the engine has to be reset
 * while the copy still exists. A save file that did not read does not stop the output; it adds an
 * error line and turns the exit code into 1.
 */
#include "app/ProfileCommand.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/CleanStart.h"
#include "app/ScratchCopy.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/ChestKey.h"
#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "framework/util/StringExt.h"
#include "platform/FileSystem.h"
#include "platform/engine/Engine.h"
#include "progression/ChestAsset.h"
#include "progression/profile/ProfileFigures.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;

std::string YesNo(bool on) { return on ? "yes" : "no"; }

// A balance as a whole number, or with two decimals when it has a fraction.
std::string Amount(double value) {
    // The 1e15 bound keeps the cast within int64_t and sends infinities to the formatted branch.
    // 12.0 prints as "12", 12.5 as "12.50".
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void Print(std::ostream& out) {
    // First, as at a start: a new player's save block deals the starting heroes.
    const UserSaveData* save = UserSaveData::Ins();
    const std::string name = UserProperty::PlayerName();
    out << "name: " << (name.empty() ? std::string("none yet") : StringExt::JsonQuoted(name)) << "\n";
    const ProfileFigures figures = ProfileFigures::Current();
    out << "wins: " << figures.wins << "\n";
    out << "losses: " << figures.losses << "\n";
    out << "win rate: " << figures.WinRate() << "\n";
    out << "max trophy: " << figures.maxTrophy << "\n";
    out << "max Coop wave: " << figures.maxCoopWave << "\n";
    out << "heroes: " << figures.HeroesText() << "\n";
    out << "VIP: " << YesNo(UserProperty::Vip().AsInt() > 0) << "\n";
    out << "ads removed: " << YesNo(UserProperty::RemoveAds().AsInt() != 0) << "\n";
    out << "language: " << (save ? save->currentLanguage : std::string("?")) << "\n";
    out << "balances:";
    // The separator doubles as the "nothing printed yet" mark. It starts as a space and becomes ",
    // " after the first entry, so a leading space at the end of the loop means the list is empty
    // and " none" is written.
    const char* separator = " ";
    if (UserCurrency* currencies = UserCurrency::Ins())
        for (const Currency* currency : currencies->Currencies()) {
            out << separator << currency->Name() << " " << Amount(currency->Value());
            separator = ", ";
        }
    out << (separator[0] == ' ' ? " none\n" : "\n");
    out << "chest keys:";
    separator = " ";
    if (UserInventory* inventory = UserInventory::Ins()) {
        const ChestAsset* chests = ChestAsset::Ins();
        for (const auto& key : inventory->ChestKeys()) {
            // Used-up keys stay out of the list, so a player whose keys all stand at zero gets
            // "none".
            if (key->Amount() <= 0) continue;
            // Without the chest asset, or for an id it does not know, the key is still listed, by
            // number: id 3 prints as "chest 3".
            const ChestDetail* chest = chests ? chests->Find(key->ChestId()) : nullptr;
            out << separator << (chest ? chest->displayName : "chest " + std::to_string(key->ChestId())) << " " << key->Amount();
            separator = ", ";
        }
    }
    out << (separator[0] == ' ' ? " none\n" : "\n");
}

}  // namespace

CLI::App* AddProfileCommand(CLI::App& cli, ProfileOptions& options) {
    CLI::App* cmd = cli.add_subcommand("profile", "Print the player's name, figures, VIP, language, balances and chest keys");
    cmd->add_option("--data", options.dataFolder, "Data folder of the progress (default: the user's data folder)");
    cmd->add_option("--config", options.configFolder, "Folder of the settings (default: the shipped content)");
    return cmd;
}

int Profile(const ProfileOptions& options, std::ostream& out, std::ostream& err) {
    if (!CleanStart(options.configFolder, err)) return 2;
    const fs::path folder = platform::FileSystem::DataFolderOr(options.dataFolder);
    ScratchCopy copy("gatehold-profile-");
    int saves = 0;
    if (!copy.Open(folder, saves, err)) return 1;
    int code = 0;
    {
        out << "profile of " << folder.string() << "\n";
        if (saves == 0) out << "no progress saved: a new player's profile\n";
        Print(out);
        // Looked at only after Print has gone through the blocks. Each entry is cut at its first
        // colon to get the block's name; with no colon, find gives npos and substr keeps the whole
        // text.
        for (const std::string& moved : LocalData::Problems().movedAside) {
            err << "gatehold: the save file of " << moved.substr(0, moved.find(':')) << " in " << folder.string()
                << " cannot be read; its part of the profile shows a new player's values\n";
            code = 1;
        }
    }
    // The blocks go with the engine, before their folder does, without the writes of a quit.
    platform::Engine::Reset();
    return code;
}

}  // namespace gatehold::app
