// The settings dialog and the language choice on the shipped game booted to the main screen:
// the language's name, the switches, a pick applied and saved only as "Language" closes, the
// screens already built following it, and the next run starting in it.
#include <gtest/gtest.h>

#include <string>

#include "framework/data/BasicUserData.h"
#include "framework/data/UserSaveData.h"
#include "platform/Localization.h"
#include "progression/profile/LanguageDialog.h"
#include "progression/profile/SettingDialog.h"
#include "tests/progression/main/MainScreenSession.h"

namespace gatehold {
namespace {

using platform::Localization;

class LanguageDialogTest : public test::MainScreenSession {
protected:
    void SetUp() override {
        Boot();
        GiveName("Ada");
    }
    SettingDialog* OpenSettings() {
        Script("tap Main/Pages/Contents/Panel/Main/Settings\nframes 1\n");
        EXPECT_TRUE(Showing("Setting"));
        return DialogManager::Ins()->FindDialog<SettingDialog>("Setting");
    }
    LanguageDialog* OpenLanguages() {
        Script("tap Setting/Panel/Language\nframes 1\n");
        EXPECT_TRUE(Showing("Language"));
        return DialogManager::Ins()->FindDialog<LanguageDialog>("Language");
    }
    static std::string Highlighted(const LanguageDialog& dialog) {
        std::string shown;
        for (const auto& button : dialog.languageButtons)
            if (button && button->highlight->ActiveSelf()) shown += (shown.empty() ? "" : ",") + button->languageCode;
        return shown;
    }
    static std::string First(const LanguageDialog& dialog) {
        const auto* list = dialog.languageButtons.front()->gameObject().Parent();
        return list->Children().front()->Name();
    }
    static void SaveLanguage(const std::string& language) {
        UserSaveData* save = UserSaveData::Ins();
        save->currentLanguage = language;
        save->dirty = true;
        save->Save();
    }
};

TEST_F(LanguageDialogTest, TheSettingsShowTheLanguageAndTheSwitches) {
    SettingDialog* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->languageText->GetText(), "English");
    const std::string dump = Dump();
    EXPECT_NE(dump.find("dialog Setting (SettingDialog)"), std::string::npos) << dump;
    for (const char* row : {"Music", "Sound", "Haptics"}) {
        SCOPED_TRACE(row);
        EXPECT_NE(dump.find(std::string("    ") + row + "\n      Caption: text \"" + (row == std::string("Haptics") ? "Vibration" : row) +
                            "\"\n      Switch: image \"UI/Toggle/Back\", toggle on\n        Icon: image \"UI/Settings/" + row + "On\"\n"),
                  std::string::npos)
            << dump;
    }
    EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;
    // The switches are the settings toggles: a tap turns the music off, for good.
    Script("tap Setting/Panel/Music/Switch\n");
    EXPECT_FALSE(BasicUserData::Ins()->musicOn);
    EXPECT_NE(Dump().find("Icon: image \"UI/Settings/MusicOff\""), std::string::npos);
}

TEST_F(LanguageDialogTest, ClosingWithoutAPickChangesNothing) {
    OpenSettings();
    UserSaveData::Ins()->dirty = false;
    LanguageDialog* dialog = OpenLanguages();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Highlighted(*dialog), "English");
    Script("tap Language/Panel/Close\nframes 30\n");
    EXPECT_FALSE(Showing("Language"));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(UserSaveData::Ins()->currentLanguage, "English");
    EXPECT_FALSE(UserSaveData::Ins()->dirty) << "nothing to write";
    EXPECT_EQ(Highlighted(*dialog), "") << "closed, it highlights nothing";

    // Picking the language already in force is no pick either.
    OpenLanguages();
    Script("tap Language/Panel/List/English\ntap Language/Panel/Close\nframes 30\n");
    EXPECT_FALSE(UserSaveData::Ins()->dirty);
}

TEST_F(LanguageDialogTest, APickAppliesAsTheDialogClosesAndTheNextRunStartsInIt) {
    SettingDialog* settings = OpenSettings();
    LanguageDialog* dialog = OpenLanguages();
    ASSERT_NE(dialog, nullptr);
    Script("tap Language/Panel/List/French\n");
    EXPECT_EQ(Highlighted(*dialog), "French");
    EXPECT_EQ(Localization::CurrentLanguage(), "English") << "not before the dialog closes";
    EXPECT_EQ(UserSaveData::Ins()->currentLanguage, "English");
    // Back and forth: the last pick counts.
    Script("tap Language/Panel/List/English\ntap Language/Panel/List/French\ntap Language/Panel/Close\nframes 30\n");
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(UserSaveData::Ins()->currentLanguage, "French");
    EXPECT_FALSE(UserSaveData::Ins()->dirty) << "written at once";
    EXPECT_EQ(settings->languageText->GetText(), "Fran\xC3\xA7" "ais") << "the settings show the new name";
    const std::string dump = Dump();
    EXPECT_NE(dump.find("text \"Param\xC3\xA8tres\""), std::string::npos) << "screens already built follow\n" << dump;
    EXPECT_EQ(dump.find("TXT_"), std::string::npos) << dump;

    // Opened again, the language in force leads the list.
    OpenLanguages();
    EXPECT_EQ(Highlighted(*dialog), "French");
    EXPECT_EQ(First(*dialog), "French");
    Script("tap Language/Panel/Close\nframes 30\n");

    Quit();
    Boot("2026-12-25T10:30:00Z");
    Frames(30);
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    const std::string next = Dump();
    EXPECT_NE(next.find("text \"Param\xC3\xA8tres\""), std::string::npos) << next;
}

// A saved language the dialog offers no button for (a hand-edited save, a language withdrawn):
// the texts show the default language, and so does the dialog.
TEST_F(LanguageDialogTest, ASavedLanguageWithoutAButtonHighlightsTheDefaultLanguage) {
    SaveLanguage("Latin");
    SettingDialog* settings = OpenSettings();
    EXPECT_EQ(settings->languageText->GetText(), "English");
    LanguageDialog* dialog = OpenLanguages();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Highlighted(*dialog), "English");
    ASSERT_NE(dialog->selectedButton.Get(), nullptr);
    EXPECT_EQ(First(*dialog), "English");
    Script("tap Language/Panel/List/French\ntap Language/Panel/Close\nframes 30\n");
    EXPECT_EQ(UserSaveData::Ins()->currentLanguage, "French") << "a pick replaces it";
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
}

}  // namespace
}  // namespace gatehold
