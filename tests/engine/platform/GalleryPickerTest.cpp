/*
 * Checks engine::GalleryPicker on a desktop without a portal by letting it run real child programs
 * named zenity or kdialog. Chooser() writes such a program as a shell script, Pick() steps the
 * harness until the callback has a path, and Args() reads back what the script was given. A test
 * can so compare both the question and what became of the answer. The environment belongs to the
 * whole process, so PATH is put back after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Photos.h"
#include "engine/platform/Window.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace {

// A desktop whose file chooser is a stand-in program in a PATH of the test's own: it writes the
// arguments it was given, one a line, and answers as the test says.
class DesktopChooser : public ::testing::Test {
protected:
    // Declared first: bin and args take its data directory in their initialisers, and members are
    // initialised in the order of declaration.
    engine::testing::Harness h;
    fs::path bin = h.DataDir() / "bin";
    fs::path args = h.DataDir() / "args.txt";
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    // PATH is replaced, not extended, so a zenity or kdialog installed on the machine is not
    // found. A test that calls Chooser() for neither has a desktop without a chooser.
    void SetUp() override {
        fs::create_directories(bin);
        ::setenv("PATH", bin.c_str(), 1);
        // A session bus that is not there: no desktop portal, so the programs are asked.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (h.DataDir() / "no-bus").string()).c_str(), 1);
        engine::WindowPresence::SetShown(true);
        engine::GalleryPicker::SetService(nullptr);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        engine::WindowPresence::SetShown(false);
    }
    // The answer and the path of args.txt stand between single quotes in the script, so neither
    // may hold a single quote. The tests use status 0 for a choice and 1 for a cancel.
    void Chooser(const std::string& name, const std::string& answer, int status) {
        const fs::path program = bin / name;
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args.string()
                               << "'\nprintf '%s\\n' '" << answer << "'\nexit " << status << "\n";
        // The temporary stream above is closed at the end of its statement, so the script is
        // complete by now; a new file is not executable until this is set.
        fs::permissions(program, fs::perms::owner_all);
    }
    std::vector<std::string> Args() {
        std::ifstream in(args);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Picks and steps until the answer is handed over.
    std::optional<std::string> Pick(const std::string& title) {
        // An optional, because a cancel hands over an empty string, which must differ from no
        // answer yet.
        std::optional<std::string> got;
        const auto permission = engine::GalleryPicker::PickImage(title, "image/*", [&](const std::string& path) { got = path; });
        EXPECT_EQ(permission, engine::PhotoPermission::Granted);
        EXPECT_TRUE(h.StepUntil([&] { return got.has_value(); }));
        return got;
    }
};

TEST_F(DesktopChooser, ZenityIsRunWithFixedArgumentsAndNoShell) {
    Chooser("zenity", "/home/mum/Pictures/mat.jpg", 0);
    // Words a shell would act on reach the chooser as they are.
    const std::string title = "Select an image $(touch gotcha) `id`; rm -rf x";
    EXPECT_EQ(Pick(title), "/home/mum/Pictures/mat.jpg");
    EXPECT_EQ(Args(), (std::vector<std::string>{"--file-selection", "--title=" + title,
                                                 "--file-filter=Images | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG"}));
    EXPECT_FALSE(fs::exists("gotcha"));
    EXPECT_FALSE(engine::GalleryPicker::IsBusy());
}

TEST_F(DesktopChooser, KdialogWhenThereIsNoZenityAndACancelGivesNoPath) {
    Chooser("kdialog", "", 1);
    EXPECT_EQ(Pick("Select an image"), "");
    const auto got = Args();
    // Fatal, since indexes up to 4 are read below.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "--title");
    EXPECT_EQ(got[1], "Select an image");
    EXPECT_EQ(got[2], "--getopenfilename");
    EXPECT_EQ(got[4], "image/png image/jpeg");
}

TEST_F(DesktopChooser, AChooserAnsweringSomethingElseThanOnePathGivesNone) {
    // The exit status is 0 here, so it is the form of the path alone that gets it turned down.
    Chooser("zenity", "relative/path.png", 0);
    EXPECT_EQ(Pick("Select an image"), "");
    EXPECT_TRUE(h.Logged("Gallery: the file chooser answered no single absolute path"));
}

TEST_F(DesktopChooser, NoChooserAtAllIsNotAvailableAndSaysWhy) {
    const auto permission = engine::GalleryPicker::PickImage("Select an image", "image/*", [](const std::string&) {
        ADD_FAILURE() << "nothing is handed over";
    });
    EXPECT_EQ(permission, engine::PhotoPermission::NotAvailable);
    // Both parts have to be in the same log line: why there was no portal, and that no program
    // took its place.
    bool said = false;
    for (const auto& line : h.LogLines())
        said |= line.find("Gallery: no file chooser on this desktop (no session bus") != std::string::npos &&
                line.find("neither zenity nor kdialog is installed)") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_FALSE(engine::GalleryPicker::IsBusy());
    // A few more steps give a late callback the chance to show itself and fail the test.
    h.Step(3);
}

}  // namespace
