#include "progression/TriggerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/TriggerHandler.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

TEST(TriggerManagerTest, ArmingRecordsEachNameOnceInTheOrderFirstArmed) {
    EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kShowRating));
    TriggerManager::On(TriggerHandler::kShowRating);
    TriggerManager::On("New Value Pack");
    TriggerManager::On("Show Rating");
    EXPECT_TRUE(TriggerManager::IsOn("Show Rating"));
    EXPECT_FALSE(TriggerManager::IsOn("Show rating")) << "names are exact";
    EXPECT_EQ(TriggerManager::Armed(), (std::vector<std::string>{"Show Rating", "New Value Pack"}));
}

TEST(TriggerManagerTest, OffDisarmsOneTriggerAndKeepsTheOthersInOrder) {
    TriggerManager::On(TriggerHandler::kRankUpdate);
    TriggerManager::On(TriggerHandler::kNewValuePack);
    TriggerManager::On(TriggerHandler::kShowRating);
    TriggerManager::Off(TriggerHandler::kNewValuePack);
    TriggerManager::Off("Not Armed");
    EXPECT_EQ(TriggerManager::Armed(), (std::vector<std::string>{"Rank Update", "Show Rating"}));
    TriggerManager::On(TriggerHandler::kNewValuePack);
    EXPECT_EQ(TriggerManager::Armed().back(), "New Value Pack") << "armed again, it goes last";
}

TEST(TriggerManagerTest, AProcessResetDisarmsEveryTrigger) {
    TriggerManager::On(TriggerHandler::kShowRating);
    test::ResetProcess();
    EXPECT_FALSE(TriggerManager::IsOn(TriggerHandler::kShowRating));
    EXPECT_TRUE(TriggerManager::Armed().empty());
}

}  // namespace
}  // namespace gatehold
