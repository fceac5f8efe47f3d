/*
 * Runs a two-line script through the harness and checks that the gallery picker and the camera
 * then call back with the paths that the script named.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/automation/Script.h"
#include "engine/platform/Photos.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"

namespace {

// A scripted run has no one to click a chooser or face a camera: the script names the file each
// of them hands over from then on.
TEST(ScriptPhotos, TheGalleryAndTheCameraHandOverTheFilesTheScriptNames) {
    engine::testing::Harness h;
    const auto picked = h.DataDir() / "picked.png", taken = h.DataDir() / "taken.jpg";
    // Not real pictures: the test compares the paths handed over and does not decode the files.
    std::ofstream(picked) << "png";
    std::ofstream(taken) << "jpg";
    const auto script = h.DataDir() / "script.txt";
    // One path is written bare and the other in quotes, so both spellings are tried.
    std::ofstream(script) << "gallery-file " << picked.string() << "\ncamera-file \"" << taken.string() << "\"\n";
    std::string error;
    ASSERT_TRUE(engine::Script::Start(script.string(), {}, error)) << error;
    h.Step(2);
    ASSERT_TRUE(engine::Runtime::QuitRequested()) << "the script ran to its end";

    // Empty until the callback has run, which is what the wait below looks at; the answer need not
    // come within the call itself.
    std::optional<std::string> fromGallery, fromCamera;
    ASSERT_EQ(engine::GalleryPicker::PickImage("Select an image", "image/*", [&](const std::string& path) { fromGallery = path; }),
              engine::PhotoPermission::Granted);
    ASSERT_EQ(engine::CameraCapture::TakePicture(512, [&](const std::string& path) { fromCamera = path; }),
              engine::PhotoPermission::Granted);
    ASSERT_TRUE(h.StepUntil([&] { return fromGallery && fromCamera; }));
    EXPECT_EQ(*fromGallery, picked.string());
    EXPECT_EQ(*fromCamera, taken.string());
    EXPECT_TRUE(h.Errors().empty());
}

}  // namespace
