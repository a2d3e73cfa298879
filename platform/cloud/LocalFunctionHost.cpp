/*
 * Answers the game's server functions from a document store in this process. Call counts the
 * request, gets a result according to the mode and hands it to the callback after the latency;
 * Answer maps the function name to a search or to the trophy sum. The searches differ in the
 * collections they offer and share Pick, which draws a key, asks the store for a record and writes
 * the answer.
 */
#include "platform/cloud/LocalFunctionHost.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/services/WorkerThread.h"

namespace gatehold::platform {

namespace {

CloudCallResult Error(const std::string& code, const std::string& message) {
    return {CloudStatus::Fail(code + ": " + message), CloudValue()};
}

// A request member that must be a whole number of 32 bits.
std::optional<int32_t> IntArgument(const CloudValue& request, const char* key) {
    if (!request.is_object()) return std::nullopt;
    auto it = request.find(key);
    if (it == request.end() || !it->is_number_integer()) return std::nullopt;
    const int64_t value = it->get<int64_t>();
    // The unsigned value is tested by itself because the conversion above wraps:
    // 18446744073709551615 becomes -1, which the range test below would let through.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

LocalFunctionHost::LocalFunctionHost(std::shared_ptr<CloudDocumentStore> store, uint64_t seed)
    : store_(std::move(store)), random_(seed) {}

// The worker borrows `name` and `request` by reference, so this relies on RunOnWorkerThread
// returning only once the work is done. The delayed callback shares ownership of the result and
// holds no pointer to the host.
void LocalFunctionHost::Call(const std::string& name, const CloudValue& request,
                             std::function<void(const CloudCallResult&)> done) {
    ++calls_;
    if (mode == Mode::NeverAnswer) return;
    auto result = std::make_shared<CloudCallResult>();
    if (mode == Mode::Fail) {
        *result = Error("UNAVAILABLE", "the function host is failing calls");
    } else {
        // The server works on its own thread, as a hosted one would.
        RunOnWorkerThread([this, &name, &request, result] { *result = Answer(name, request); });
    }
    DelayedCalls::After(
        nullptr, std::max(0.0, latencySeconds),
        [result, done = std::move(done)] {
            if (done) done(*result);
        },
        TimeKind::Game);
}

CloudCallResult LocalFunctionHost::Answer(const std::string& name, const CloudValue& request) {
    // Tested once for all functions, so the searches use store_ without a test of their own;
    // "updateTrophy" fails here as well, though it reads no record.
    if (!store_) return Error("UNAVAILABLE", "no document store");
    if (name == "findOpponentV2") return FindOpponent("Actions", request);
    if (name == "findOpponentDev") return FindOpponent("Actions-dev", request);
    if (name == "findOpponentCoopV2") return AnyRecord("Actions-Coop", request, "playTime", nullptr);
    if (name == "findOpponentCoopDev") return AnyRecord("Actions-Coop-dev", request, "playTime", nullptr);
    if (name == "findOpponentCheatTest") return AnyRecord("Test-Actions-2", request, "trophy", "win");
    if (name == "findOpponentCoopCheatTest") return AnyRecord("Test-Actions-Coop", request, "trophy", "vip");
    if (name == "updateTrophy") return UpdateTrophy(request);
    return Error("NOT_FOUND", "no function \"" + name + "\"");
}

CloudCallResult LocalFunctionHost::FindOpponent(const std::string& collection, const CloudValue& request) {
    for (const char* key : {"kFactor", "version", "trophy", "win"})
        if (!IntArgument(request, key)) return Error("INVALID_ARGUMENT", std::string("\"") + key + "\" must be a 32-bit integer");
    const int32_t version = *IntArgument(request, "version");
    // A trophy count of 1250 gives bucket 12, and -30 gives bucket 0.
    const int64_t bucket = std::max(0, *IntArgument(request, "trophy")) / 100;
    // The nearest buckets holding a record of the version, on either side; both when as near.
    const CloudNearest nearest = store_->NearestNumbered(collection, "list", version, bucket);
    if (!nearest.status.Ok()) return Error("INTERNAL", nearest.status.error);
    if (!nearest.below && !nearest.above) return {CloudStatus{}, CloudValue("null")};
    // A side without a bucket gets the largest distance, so the other side wins. For bucket 12,
    // with 10 below and 13 above, the distance is 1 and only 13 is taken; with 11 and 13 both are.
    const int64_t distance = std::min(nearest.below ? bucket - *nearest.below : std::numeric_limits<int64_t>::max(),
                                      nearest.above ? *nearest.above - bucket : std::numeric_limits<int64_t>::max());
    std::vector<std::string> buckets;
    if (nearest.below && bucket - *nearest.below == distance) buckets.push_back(collection + "/" + std::to_string(*nearest.below) + "/list");
    // Where both sides name the same bucket, it is listed once.
    if (nearest.above && *nearest.above - bucket == distance && nearest.above != nearest.below)
        buckets.push_back(collection + "/" + std::to_string(*nearest.above) + "/list");
    return Pick(buckets, version);
}

// The named members are checked but do not affect the pick; a null `second` means there is just
// one to check.
CloudCallResult LocalFunctionHost::AnyRecord(const std::string& collection, const CloudValue& request, const char* first,
                                             const char* second) {
    for (const char* key : {first, second})
        if (key && !IntArgument(request, key)) return Error("INVALID_ARGUMENT", std::string("\"") + key + "\" must be a 32-bit integer");
    return Pick({collection}, std::nullopt);
}

CloudCallResult LocalFunctionHost::Pick(const std::vector<std::string>& collections, std::optional<int64_t> version) {
    int64_t key = 0;
    {
        // Answer can run on a worker and on a caller's own thread, and a draw changes the random
        // source.
        std::lock_guard guard(lock_);
        key = random_.Range64(0, std::numeric_limits<int64_t>::max());
    }
    CloudPick chosen = store_->Pick(collections, version, key);
    if (!chosen.status.Ok()) return Error("INTERNAL", chosen.status.error);
    if (chosen.path.empty()) return {CloudStatus{}, CloudValue("null")};
    // The answer names the record by its own id, the last segment of its path.
    CloudValue answer = CloudValue::object();
    answer["id"] = chosen.path.substr(chosen.path.rfind('/') + 1);
    // A stored document names each member once: appended as they are, not looked up one by one
    // (a look-up scans every member, and a record of many members would take the search minutes).
    CloudValue::object_t& members = answer.get_ref<CloudValue::object_t&>();
    // A stored "id" is left out: appending does not look for an equal name, so the text would
    // otherwise hold "id" twice.
    for (auto& [name, value] : chosen.document.items())
        if (name != "id") members.CloudValue::object_t::Container::emplace_back(name, std::move(value));
    // The record travels as JSON text inside a string value, so the caller has to parse it once
    // more.
    return {CloudStatus{}, CloudValue(answer.dump())};
}

CloudCallResult LocalFunctionHost::UpdateTrophy(const CloudValue& request) {
    for (const char* key : {"me", "opponent"})
        if (!IntArgument(request, key)) return Error("INVALID_ARGUMENT", std::string("\"") + key + "\" must be a 32-bit integer");
    auto result = request.is_object() ? request.find("result") : request.end();
    // The finite test is needed beside the range: a NaN is neither below 0 nor above 1 and would
    // pass.
    if (result == request.end() || !result->is_number() || !std::isfinite(result->get<double>()) ||
        result->get<double>() < 0 || result->get<double>() > 1)
        return Error("INVALID_ARGUMENT", "\"result\" must be a number from 0 to 1");
    const double me = *IntArgument(request, "me");
    const double opponent = *IntArgument(request, "opponent");
    // Equal counts give 0.5, so a win at 1200 against 1200 yields 1216. Against 1600 the expected
    // result is 1/11: a win yields about 1229.1 and a loss about 1197.1, unrounded.
    const double expected = 1.0 / (1.0 + std::pow(10.0, (opponent - me) / 400.0));
    return {CloudStatus{}, CloudValue(me + 32.0 * (result->get<double>() - expected))};
}

}  // namespace gatehold::platform
