/*
 * Judges a match record file against the board it would be played on, and turns the verdict into
 * text and an exit code. RecordCheck takes the rules from a built copy of the Main scene and hands
 * them with the file to CheckRecordFile, which refuses on size or a failed read before the text is
 * looked at. Code 2 means the start failed, 1 that no board was found or the record was refused, 0
 * that it was accepted, mended or not.
 */
#include "app/RecordCommand.h"

#include <filesystem>
#include <system_error>

#include "app/CleanStart.h"
#include "app/SceneContentCheck.h"
#include "battle/board/CharacterController.h"
#include "matches/modes/CoopMode.h"
#include "matches/modes/PVPMode.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace gatehold::app {

MatchRecordCheck CheckRecordFile(const std::string& file, const MatchRecordRules& rules, GameMatchData& record) {
    MatchRecordCheck check;
    std::error_code error;
    // A failed size query is not reported here: the error code keeps it from throwing, and the
    // read below then gives the reason.
    const auto size = std::filesystem::file_size(file, error);
    // Too long to be a record: not read at all.
    if (!error && size > MatchRecordRules::kMaxTextBytes) {
        check.problems.push_back("record: " + std::to_string(size) + " bytes, more than " +
                                 std::to_string(MatchRecordRules::kMaxTextBytes));
        return check;
    }
    std::string why;
    const std::optional<std::string> text = platform::FileSystem::ReadFile(file, why);
    if (!text) {
        check.problems.push_back("record: cannot read " + file + ": " + (why.empty() ? "no such file" : why));
        return check;
    }
    return MatchRecordCheck::CheckText(*text, rules, record);
}

std::optional<MatchRecordRules> OpponentBoardRules(bool coop) {
    // The boards found below belong to this copy and go with it on return, so the rules are made
    // while it still stands.
    const SceneCopy main("Main");
    for (platform::GameObject* root : main.Roots()) {
        if (coop) {
            // A mode whose opponent names no board is passed over, so the first one found with a
            // board gives the rules.
            for (const CoopMode* mode : root->GetComponentsInChildren<CoopMode>(true))
                if (const CharacterController* board = mode->opponent.Get()) return MatchRecordRules::ForBoard(*board);
            continue;
        }
        for (const PVPMode* mode : root->GetComponentsInChildren<PVPMode>(true))
            if (const CharacterController* board = mode->opponent.Get()) return MatchRecordRules::ForBoard(*board);
    }
    return std::nullopt;
}

int RecordCheck(const RecordOptions& options, std::ostream& out, std::ostream& err) {
    if (!CleanStart(options.configFolder, err)) return 2;
    // The answer is the output; the content's load lines would only bury it.
    platform::Log::SetConsole(false);
    const std::optional<MatchRecordRules> rules = OpponentBoardRules();
    platform::Log::SetConsole(true);
    if (!rules) {
        err << "gatehold: the main scene has no PVP opponent board to check the record against\n";
        return 1;
    }
    GameMatchData record;
    const MatchRecordCheck check = CheckRecordFile(options.file, *rules, record);
    // Mends are printed even when the record is refused in the end.
    for (const std::string& fix : check.fixes) out << "mended: " << fix << "\n";
    for (const std::string& problem : check.problems) out << problem << "\n";
    if (!check.Accepted()) return 1;
    out << "ok\n";
    return 0;
}

}  // namespace gatehold::app
