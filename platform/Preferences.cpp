/*
 * Keeps integers, floats and strings by key in one process-wide store, guarded by a mutex and
 * backed by a JSON file. Open loads the file, the setters change memory and mark the store dirty,
 * and the disk is written only by Save, Close or another Open. A key has one value of one type at
 * a time. Before Open and after Close the store works in memory alone.
 */
#include "platform/Preferences.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace fs = std::filesystem;
using nlohmann::json;

namespace gatehold::platform {
namespace {

using Value = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Value>;

// The mutex guards all the other fields. dirty is set by a change and cleared by a successful
// write or when the store is forgotten.
struct Store {
    std::mutex mutex;
    Values values;
    std::optional<fs::path> file;  // none: in memory only
    bool dirty = false;
};

// A function-local static is built on first use, under the language's own guard against two
// threads building it at once.
Store& State() {
    static Store store;
    return store;
}

// The section a key sits in decides its type on reading, so a plain 1 under "floats" comes back as
// a float.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// JSON has no numbers for these, and writing them as null would make the file unreadable.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

json FloatToJson(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    // Widened to double exactly, so reading it back and narrowing gives the same float.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<float>::infinity();
        if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Narrowing a double beyond the float range is undefined, not infinity.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<int32_t> IntFromJson(const json& value) {
    // The unsigned test comes first because is_number_integer is true for unsigned values too.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check. A number
    // written as 1.0 is neither kind and is refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(number);
    }
    return std::nullopt;
}

std::string Serialize(const Values& values) {
    // All three sections are created up front, so an empty store still writes three empty objects.
    json doc = {{kInts, json::object()}, {kFloats, json::object()}, {kStrings, json::object()}};
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int32_t>(&value)) doc[kInts][key] = *i;
        else if (const auto* f = std::get_if<float>(&value)) doc[kFloats][key] = FloatToJson(*f);
        else doc[kStrings][key] = std::get<std::string>(value);
    }
    // The strict dump throws on text that is not UTF-8. The second dump replaces the bad bytes, so
    // one such string does not stop the rest from being saved.
    try {
        return doc.dump(2);
    } catch (const json::type_error&) {
        Log::Warning("Preferences hold text that is not UTF-8; it is saved with replacement characters");
        return doc.dump(2, ' ', false, json::error_handler_t::replace);
    }
}

// Reads exactly the shape Serialize writes (sections may be missing; other top-level members
// are ignored). Anything else is an error, reported in `problem`.
bool Parse(const std::string& text, Values* values, std::string* problem) {
    const auto fail = [problem](std::string why) {
        *problem = std::move(why);
        return false;
    };
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("not a JSON object");

    // Filled apart from the caller's map and moved over only when all sections have passed, so a
    // failed parse leaves *values untouched.
    Values result;
    const auto readSection = [&](const char* name, auto&& convert) {
        const auto section = doc.find(name);
        if (section == doc.end()) return true;
        if (!section->is_object()) return fail(fmt::format("\"{}\" is not an object", name));
        for (const auto& [key, raw] : section->items()) {
            std::optional<Value> value = convert(raw);
            if (!value) return fail(fmt::format("\"{}\" in \"{}\" has a bad value", key, name));
            // Getters look up by key alone, so a key found in two sections would have no clear
            // type. emplace refuses the second one.
            if (!result.emplace(key, std::move(*value)).second)
                return fail(fmt::format("\"{}\" is in more than one section", key));
        }
        return true;
    };
    const auto asInt = [](const json& raw) -> std::optional<Value> {
        if (auto v = IntFromJson(raw)) return Value(*v);
        return std::nullopt;
    };
    const auto asFloat = [](const json& raw) -> std::optional<Value> {
        if (auto v = FloatFromJson(raw)) return Value(*v);
        return std::nullopt;
    };
    const auto asString = [](const json& raw) -> std::optional<Value> {
        if (raw.is_string()) return Value(raw.get<std::string>());
        return std::nullopt;
    };
    // Stops at the first section that fails, so the problem text describes that one.
    if (!readSection(kInts, asInt) || !readSection(kFloats, asFloat) || !readSection(kStrings, asString))
        return false;
    *values = std::move(result);
    return true;
}

// The caller must hold the mutex. With nothing to write, or no file, this counts as success. After
// a failed write dirty stays set, so the next save tries again.
bool SaveLocked(Store& s) {
    if (!s.dirty || !s.file) return true;
    if (!FileSystem::WriteFileAtomic(*s.file, Serialize(s.values))) return false;
    s.dirty = false;
    return true;
}

// Writes nothing, so unsaved changes are lost unless SaveLocked has run first. The caller holds
// the mutex.
void ForgetLocked(Store& s) {
    s.values.clear();
    s.file.reset();
    s.dirty = false;
}

// Takes the mutex itself, unlike SaveLocked and ForgetLocked, so it must not be called with the
// lock held: std::mutex is not recursive.
void SetLocked(const std::string& key, Value value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto [it, inserted] = s.values.try_emplace(key, value);
    if (!inserted) {
        // Setting an equal value leaves the store clean and saves a write. The comparison covers
        // the type too, so the float 1 replaces the integer 1. NaN equals nothing, so storing it
        // again marks the store dirty.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    s.dirty = true;
}

template <class T>
T GetLocked(const std::string& key, const T& defaultValue) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // A key held under another type gives the default, with no conversion: GetInt on a stored
    // float 2 returns defaultValue.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace

void Preferences::Open(const fs::path& dataFolder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file && s.dirty) Log::Warning("Preferences set before the store was opened are dropped");
    // The values of the store opened before go to their own file first; the order matters because
    // ForgetLocked drops both the values and the path.
    SaveLocked(s);
    ForgetLocked(s);

    const fs::path path = dataFolder / kFileName;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present and goes
    // through the read below instead of passing for a first start.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        s.file = path;
        return;
    }
    std::string problem;
    if (const auto text = FileSystem::ReadFile(path); !text) problem = "it cannot be read";
    else if (Parse(*text, &s.values, &problem)) {
        s.file = path;
        return;
    }
    s.values.clear();
    // The path is adopted only once the bad file has been moved away. Otherwise file stays unset,
    // and SaveLocked then leaves the disk alone.
    if (const auto moved = FileSystem::MoveAside(path)) {
        Log::Error(fmt::format("Preferences file {} is unusable ({}); moved it to {} and started empty",
                               path.string(), problem, moved->string()));
        s.file = path;
    } else {
        Log::Error(fmt::format("Preferences file {} is unusable ({}) and cannot be moved aside; "
                               "preferences stay in memory this session so that it is not overwritten",
                               path.string(), problem));
    }
}

// Afterwards getters return their defaults, and values set before the next Open are dropped by it
// with a warning.
void Preferences::Close() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
    ForgetLocked(s);
}

void Preferences::SetInt(const std::string& key, int32_t value) { SetLocked(key, value); }
int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) { return GetLocked(key, defaultValue); }
void Preferences::SetFloat(const std::string& key, float value) { SetLocked(key, value); }
float Preferences::GetFloat(const std::string& key, float defaultValue) { return GetLocked(key, defaultValue); }
void Preferences::SetString(const std::string& key, const std::string& value) { SetLocked(key, value); }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return GetLocked(key, defaultValue);
}

// True for a value of any type, so a typed getter may still return its default for the same key.
bool Preferences::HasKey(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Deleting a missing key changes nothing and causes no write.
    if (s.values.erase(key) != 0) s.dirty = true;
}

// The file keeps its old content until the next save.
void Preferences::DeleteAll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

// The lock is held during the disk write, so other threads' gets and sets wait for it. True can
// also mean that the store has no file.
bool Preferences::Save() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s);
}

}  // namespace gatehold::platform
