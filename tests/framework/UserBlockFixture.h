#pragma once
// What the tests of the user-data blocks share: a config folder holding a root definitions asset
// of the test's own and the shipped security settings (safe values need them), a data folder,
// a fake wall clock seven hours ahead of UTC, runs of the program one after the other over the
// same folders, and an observer that records what it heard.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/data/IObserver.h"
#include "framework/data/SaveStore.h"
#include "platform/Application.h"
#include "platform/SaveJson.h"
#include "tests/platform/TempFolder.h"
#include "platform/WallClock.h"
#include "platform/engine/Resources.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold::test {

class UserBlockFixture : public ::testing::Test {
protected:
    // 2026-03-14 16:30 local.
    static platform::DateTime Start() { return platform::DateTime(2026, 3, 14, 9, 30, 0, platform::DateTimeKind::Utc); }
    static platform::TimeSpan Offset() { return platform::TimeSpan::FromHours(7); }

    void SetUp() override {
        clock_ = platform::FakeWallClock::Install(Start(), Offset());
        std::filesystem::create_directories(config_ / "GameAssets");
        std::filesystem::copy_file(std::filesystem::path(GATEHOLD_CONFIG_DIR) / "Security.json", config_ / "Security.json");
        Boot();
    }

    void Boot() {
        platform::Resources::SetConfigRoot(config_.Path().string());
        platform::Application::SetPersistentDataPath(data_.Path().string());
    }
    // The next run of the program: the same folders, the clock where it was.
    void Restart() {
        const platform::DateTime now = clock_->UtcNow();
        ResetProcess();
        clock_ = platform::FakeWallClock::Install(now, Offset());
        Boot();
    }
    // A first run on a device without save files.
    void Wipe() {
        for (auto& entry : std::filesystem::directory_iterator(data_.Path())) std::filesystem::remove_all(entry.path());
        Restart();
    }

    void WriteDefinitions(const std::string& json) {
        Put(config_ / "GameAssets/GameDefinitionAsset.json", json);
        GameDefinitionAsset::Reload();
    }
    void WriteSave(const std::string& type, const std::string& json) {
        ASSERT_TRUE(SaveStore::Write(data_.Path().string(), type, json));
    }
    // The block's saved JSON text; "" when it has no readable file.
    std::string Stored(const std::string& type) const {
        auto read = SaveStore::Read(data_.Path().string(), type);
        return read.status == SaveStore::ReadStatus::Ok ? read.json : "";
    }
    platform::SaveJson::Value StoredValue(const std::string& type) const {
        auto parsed = platform::SaveJson::Parse(Stored(type));
        if (!parsed.value) throw std::runtime_error("no readable save file of " + type);
        return *parsed.value;
    }

    TempFolder config_;
    TempFolder data_;
    std::shared_ptr<platform::FakeWallClock> clock_;
};

// The entry of an integer-keyed map in its saved Key/Value form; none when absent.
inline const platform::SaveJson::Value* SavedEntry(const platform::SaveJson::Value& map, int64_t key) {
    if (!map.IsArray()) return nullptr;
    for (const auto& entry : map.GetArray()) {
        const auto* k = entry.Find("Key");
        if (k && k->GetInt64() == key) return entry.Find("Value");
    }
    return nullptr;
}

// Records each notification as "name:scope,scope"; throws from OnNotify when armed to.
struct Recorder : IObserver {
    Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), calls(log) {}
    void OnNotify(IObservable*, const Scopes& scopes) override {
        std::string line = name + ":";
        for (size_t i = 0; i < scopes.size(); ++i) line += (i ? "," : "") + scopes[i];
        calls.push_back(line);
        if (fail) throw std::runtime_error("observer failed");
    }
    std::string name;
    std::vector<std::string>& calls;
    bool fail = false;
};

}  // namespace gatehold::test
