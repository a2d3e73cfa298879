#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ProgramRunner.h"
#include "platform/TempFolder.h"
#include "platform/engine/Resources.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;
using test::Gatehold;

TEST(ContentCommandTest, TheShippedContentIsClean) {
    auto r = Gatehold({"content", "check"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: ok"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("content ok"), std::string::npos);
}

TEST(ContentCommandTest, ABrokenCopyFailsNamingFileRecordAndField) {
    test::TempFolder copy;
    fs::copy(platform::Resources::ConfigRoot(), copy.Path(), fs::copy_options::recursive);
    test::Put(copy / "GameAssets/TimerSetting.json",
              R"({"timers":[{"id":1,"name":"A","duration":10},{"id":2,"name":"B","duration":"long"}]})");
    auto r = Gatehold({"content", "check", "--config", copy.Path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("GameAssets/TimerSetting: broken"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("GameAssets/TimerSetting.json.timers[1].duration"), std::string::npos) << r.err;
    fs::remove(copy / "Security.json");
    auto noSecurity = Gatehold({"content", "check", "--config", copy.Path().string()});
    EXPECT_EQ(noSecurity.code, 1);
    EXPECT_NE(noSecurity.err.find("Security.json"), std::string::npos);
}

}  // namespace
}  // namespace gatehold::app
