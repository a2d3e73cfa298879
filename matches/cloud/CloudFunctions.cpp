/*
 * Sends requests to the callable cloud functions and turns their answers into typed results. The
 * opponent searches share one path: each fills its own request object and gives it with a function
 * name to Search, whose callback passes the answer through ReadRecordAnswer into the pending task.
 * UpdateTrophy makes its call itself, because its fallback is the trophy count it was given and
 * not none. The two readers depend on the answer alone, so they can be used without a cloud host.
 */
#include "matches/cloud/CloudFunctions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "matches/records/StoredRecord.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudJsonReader.h"

namespace gatehold {

using platform::CloudCallResult;
using platform::CloudValue;

namespace {
// The editor counts as a development build too, so searches started there also go to the Dev
// functions.
bool DevelopmentBuild() { return platform::Application::IsEditor() || platform::Application::IsDebugBuild(); }
}  // namespace

std::string CloudFunctions::findOpponentFunctionV2() { return DevelopmentBuild() ? "findOpponentDev" : "findOpponentV2"; }
std::string CloudFunctions::findOpponentCoopFunctionV2() {
    return DevelopmentBuild() ? "findOpponentCoopDev" : "findOpponentCoopV2";
}

CloudTask<GameMatchData> CloudFunctions::Search(const std::string& function, CloudValue request) {
    CloudTask<GameMatchData> task;
    platform::CloudFunctionHost* host = platform::Cloud::Functions();
    // With no host the task is completed before it is returned, so a callback given to Then runs
    // at once.
    if (!host) {
        task.Complete(std::nullopt);
        return task;
    }
    // The lambda's copy of the task shares its state with the one returned, which keeps the result
    // alive until the answer comes.
    host->Call(function, request, [task](const CloudCallResult& answer) mutable { task.Complete(ReadRecordAnswer(answer)); });
    return task;
}

CloudTask<GameMatchData> CloudFunctions::FindOpponent(int32_t trophy, int32_t winStreak, int32_t kFactor, int32_t version) {
    CloudValue request = CloudValue::object();
    request["kFactor"] = kFactor;
    request["version"] = version;
    request["trophy"] = trophy;
    request["win"] = winStreak;
    return Search(findOpponentFunctionV2(), std::move(request));
}

CloudTask<GameMatchData> CloudFunctions::FindOpponentCoop(int32_t playTime) {
    CloudValue request = CloudValue::object();
    request["playTime"] = playTime;
    return Search(findOpponentCoopFunctionV2(), std::move(request));
}

CloudTask<GameMatchData> CloudFunctions::FindOpponentCheatTest(int32_t trophy, int32_t winStreak) {
    CloudValue request = CloudValue::object();
    request["trophy"] = trophy;
    request["win"] = winStreak;
    return Search(kFindOpponentCheatTest, std::move(request));
}

CloudTask<GameMatchData> CloudFunctions::FindOpponentCoopCheatTest(int32_t trophy, int32_t vip) {
    CloudValue request = CloudValue::object();
    request["trophy"] = trophy;
    request["vip"] = vip;
    return Search(kFindOpponentCoopCheatTest, std::move(request));
}

CloudTask<int32_t> CloudFunctions::UpdateTrophy(int32_t trophy, int32_t opponent, float result) {
    CloudTask<int32_t> task;
    platform::CloudFunctionHost* host = platform::Cloud::Functions();
    if (!host) {
        task.Complete(trophy);
        return task;
    }
    CloudValue request = CloudValue::object();
    request["me"] = trophy;
    request["opponent"] = opponent;
    request["result"] = result;
    host->Call(kUpdateTrophy, request, [task, trophy](const CloudCallResult& answer) mutable {
        // value_or falls back only when no number could be read; an answer of 0 is a real count
        // and is kept.
        task.Complete(ReadTrophyAnswer(answer).value_or(trophy));
    });
    return task;
}

std::optional<GameMatchData> CloudFunctions::ReadRecordAnswer(const CloudCallResult& answer) {
    if (!answer.status.Ok() || !answer.data.is_string()) return std::nullopt;
    const std::string& text = answer.data.get_ref<const std::string&>();
    // The size is checked before parsing, so an oversized text costs no parsing work.
    if (text.empty() || text.size() > MatchRecordRules::kMaxTextBytes) return std::nullopt;
    platform::CloudJsonReader::Problem problem;
    std::optional<CloudValue> read = platform::CloudJsonReader::Parse(text, problem);
    if (!read) {
        platform::Log::Warning("Cloud: the opponent's recorded match is refused: " + problem.Text());
        return std::nullopt;
    }
    const CloudValue& parsed = *read;
    if (!parsed.is_object()) return std::nullopt;
    std::string why;
    std::optional<GameMatchData> record = StoredRecord::Read(parsed, why);
    if (!record) {
        platform::Log::Warning("Cloud: the opponent's recorded match is refused: " + why);
        return std::nullopt;
    }
    // The answer names the stored record.
    if (auto id = parsed.find("id"); id != parsed.end() && id->is_string()) record->id = id->get<std::string>();
    return record;
}

std::optional<int32_t> CloudFunctions::ReadTrophyAnswer(const CloudCallResult& answer) {
    if (!answer.status.Ok()) return std::nullopt;
    // An answer may be a text or a bare JSON value: 1500 is dumped as "1500", while null becomes
    // "null" and is refused by the character check.
    const std::string text = answer.data.is_string() ? answer.data.get<std::string>() : answer.data.dump();
    // Decimal only: no hex, no words, no blanks.
    if (text.empty() || text.find_first_not_of("+-0123456789.eE") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses texts that pass the character check without being one number: "12-3"
    // stops after "12".
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    // Halves to the even neighbour: the default rounding mode.
    const double rounded = std::nearbyint(value);
    // Both limits are applied to the double, because casting a value outside int32_t is undefined.
    // "-3" gives 0, "2.5" gives 2 and "3e9" gives 2147483647.
    if (rounded <= 0) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

}  // namespace gatehold
