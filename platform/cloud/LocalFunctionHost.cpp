#include "platform/cloud/LocalFunctionHost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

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
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> BucketNumber(const std::string& id) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc() || end != id.data() + id.size() || value < 0) return std::nullopt;
    // "007" is not the bucket "7".
    if (std::to_string(value) != id) return std::nullopt;
    return value;
}

}  // namespace

LocalFunctionHost::LocalFunctionHost(std::shared_ptr<CloudDocumentStore> store, uint64_t seed)
    : store_(std::move(store)), random_(seed) {}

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
    const int32_t bucket = std::max(0, *IntArgument(request, "trophy")) / 100;
    CloudStatus status;
    // The buckets that hold records, nearest first; equal distances together.
    std::multimap<int64_t, std::string> byDistance;
    for (const CloudListEntry& entry : store_->List(collection, &status)) {
        auto number = BucketNumber(entry.id);
        if (!number || std::find(entry.subCollections.begin(), entry.subCollections.end(), "list") == entry.subCollections.end())
            continue;
        byDistance.emplace(std::llabs(static_cast<int64_t>(*number) - bucket), entry.id);
    }
    if (!status.Ok()) return Error("INTERNAL", status.error);
    for (auto it = byDistance.begin(); it != byDistance.end();) {
        const int64_t distance = it->first;
        std::vector<CloudListEntry> matching;
        for (; it != byDistance.end() && it->first == distance; ++it) {
            for (CloudListEntry& record : store_->List(collection + "/" + it->second + "/list", &status)) {
                if (!record.document) continue;
                auto found = record.document->find("Version");
                if (found == record.document->end() || !found->is_number_integer() || found->get<int64_t>() != version)
                    continue;
                record.id = it->second + "/list/" + record.id;
                matching.push_back(std::move(record));
            }
            if (!status.Ok()) return Error("INTERNAL", status.error);
        }
        if (!matching.empty()) return Pick(collection, matching);
    }
    return {CloudStatus{}, CloudValue("null")};
}

CloudCallResult LocalFunctionHost::AnyRecord(const std::string& collection, const CloudValue& request, const char* first,
                                             const char* second) {
    for (const char* key : {first, second})
        if (key && !IntArgument(request, key)) return Error("INVALID_ARGUMENT", std::string("\"") + key + "\" must be a 32-bit integer");
    CloudStatus status;
    std::vector<CloudListEntry> records;
    for (CloudListEntry& entry : store_->List(collection, &status))
        if (entry.document) records.push_back(std::move(entry));
    if (!status.Ok()) return Error("INTERNAL", status.error);
    if (records.empty()) return {CloudStatus{}, CloudValue("null")};
    return Pick(collection, records);
}

CloudCallResult LocalFunctionHost::Pick(const std::string&, const std::vector<CloudListEntry>& records) {
    size_t index = 0;
    {
        std::lock_guard guard(lock_);
        index = static_cast<size_t>(random_.Range64(0, static_cast<int64_t>(records.size())));
    }
    const CloudListEntry& chosen = records[index];
    // The answer names the record by its own id, the last segment of its path.
    CloudValue answer = CloudValue::object();
    answer["id"] = chosen.id.substr(chosen.id.rfind('/') + 1);
    // A stored document names each member once: appended as they are, not looked up one by one
    // (a look-up scans every member, and a record of many members would take the search minutes).
    CloudValue::object_t& members = answer.get_ref<CloudValue::object_t&>();
    for (const auto& [key, value] : chosen.document->items())
        if (key != "id") members.CloudValue::object_t::Container::emplace_back(key, value);
    return {CloudStatus{}, CloudValue(answer.dump())};
}

CloudCallResult LocalFunctionHost::UpdateTrophy(const CloudValue& request) {
    for (const char* key : {"me", "opponent"})
        if (!IntArgument(request, key)) return Error("INVALID_ARGUMENT", std::string("\"") + key + "\" must be a 32-bit integer");
    auto result = request.is_object() ? request.find("result") : request.end();
    if (result == request.end() || !result->is_number() || !std::isfinite(result->get<double>()) ||
        result->get<double>() < 0 || result->get<double>() > 1)
        return Error("INVALID_ARGUMENT", "\"result\" must be a number from 0 to 1");
    const double me = *IntArgument(request, "me");
    const double opponent = *IntArgument(request, "opponent");
    const double expected = 1.0 / (1.0 + std::pow(10.0, (opponent - me) / 400.0));
    return {CloudStatus{}, CloudValue(me + 32.0 * (result->get<double>() - expected))};
}

}  // namespace gatehold::platform
