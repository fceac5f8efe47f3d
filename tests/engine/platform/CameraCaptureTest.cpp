/*
 * Runs engine::CaptureCameraFrame on FFmpeg device inputs and checks the file it leaves, or the
 * reason it gives when it fails. A capture that succeeds is judged twice: by its leading bytes on
 * disk, then by loading it as a texture and comparing the size. One that fails must name the
 * device in its error and leave no bytes behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/gfx/Texture.h"
#include "engine/platform/Photos.h"

namespace {

// The process id keeps test processes that run at the same time off each other's files.
std::filesystem::path Temporary(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("zavikom-camera-test-" + std::to_string(::getpid()) + "-" + name);
}

// The capture path of the camera, end to end, with FFmpeg's test picture standing in for a
// camera: the device input opens it, one frame is decoded, scaled down and written as a JPEG.
TEST(CameraCapture, OneFrameOfTheDeviceInputIsSavedAsAJpegNoLargerThanAsked) {
    struct Case {
        const char* source;
        int maxSize;
        int width, height;
    };
    // The longer side comes down to maxSize and the other follows in proportion: 512/1280 is 0.4,
    // so 720 becomes 288; 512/640 is 0.8, so 480 becomes 384.
    const Case cases[] = {
        {"testsrc=size=1280x720:rate=25", 512, 512, 288},
        {"testsrc=size=480x640:rate=25", 512, 384, 512},
        {"testsrc=size=320x240:rate=25", 512, 320, 240},  // never scaled up
    };
    for (const auto& c : cases) {
        const auto out = Temporary("shot.jpg");
        std::string error;
        ASSERT_TRUE(engine::CaptureCameraFrame("lavfi", c.source, c.maxSize, out.string(), error)) << c.source << ": " << error;
        std::ifstream in(out, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(bytes.size(), 3u);
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8) << "a JPEG";
        auto picture = engine::Texture::LoadFromFile(out, 4096, error);
        ASSERT_NE(picture, nullptr) << error;
        EXPECT_EQ(picture->Width(), c.width) << c.source;
        EXPECT_EQ(picture->Height(), c.height) << c.source;
        std::filesystem::remove(out);
    }
}

TEST(CameraCapture, ACameraThatIsNotThereSaysWhy) {
    const auto out = Temporary("none.jpg");
    std::string error;
    EXPECT_FALSE(engine::CaptureCameraFrame("v4l2", "/dev/video-that-is-not-there", 512, out.string(), error));
    EXPECT_NE(error.find("/dev/video-that-is-not-there"), std::string::npos) << error;
    // A missing file and an empty one both pass. Existence is asked first because file_size throws
    // on a missing path.
    EXPECT_FALSE(std::filesystem::exists(out) && std::filesystem::file_size(out) > 0);
}

}  // namespace
