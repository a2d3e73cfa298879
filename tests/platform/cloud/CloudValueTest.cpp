/*
 * Checks the rules for cloud values without opening a store: which paths are accepted, how dates
 * are written and read, which documents are valid, and how dotted field paths change a document.
 * CheckCloudDocument and SetCloudField return an error text, so an empty string means success.
 * CloudPath::Split and CloudTime::Read return an empty result when they refuse their input.
 */
#include "platform/cloud/CloudValue.h"

#include <gtest/gtest.h>

namespace gatehold::platform {
namespace {

TEST(CloudPathTest, OnlySafeSegmentsMakeAPath) {
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"Users/g123", true},
        {"Actions-dev/12/list/Ab_9-z", true},
        {"", false},
        {"Users//x", false},
        {"/Users", false},
        {"Users/", false},
        {"Users/..", false},
        {"Users/a.b", false},
        {"Users/a b", false},
        {"Users/a'; DROP TABLE documents; --", false},
        {"Users/\xc3\xa9", false},
        {"Users/a%", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(CloudPath::Split(c.path, error).has_value(), c.ok) << c.path << ": " << error;
    }
    std::string error;
    // One character over the segment limit, all of them allowed letters, so only the length can be
    // the reason for refusal.
    EXPECT_FALSE(CloudPath::Split("U/" + std::string(CloudLimits::kMaxSegment + 1, 'a'), error));
    std::string deep = "a";
    // Starting from one segment and adding kMaxSegments more gives one too many.
    for (size_t i = 0; i < CloudLimits::kMaxSegments; ++i) deep += "/a";
    EXPECT_FALSE(CloudPath::Split(deep, error));
    // The error must speak of segments, which shows that the count was what got the path refused.
    EXPECT_NE(error.find("segments"), std::string::npos);
}

TEST(CloudTimeTest, EveryDateIsStoredAsOneUtcInstant) {
    const DateTime utc(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc);
    // The fraction is written with seven digits even when it is zero, so equal instants also give
    // equal text.
    EXPECT_EQ(CloudTime::Make(utc).dump(), R"({"$time":"2026-03-04T05:06:07.0000000Z"})");
    // Local wall time at +02:00 is the same instant two hours earlier in UTC.
    const DateTime local(2026, 3, 4, 7, 6, 7, DateTimeKind::Local);
    // 07:06:07 less the two-hour offset is 05:06:07, the UTC time above.
    EXPECT_EQ(CloudTime::Make(local, TimeSpan::FromHours(2)), CloudTime::Make(utc));
    auto read = CloudTime::Read(CloudTime::Make(local, TimeSpan::FromHours(2)));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, utc);
    EXPECT_EQ(read->Kind(), DateTimeKind::Utc);
    // Only the UTC form is an instant.
    for (const char* text : {R"({"$time":"2026-03-04T05:06:07+02:00"})", R"({"$time":"2026-03-04T05:06:07"})",
                             R"({"$time":5})", R"({"$time":"yesterday"})", R"({"$time":"2026-01-01T00:00:00Z","x":1})"})
        EXPECT_FALSE(CloudTime::Read(CloudValue::parse(text))) << text;
}

TEST(CloudDocumentTest, ValuesAndFieldNamesAreChecked) {
    EXPECT_EQ(CheckCloudDocument(CloudValue::parse(R"({"a":1,"b":1.5,"c":true,"d":"x","e":[1,{"f":null}],
        "g":{"$time":"2026-01-01T00:00:00.0000000Z"}})")), "");
    EXPECT_NE(CheckCloudDocument(CloudValue::parse("[1]")), "");
    EXPECT_NE(CheckCloudDocument(CloudValue::parse(R"({"a b":1})")), "");
    // "$time" is accepted as a key only when it holds a readable instant, as the first document in
    // this test shows.
    EXPECT_NE(CheckCloudDocument(CloudValue::parse(R"({"a":{"$time":"soon"}})")), "");
    CloudValue deep = 1;
    // Wraps the number in kMaxDepth + 2 lists, past the bound the document check allows.
    for (size_t i = 0; i < CloudLimits::kMaxDepth + 2; ++i) deep = CloudValue::array({deep});
    EXPECT_NE(CheckCloudDocument(CloudValue{{"a", deep}}), "");
}

TEST(CloudDocumentTest, FieldPathsReachIntoMapsAndMakeThem) {
    CloudValue document = CloudValue::parse(R"({"BattlePass":{"Exp":1,"Level":2},"Trophy":5,"Name":"x"})");
    EXPECT_EQ(SetCloudField(document, "BattlePass.Exp", 40), "");
    // Neither map on the way exists yet, so both are made, and "17" becomes a map key and not a
    // list index.
    EXPECT_EQ(SetCloudField(document, "AchievementTrophy.Achievements.17", CloudValue{{"Id", 17}}), "");
    // A value on the way that is not a map gives way to one.
    EXPECT_EQ(SetCloudField(document, "Name.First", "y"), "");
    EXPECT_EQ(document.dump(),
              R"({"BattlePass":{"Exp":40,"Level":2},"Trophy":5,"Name":{"First":"y"},)"
              R"("AchievementTrophy":{"Achievements":{"17":{"Id":17}}}})");
    // Empty segments are refused at the start, in the middle and at the end of a path, as are a
    // space and the reserved "$time".
    for (const char* bad : {"", ".", "a..b", "a.", "a b", "$time"}) EXPECT_NE(SetCloudField(document, bad, 1), "") << bad;
    ASSERT_NE(FindCloudField(document, "BattlePass.Level"), nullptr);
    EXPECT_EQ(*FindCloudField(document, "BattlePass.Level"), 2);
    // A lookup returns null for a missing field, whereas SetCloudField makes what is missing.
    EXPECT_EQ(FindCloudField(document, "BattlePass.Nope"), nullptr);
}

}  // namespace
}  // namespace gatehold::platform
