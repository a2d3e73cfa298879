/*
 * Checks the JSON reader from two sides: good text must give the same value as CloudValue::parse,
 * and bad text must be refused with a Problem that says where and why. Parse returns an empty
 * result on refusal, and the Problem passed in then carries the member path, the message and
 * whether the text was not JSON at all. The last test ties the reader's depth bound to
 * CheckCloudDocument, so that what may be written can also be read.
 */
#include "platform/cloud/CloudJsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gatehold::platform {
namespace {

std::string Opened(size_t depth, char open) { return std::string(depth, open); }

TEST(CloudJsonReader, ValuesReadAsThePlainReaderReadsThem) {
    const std::string text =
        R"({"i":-3,"u":18446744073709551615,"d":0.0,"e":2.5e-3,"b":true,"n":null,"s":"x\u0000y","a":[1,[2,{"k":[]}],{}],"m":{"z":1,"a":2}})";
    CloudJsonReader::Problem problem;
    const auto read = CloudJsonReader::Parse(text, problem);
    ASSERT_TRUE(read) << problem.Text();
    EXPECT_EQ(read->dump(), CloudValue::parse(text).dump());
    EXPECT_TRUE((*read)["d"].is_number_float());
    EXPECT_TRUE((*read)["u"].is_number_unsigned());
    // The explicit length of 3 is needed, since a string built from the bare literal would stop at
    // the NUL.
    EXPECT_EQ((*read)["s"].get<std::string>(), std::string("x\0y", 3)) << "an escaped NUL is text like any other";
}

TEST(CloudJsonReader, ManyMembersKeepTheirOrderAndAMemberGivenTwiceItsFirstPlaceAndLastValue) {
    // Far more members than a reader that scans per member could take in a test's time.
    constexpr int kMembers = 200000;
    std::string text = "{";
    // Keys run downwards from k200000 to k1, so a reader that sorted its members would be caught.
    for (int i = kMembers; i > 0; --i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k7":"again","last":[{"x":1,"y":2,"x":3}]})";
    CloudJsonReader::Problem problem;
    const auto read = CloudJsonReader::Parse(text, problem);
    ASSERT_TRUE(read) << problem.Text();
    // The 200000 numbered keys and "last" make 200001. The second "k7" replaces a value and adds
    // no member.
    ASSERT_EQ(read->size(), static_cast<size_t>(kMembers) + 1);
    auto it = read->begin();
    EXPECT_EQ(it.key(), "k200000");
    // k200000 stands at index 0 and each later key is one lower, so k7 stands at index 200000 - 7
    // = 199993.
    std::advance(it, kMembers - 7);
    EXPECT_EQ(it.key(), "k7");
    EXPECT_EQ(*it, "again");
    EXPECT_EQ((*read)["last"].dump(), R"([{"x":3,"y":2}])");
}

TEST(CloudJsonReader, TextOutsideTheBoundsIsRefusedNamingWhere) {
    struct Case {
        const char* name;
        std::string text;
        std::string member;
        std::string message;
        // Tells text that does not parse from text refused for breaking a bound, such as depth or
        // number range.
        bool notJson;
    };
    // The list at "a" is level 1 and the one at "a[0]" level 2, so "a" with twenty "[0]" names the
    // list at level 21, the first one refused.
    std::string twentyDeep = "a";
    for (int i = 0; i < 20; ++i) twentyDeep += "[0]";
    const std::vector<Case> cases = {
        {"a list 50000 deep", "{\"a\":" + Opened(50000, '['), twentyDeep, "nested deeper than 20", false},
        {"braces without keys", Opened(50000, '{'), "", "", true},
        {"a map one too deep", "{\"a\":" + Opened(20, '[') + "{}" + std::string(20, ']') + "}", twentyDeep,
         "nested deeper than 20", false},
        {"a number too large in a list", R"({"Actions":[{"Time":1},{"Time":2,"Hero":1e400}]})", "Actions[1].Hero",
         "not a finite number", false},
        {"a negative one at a list's next entry", R"({"a":[1,2,-1e999]})", "a[2]", "not a finite number", false},
        {"a number too large alone", "1e400", "", "not a finite number", false},
        {"bytes after a NUL", std::string("{}\0{\"x\":1}", 10), "", "a NUL byte at byte 2", true},
        {"a NUL inside a text", std::string("{\"a\":\"x\0\"}", 10), "", "a NUL byte at byte 7", true},
        {"broken text", "{\"a\":", "", "", true},
        {"trailing text", "{} {}", "", "", true},
    };
    for (const Case& c : cases) {
        CloudJsonReader::Problem problem;
        EXPECT_FALSE(CloudJsonReader::Parse(c.text, problem)) << c.name;
        EXPECT_EQ(problem.notJson, c.notJson) << c.name;
        EXPECT_EQ(problem.member, c.member) << c.name;
        // An empty message in the table leaves the wording open. The case must still report some
        // text, as the check below requires.
        if (!c.message.empty()) {
            EXPECT_EQ(problem.message, c.message) << c.name;
        }
        EXPECT_FALSE(problem.Text().empty()) << c.name;
    }
    // Maps 50000 deep are refused at the bound, before the end of the text is seen.
    CloudJsonReader::Problem problem;
    std::string maps;
    for (int i = 0; i < 50000; ++i) maps += "{\"m\":";
    EXPECT_FALSE(CloudJsonReader::Parse(maps, problem));
    // The outermost map is not counted. The map at "m" is level 1, so "m" followed by twenty ".m"
    // names level 21.
    std::string path = "m";
    for (int i = 0; i < 20; ++i) path += ".m";
    EXPECT_EQ(problem.Text(), path + ": nested deeper than 20");
}

TEST(CloudJsonReader, TheBoundIsTheWritersOwn) {
    // A document as deep as a write allows reads back; one level more does not.
    CloudValue deepest = CloudValue::array();
    // The empty list above is level 1 and each turn wraps it once more, which gives exactly
    // kMaxDepth nested lists.
    for (size_t depth = 2; depth <= CloudLimits::kMaxDepth; ++depth) deepest = CloudValue::array({deepest});
    const CloudValue document{{"a", deepest}};
    ASSERT_EQ(CheckCloudDocument(document), "");
    CloudJsonReader::Problem problem;
    EXPECT_TRUE(CloudJsonReader::Parse(document.dump(), problem)) << problem.Text();
    const CloudValue deeper{{"a", CloudValue::array({deepest})}};
    EXPECT_NE(CheckCloudDocument(deeper), "");
    // Reader and writer must change their bound together: a looser writer would store documents
    // that could not be read back.
    EXPECT_FALSE(CloudJsonReader::Parse(deeper.dump(), problem));
}

}  // namespace
}  // namespace gatehold::platform
