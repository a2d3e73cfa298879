#pragma once
// The client of the callable cloud functions (platform::Cloud::Functions()): the opponent
// searches and the trophy update. Every operation returns a pending result at once and never
// fails: a search that goes wrong in any way (no cloud, an error, an answer that is not a
// record's JSON text, a record that does not pass the record check) completes with none, and the
// trophy update with the trophies it was given. An answer that never comes leaves the result
// pending; nobody waits for it.
#include <cstdint>
#include <optional>
#include <string>

#include "matches/cloud/CloudTask.h"
#include "matches/records/GameMatchData.h"
#include "platform/cloud/CloudFunctionHost.h"

namespace gatehold {

class CloudFunctions {
public:
    CloudFunctions() = delete;

    // "findOpponentV2" and "findOpponentCoopV2", or "findOpponentDev" and "findOpponentCoopDev"
    // in a debug build.
    static std::string findOpponentFunctionV2();
    static std::string findOpponentCoopFunctionV2();
    static constexpr const char* kFindOpponentCheatTest = "findOpponentCheatTest";
    static constexpr const char* kFindOpponentCoopCheatTest = "findOpponentCoopCheatTest";
    static constexpr const char* kUpdateTrophy = "updateTrophy";

    static CloudTask<GameMatchData> FindOpponent(int32_t trophy, int32_t winStreak, int32_t kFactor, int32_t version);
    static CloudTask<GameMatchData> FindOpponentCoop(int32_t playTime);
    static CloudTask<GameMatchData> FindOpponentCheatTest(int32_t trophy, int32_t winStreak);
    static CloudTask<GameMatchData> FindOpponentCoopCheatTest(int32_t trophy, int32_t vip);
    static CloudTask<int32_t> UpdateTrophy(int32_t trophy, int32_t opponent, float result);

    // A search answer as a record: none unless its data is the JSON text of an object that
    // reads and passes the record check (the reason is logged).
    static std::optional<GameMatchData> ReadRecordAnswer(const platform::CloudCallResult& answer);
    // The trophy update's answer: its text as a number, to the nearest integer (halves to even),
    // at least 0; none when it is not a number.
    static std::optional<int32_t> ReadTrophyAnswer(const platform::CloudCallResult& answer);

private:
    static CloudTask<GameMatchData> Search(const std::string& function, platform::CloudValue request);
};

}  // namespace gatehold
