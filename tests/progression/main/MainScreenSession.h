#pragma once
// Runs of the shipped game in this process, one after the other over one data folder, each
// booted to the main screen as `gatehold run` boots it; scripts tap and type on its frames.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Session.h"
#include "app/SessionScript.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "presentation/views/DialogManager.h"
#include "presentation/views/ViewManager.h"
#include "tests/app/ShippedDialogFixture.h"
#include "tests/app/UiScriptRun.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::test {

class MainScreenSession : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void TearDown() override { session_.reset(); }

    // A run started at `now` (UTC), stepped until the main screen shows.
    void Boot(const std::string& now = "2026-12-25T10:00:00Z") {
        session_.reset();
        session_ = std::make_unique<app::Session>();
        std::ostringstream err;
        app::SessionOptions options;
        options.dataFolder = data_.Path().string();
        options.seed = 7;
        options.now = now;
        ASSERT_TRUE(session_->Open(options, err)) << err.str();
        ASSERT_TRUE(session_->LoadFirstScene("Boot", err)) << err.str();
        ASSERT_TRUE(app::BootToFirstView(*session_, err)) << err.str();
        script = ScriptRunner{};
        script.context.stepFrame = [this] { session_->StepFrame(kFrame); };
    }
    // The run quits as a player closes the game: every block is saved.
    void Quit() {
        if (session_) session_->Quit();
        session_.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) session_->StepFrame(kFrame);
    }
    void Script(const std::string& text) { ASSERT_TRUE(script.Run(text)) << script.error; }
    // The last dump's text.
    std::string Dump() {
        script.Run("dump\n");
        return script.context.dumps.empty() ? "" : script.context.dumps.back();
    }

    // Names the player through the dialog the first start shows.
    void GiveName(const std::string& name = "Ada") {
        Script("wait-for AskName 1\ntype AskName/Panel/Name " + name + "\ntap AskName/Panel/Confirm\nframes 1\n");
        ASSERT_EQ(UserProperty::PlayerName(), name);
    }
    static void EndTutorial() {
        UserSaveData* save = UserSaveData::Ins();
        save->tutorialStep = UserSaveData::kLastTutorialStep + 1;
        save->dirty = true;
    }
    // The main screen hidden and shown again, as a return from another screen does.
    static void ShowMainAgain() {
        ViewManager* views = ViewManager::Ins();
        views->HideCurrentView();
        views->Show("Main");
    }
    static bool Showing(const std::string& dialog) { return DialogShowing(dialog); }

    TempFolder data_;
    std::unique_ptr<app::Session> session_;
    ScriptRunner script;
};

}  // namespace gatehold::test
