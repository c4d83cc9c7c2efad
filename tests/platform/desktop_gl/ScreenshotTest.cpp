// Writing a PNG needs no GL context: these run everywhere.

#include "platform/desktop/gl/Screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::Screenshot;

Screenshot::Image SmallImage() {
    Screenshot::Image image;
    image.width = 64;
    image.height = 64;
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0x80);
    return image;
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() : _folder(fs::temp_directory_path() / ("vr-screenshot-" + std::to_string(::getpid()))) {
        fs::create_directories(_folder);
    }
    ~ScreenshotTest() override { fs::remove_all(_folder); }
    fs::path _folder;
};

TEST_F(ScreenshotTest, WritesAPngFile) {
    const fs::path file = _folder / "sub" / "shot.png";
    ASSERT_TRUE(Screenshot::SavePng(SmallImage(), file));
    std::ifstream in(file, std::ios::binary);
    std::string magic(8, '\0');
    in.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

// Every way the bytes may fail to reach the disk is a failure, including a device that accepts
// the file's opening and refuses its contents.
TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsReportedAsNotWritten) {
    std::ofstream(_folder / "plain") << "x";
    fs::create_directories(_folder / "folder.png");
    for (const fs::path& path : {fs::path("/dev/full"), _folder / "plain" / "shot.png", _folder / "folder.png"}) {
        EXPECT_FALSE(Screenshot::SavePng(SmallImage(), path)) << path;
    }
}

}  // namespace
