#pragma once
// The local cloud's function host: the five server functions of the game, answered from the
// local document store.
//
// - "findOpponentV2" ("findOpponentDev" reads the development collection): the caller's bucket
//   is "trophy" / 100 (below 0 counts as 0) in "Actions" ("Actions-dev"); a record is picked
//   among the bucket's records whose "Version" equals "version". When the bucket has none, the
//   nearest buckets that have one are taken, both sides at the same distance together. The pick
//   draws a key from the host's seeded random source and takes the record whose pick key
//   (CloudIndexKeys.h) follows it, round to the smallest: every record about as likely, and
//   both the bucket look-up and the pick are indexed queries, never a read of a whole bucket. "kFactor" and "win" are checked but do not
//   steer the pick. The answer is the record's JSON text with its "id", or the text "null".
// - "findOpponentCoopV2" ("findOpponentCoopDev"): any record of "Actions-Coop"
//   ("Actions-Coop-dev"); "findOpponentCheatTest" and "findOpponentCoopCheatTest": any record of
//   "Test-Actions-2" and "Test-Actions-Coop".
// - "updateTrophy": the new trophy count for "me" after a match against "opponent" with "result"
//   1 (win) or 0 (loss): me + 32 x (result - expected), expected = 1 / (1 + 10^((opponent -
//   me) / 400)), as a number.
//
// An answer reaches the caller on the main thread `latencySeconds` of game time after the call
// (never within the frame of the call). For tests the host can fail every call after the
// latency, or never answer.
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Random.h"
#include "platform/cloud/CloudFunctionHost.h"

namespace gatehold::platform {

class LocalFunctionHost final : public CloudFunctionHost {
public:
    enum class Mode { Answer, Fail, NeverAnswer };
    static constexpr double kDefaultLatencySeconds = 0.3;

    LocalFunctionHost(std::shared_ptr<CloudDocumentStore> store, uint64_t seed);

    void Call(const std::string& name, const CloudValue& request, std::function<void(const CloudCallResult&)> done) override;
    // The function's answer, at once, on the calling thread.
    CloudCallResult Answer(const std::string& name, const CloudValue& request);

    double latencySeconds = kDefaultLatencySeconds;
    Mode mode = Mode::Answer;
    // Calls received, answered or not.
    int64_t Calls() const { return calls_; }

private:
    CloudCallResult FindOpponent(const std::string& collection, const CloudValue& request);
    CloudCallResult AnyRecord(const std::string& collection, const CloudValue& request, const char* first, const char* second);
    CloudCallResult UpdateTrophy(const CloudValue& request);
    // A record of the collections (of the version, given one), from a key drawn from the host's
    // source; the answer's text, or "null" when they hold none.
    CloudCallResult Pick(const std::vector<std::string>& collections, std::optional<int64_t> version);

    std::shared_ptr<CloudDocumentStore> store_;
    std::mutex lock_;
    Random random_;
    int64_t calls_ = 0;
};

}  // namespace gatehold::platform
