/*
 * Takes a small image through Texture2DExt and back: from a render texture to a texture, to a PNG
 * file, and from the file to a texture again. The fixture points the data folder and the config
 * folder into one temporary folder, so files can be checked by path and counted. A second test
 * feeds names that lead out of those folders or name no file, and expects an error for each call
 * and nothing on disk.
 */
#include "framework/util/Texture2DExt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/rendering/PngTopDown.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {

using platform::Color32;
using platform::LogLevel;
using platform::RenderTexture;
using platform::Texture2D;

class Texture2DExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both roots are subfolders of the temporary folder, so a name that climbs one level out
        // of either still lands where FilesUnder counts it.
        platform::Application::SetPersistentDataPath((folder_ / "data").string());
        platform::Resources::SetConfigRoot((folder_ / "config").string());
    }
    int FilesUnder() const {
        int n = 0;
        // Folders add nothing to the count, so a folder left behind does not matter here, only a
        // file.
        for (auto& e : std::filesystem::recursive_directory_iterator(folder_.Path())) n += e.is_regular_file();
        return n;
    }
    test::TempFolder folder_;
};

TEST_F(Texture2DExtTest, CaptureWriteAndReadBackKeepEveryPixel) {
    // Not square and no two pixels alike, so a swapped axis or a flipped row order shows.
    RenderTexture rt(3, 2);
    // Red changes with x, green with y and alpha with both; pixel (2, 1) is {20, 101, 7, 252}.
    // Alpha below 255 also shows whether transparency survives the trip.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            rt.SetPixel(x, y, {static_cast<uint8_t>(10 * x), static_cast<uint8_t>(100 + y), 7, static_cast<uint8_t>(255 - x - y)});
    RenderTexture screen(1, 1);
    // Reading a render texture may need it to be the active one, so another is made active first
    // to show that ToTexture leaves the active target as it found it.
    RenderTexture::SetActive(&screen);

    Texture2D captured = Texture2DExt::ToTexture(rt);
    EXPECT_EQ(RenderTexture::Active(), &screen);
    EXPECT_EQ(captured.UploadCount(), 1);
    ASSERT_EQ(captured.Width(), 3);
    ASSERT_EQ(captured.Height(), 2);
    EXPECT_EQ(captured.Pixels(), rt.Pixels());

    ASSERT_TRUE(Texture2DExt::WriteToFile(captured, "/shots/today/capture.png"));
    auto bytes = platform::FileSystem::ReadFile(folder_ / "data/shots/today/capture.png");
    ASSERT_TRUE(bytes);
    // The file has to begin with the PNG signature.
    EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The first stored row is the image's top row (y = 1), as image files hold it.
    int width = 0, height = 0;
    const auto topDown = test::DecodePngTopDown(*bytes, width, height);
    ASSERT_EQ(topDown.size(), 6u);
    EXPECT_EQ(topDown[0], rt.GetPixel(0, 1));
    // Index 5 is the last pixel of the second stored row, the bottom right of the image, which is
    // (2, 0) when rows count from the bottom.
    EXPECT_EQ(topDown[5], rt.GetPixel(2, 0));

    auto loaded = Texture2DExt::ReadFromFile("/shots/today/capture.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    // Equal pixels mean that reading turns the rows back to bottom first, undoing what writing
    // did.
    EXPECT_EQ(loaded->Pixels(), captured.Pixels());

    ASSERT_TRUE(Texture2DExt::SaveToAsset(captured, "/Captures/capture.png"));
    // The same texture gives the same bytes in both places; only the root folder differs.
    EXPECT_EQ(platform::FileSystem::ReadFile(folder_ / "config/Captures/capture.png"), bytes);
}

TEST_F(Texture2DExtTest, NamesThatLeaveTheFolderAreRefusedAndNothingIsWritten) {
    Texture2D tex(2, 2);
    tex.SetPixel(0, 0, Color32{1, 2, 3, 4});
    // "/a/../../escape.png" goes down one level and up two, while "/shots/.." ends at the folder
    // itself. The backslash form is refused on every platform, whether or not the system treats it
    // as a separator.
    for (const char* name : {"/../escape.png", "/a/../../escape.png", "/shots/..", "..\\escape.png", "", "/shots/"}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        EXPECT_FALSE(Texture2DExt::WriteToFile(tex, name));
        EXPECT_FALSE(Texture2DExt::SaveToAsset(tex, name));
        EXPECT_FALSE(Texture2DExt::ReadFromFile(name));
        // One error for each of the three calls, so none of them fails without a message.
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        EXPECT_TRUE(log.Has(LogLevel::Error, "refused"));
    }
    EXPECT_EQ(FilesUnder(), 0);
}

}  // namespace
}  // namespace gatehold
