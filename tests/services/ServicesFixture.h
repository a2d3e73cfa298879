#pragma once
// What the services tests share: a data folder holding the preferences and the notification
// schedule, a config folder of the test's own (the shipped security settings, and the services
// settings a test writes), a wall clock that moves with the frames, and readers of what the
// analytics back-ends and the log were given.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/LocalNotifications.h"
#include "services/config/ThirdPartyConfig.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"

namespace gatehold::test {

class ServicesFixture : public ::testing::Test {
protected:
    // 2026-03-14 10:00 UTC.
    static platform::DateTime Start() { return platform::DateTime(2026, 3, 14, 10, 0, 0, platform::DateTimeKind::Utc); }

    void SetUp() override {
        clock_ = platform::FakeWallClock::Install(Start(), platform::TimeSpan{});
        std::filesystem::create_directories(config_ / "GameAssets");
        std::filesystem::copy_file(std::filesystem::path(GATEHOLD_CONFIG_DIR) / "Security.json", config_ / "Security.json");
        platform::Resources::SetConfigRoot(config_.Path().string());
        platform::Application::SetPersistentDataPath(data_.Path().string());
        platform::Preferences::Open(data_.Path());
        platform::LocalNotifications::Open(data_.Path());
    }
    void TearDown() override { platform::Preferences::Close(); }

    // A fresh process state over the same folders, clock and preferences, for a table's next row.
    void Restart() {
        platform::Engine::Reset();
        platform::Resources::SetConfigRoot(config_.Path().string());
        platform::Application::SetPersistentDataPath(data_.Path().string());
        platform::LocalNotifications::Open(data_.Path());
        ThirdPartyConfig::Reload();
    }

    // The services settings with `pushNotiConfig` as given (a JSON object's members).
    void WriteServices(const std::string& pushNotiConfig, const std::string& adjustKey = "test-app-token") {
        Put(config_ / "GameAssets/ThirdPartyConfig.json",
            R"({"adjustKey": ")" + adjustKey + R"(", "pushNotiConfig": {)" + pushNotiConfig + "}}");
        ThirdPartyConfig::Reload();
    }

    // Frames of 1/60 s; the wall clock moves with them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform::Engine::Step(1.0 / 60);
            clock_->AdvanceSeconds(1.0 / 60);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Analytics lines from `from` on, each as "Backend event {params}".
    static std::vector<std::string> Events(size_t from = 0) {
        std::vector<std::string> out;
        const auto lines = platform::AnalyticsLog::Lines();
        for (size_t i = from; i < lines.size(); ++i)
            out.push_back(lines[i]["backend"].get<std::string>() + " " + lines[i]["event"].get<std::string>() + " " +
                          lines[i]["params"].dump());
        return out;
    }
    static size_t EventCount() { return platform::AnalyticsLog::Lines().size(); }

    // Whether `text` shows up in any log line or analytics line so far.
    bool AppearsAnywhere(const std::string& text) const {
        for (const auto& [level, line] : log_.lines)
            if (line.find(text) != std::string::npos) return true;
        for (const auto& line : platform::AnalyticsLog::Lines())
            if (line.dump().find(text) != std::string::npos) return true;
        return false;
    }

    TempFolder data_;
    TempFolder config_;
    std::shared_ptr<platform::FakeWallClock> clock_;
    LogRecorder log_;
};

}  // namespace gatehold::test
