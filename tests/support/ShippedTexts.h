#pragma once
// The shipped texts in the localisation service, as the boot leaves them, for tests that build
// screens without a boot: a screen must read as the shipped game shows it, not as terms the test
// made up, or a text missing from the shipped file goes unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "framework/boot/LocalizationTable.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"

namespace gatehold::test {

inline void UseShippedTexts() {
    const auto text = platform::FileSystem::ReadFile(std::filesystem::path(GATEHOLD_CONFIG_DIR) / "Localization.json");
    ASSERT_TRUE(text) << "no shipped Localization.json";
    LocalizationTable::Parsed parsed = LocalizationTable::Parse(*text);
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    platform::Localization::SetTable(std::move(parsed.table));
    platform::Localization::SetLanguage(platform::Localization::kDefaultLanguage);
}

}  // namespace gatehold::test
