#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>

#include "presentation/views/BaseView.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::LogLevel;

// Parameters come from callers that each chose their own integer kind: a value that fits is the
// value, whatever kind it came in; one that does not fit is an error and the fallback.
TEST(ViewParamsTest, IntegersOfAnotherKindAreConvertedWhenTheyFit) {
    test::LogRecorder log;
    const ViewParams params = {7, int64_t{3000000000}, -1, uint8_t{200}, 2.5f, std::string("x"), nullptr};
    EXPECT_EQ(ParamOr<int64_t>(params, 0, 0), 7);
    EXPECT_EQ(ParamOr<uint32_t>(params, 0, 0), 7u);
    EXPECT_EQ(ParamOr<int16_t>(params, 3, 0), 200);
    EXPECT_EQ(ParamOr<int64_t>(params, 1, 0), 3000000000);
    EXPECT_EQ(ParamOr<uint32_t>(params, 1, 0), 3000000000u);
    EXPECT_EQ(ParamOr<double>(params, 4, 0), 2.5);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(ParamOr<int32_t>(params, 1, -5), -5);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ShowWithParams: parameter 1 is 3000000000, which does not fit a signed 32-bit integer"));
    EXPECT_EQ(ParamOr<uint64_t>(params, 2, 9), 9u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "parameter 2 is -1, which does not fit an unsigned 64-bit integer"));
    EXPECT_EQ(ParamOr<int8_t>(params, 3, 1), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "parameter 3 is 200, which does not fit a signed 8-bit integer"));
    const ViewParams huge = {1e300};
    EXPECT_EQ(ParamOr<float>(huge, 0, 1.0f), 1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "which does not fit float"));

    // Another kind of value altogether, or none, is the fallback as before, without an error.
    log.lines.clear();
    EXPECT_EQ(ParamOr<int>(params, 5, 4), 4);
    EXPECT_EQ(ParamOr<int>(params, 6, 4), 4);
    EXPECT_EQ(ParamOr<int>(params, 9, 4), 4);
    EXPECT_EQ(ParamOr<int>(params, 4, 4), 4) << "a float is not an integer";
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace gatehold
