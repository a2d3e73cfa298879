#include "app/PlayerCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "app/CleanStart.h"
#include "app/CloudCommand.h"
#include "app/SceneContentCheck.h"
#include "app/ScratchCopy.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "matches/SocialConnect.h"
#include "matches/cloud/RemoteUserData.h"
#include "progression/quests/UserQuest.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/cloud/Cloud.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using platform::CloudValue;

// The members the mirror keeps in step, in the document's order. Left out: the day stamp (a read
// of the blocks stamps today on it), the packages on offer (a start offers its own timed ones;
// only those a rank or a reward opens reach the document) and the trophy road's achievements
// (no block holds them yet).
constexpr const char* kMirrored[] = {"Name",      "Coin",        "Cash",       "CardBox",         "Critical",        "Trophy",
                                     "MaxTrophy", "WinCount",    "LoseCount",  "WinStreak",       "KillCount",       "MaxCoopWave",
                                     "Vip",       "RemoveAds",   "PaidBattlePass", "Cards",       "Keys",            "DailyQuestGroup",
                                     "DailyLoginGroup", "BattlePass", "DailyOffer"};

int32_t Stat(const char* name) { return UserData::GetStatValue(name).AsInt(); }

// The document this folder's progress makes, with the members the later updates fill.
RemoteUserData LocalDocument(const std::string& userId) {
    RemoteUserData record(userId);
    // The step's own ids, from the shipped boot scene.
    const SceneCopy boot("Boot");
    for (platform::GameObject* root : boot.Roots())
        for (const SocialConnect* step : root->GetComponentsInChildren<SocialConnect>(true)) {
            record = step->NewDocument(userId);
            break;
        }
    record.Name = UserProperty::PlayerName();
    record.Trophy = Stat(UserProperty::kTrophy);
    record.MaxTrophy = Stat(UserProperty::kMaxTrophy);
    record.WinCount = Stat(UserProperty::kWinCount);
    record.LoseCount = Stat(UserProperty::kLoseCount);
    record.WinStreak = Stat(UserProperty::kWinStreak);
    record.KillCount = Stat(UserProperty::kKillCount);
    record.MaxCoopWave = Stat(UserProperty::kMaxCoopWave);
    record.Vip = Stat(UserProperty::kVip);
    record.RemoveAds = Stat(UserProperty::kRemoveAds);
    record.PaidBattlePass = Stat(UserProperty::kPaidBattlePass);
    record.Keys = RemoteUserData::GetKeys();
    // The quests as their mirror lists them once they change.
    if (UserQuest* quests = UserQuest::Ins())
        for (RemoteQuestGroupData* group : {&record.DailyQuestGroup, &record.DailyLoginGroup})
            for (const Quest* quest : quests->QuestsOf(group->GroupId))
                if (quest)
                    group->Quests.push_back(
                        {quest->DetailId(), quest->Claimed(), quest->progresses.empty() ? 0 : quest->progresses.front().value});
    return record;
}

// A member as it compares: maps by name, lists of entries with an id as sets (a device that
// made them and one that restored them add them in other orders), and a quest not begun the same
// listed or not (the mirror lists a quest once it changes).
nlohmann::json Comparable(const CloudValue& value) {
    nlohmann::json plain = nlohmann::json::parse(value.dump());
    const std::function<void(nlohmann::json&)> settle = [&](nlohmann::json& v) {
        if (v.is_object())
            for (auto& [key, member] : v.items()) settle(member);
        if (!v.is_array()) return;
        for (auto& entry : v) settle(entry);
        if (v.empty() || !std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_object(); })) return;
        if (std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.contains("QuestId"); })) {
            nlohmann::json begun = nlohmann::json::array();
            for (const auto& quest : v)
                if (quest.value("Claimed", false) || quest.value("Progress", 0) != 0) begun.push_back(quest);
            v = std::move(begun);
        }
        for (const char* id : {"Id", "QuestId"})
            if (std::all_of(v.begin(), v.end(), [&](const nlohmann::json& e) { return e.contains(id); })) {
                std::stable_sort(v.begin(), v.end(), [&](const nlohmann::json& a, const nlohmann::json& b) { return a[id] < b[id]; });
                break;
            }
    };
    settle(plain);
    return plain;
}

std::string Shown(const nlohmann::json& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

CLI::App* AddPlayerCommand(CLI::App& cli, PlayerOptions& options) {
    CLI::App* cmd = cli.add_subcommand("player", "Print this device's player and each mirrored value here and in the cloud document");
    cmd->add_option("--data", options.dataFolder, "Data folder of the progress (default: the user's data folder)");
    cmd->add_option("--config", options.configFolder, "Folder of the settings (default: the shipped content)");
    cmd->add_option("--cloud", options.cloudFile, "The local cloud's file, or a postgresql:// server URI (default: cloud.db in the data folder)");
    return cmd;
}

int Player(const PlayerOptions& options, std::ostream& out, std::ostream& err) {
    if (!CleanStart(options.configFolder, err)) return 2;
    const fs::path folder = platform::FileSystem::DataFolderOr(options.dataFolder);
    ScratchCopy copy("gatehold-player-");
    int saves = 0;
    if (!copy.Open(folder, saves, err)) return 1;
    int code = 0;
    {
        // The answer is the output; the blocks' load lines would only bury it.
        platform::Log::SetConsole(false);
        const UserSaveData* save = UserSaveData::Ins();
        const std::string userId = save ? save->userId : std::string();
        const bool anonymous = save && save->isAnonymous;
        std::optional<RemoteUserData> local;
        if (!userId.empty() && !anonymous) local = LocalDocument(userId);
        platform::Log::SetConsole(true);
        for (const std::string& moved : LocalData::Problems().movedAside) {
            err << "gatehold: the save file of " << moved.substr(0, moved.find(':')) << " in " << folder.string()
                << " cannot be read; its values show a new player's\n";
            code = 1;
        }

        out << "player of " << folder.string() << "\n";
        if (userId.empty()) {
            out << "identity: none: this device has not signed in" << (saves == 0 ? " (no progress saved)" : "") << "\n";
        } else if (anonymous) {
            out << "identity: anonymous as " << userId << ": no cloud document\n";
        }
        if (local) {
            const std::string path = std::string(FireStore::userKey) + "/" + userId;
            out << "identity: signed in as " << userId << ", document " << path << "\n";
            const std::string file = CloudFileOf(options.cloudFile, options.dataFolder);
            std::optional<CloudValue> stored;
            std::string error;
            if (!platform::Cloud::IsServer(file) && !fs::exists(file)) {
                out << "document: none: no cloud file " << file << "\n";
            } else if (!platform::Cloud::Open(file, 0, error, true)) {
                err << "gatehold: --cloud: " << error << "\n";
                code = 2;
            } else if (const platform::CloudRead read = platform::Cloud::Store()->Get(path); !read.status.Ok()) {
                out << "document: did not read (" << read.status.error << ")\n";
                code = 1;
            } else if (!read.document) {
                out << "document: none: " << path << " is missing\n";
            } else {
                stored = *read.document;
                // As the sign-in judges it: what does not read, then what it refuses.
                std::vector<std::string> problems;
                const RemoteUserData record = RemoteUserData::FromCloud(*stored, &problems);
                for (std::string& problem : SocialConnect::CheckDocument(record, userId)) problems.push_back(std::move(problem));
                out << "document: found" << (problems.empty() ? "" : ", refused by the sign-in (" + problems.front() + ")") << "\n";
                if (!problems.empty()) code = 1;
            }
            if (stored) {
                const CloudValue here = local->ToCloud();
                std::vector<std::string> differ;
                for (const char* member : kMirrored) {
                    const nlohmann::json mine = here.contains(member) ? Comparable(here[member]) : nlohmann::json();
                    const nlohmann::json theirs = stored->contains(member) ? Comparable((*stored)[member]) : nlohmann::json();
                    if (mine == theirs) {
                        out << "  " << member << ": " << Shown(mine) << "\n";
                        continue;
                    }
                    differ.push_back(member);
                    out << "* " << member << ": here " << Shown(mine) << "; in the document "
                        << (stored->contains(member) ? Shown(theirs) : std::string("none")) << "\n";
                }
                if (differ.empty()) {
                    out << "no differences\n";
                } else {
                    std::string names;
                    for (const std::string& name : differ) names += (names.empty() ? "" : ", ") + name;
                    out << differ.size() << (differ.size() == 1 ? " difference: " : " differences: ") << names << "\n";
                    code = std::max(code, 1);
                }
            }
        }
    }
    // The blocks go with the engine, before their folder does, without the writes of a quit.
    platform::Engine::Reset();
    platform::Cloud::Close();
    return code;
}

}  // namespace gatehold::app
