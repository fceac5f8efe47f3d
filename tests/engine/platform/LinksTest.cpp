/*
 * Checks engine::Links at two levels. LinksTest puts a Recorder in place of the system's service,
 * so a test sees which address got through and how it was encoded, and reads refusals from the
 * harness's errors. SystemLinks keeps the default service and has a script called xdg-open write
 * down the address that arrives. Both rely on the harness existing before they change anything, as
 * a new one starts with the default services.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/window/Display.h"
#include "engine/platform/Links.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Links;

// Writes down what it is asked to open, and answers as it is told.
class Recorder : public engine::LinkService {
public:
    explicit Recorder(std::shared_ptr<std::vector<std::string>> asked, std::string failure = "")
        : _asked(std::move(asked)), _failure(std::move(failure)) {}
    // The address is noted before the answer is given, so a service that fails still shows what it
    // was asked. An empty _failure means success: error is cleared and true comes back. With "no
    // browser is installed" the caller gets that text and false.
    bool Open(const std::string& url, std::string& error) override {
        _asked->push_back(url);
        error = _failure;
        return _failure.empty();
    }

private:
    // Shared with the test because the service itself is handed over to Links; the list can be
    // read without reaching into the service.
    std::shared_ptr<std::vector<std::string>> _asked;
    std::string _failure;
};

class LinksTest : public ::testing::Test {
protected:
    // SetUp runs after the members are built, so the harness is in place before the service is set
    // and asked is not null.
    void SetUp() override { Links::SetService(std::make_unique<Recorder>(asked)); }
    engine::testing::Harness harness;
    std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
};

struct Address {
    std::string Given;
    std::string Opened;  // empty: refused
};

// GoogleTest finds this by its name and the argument's namespace. PrintToString then gives the
// address in a failure's trace rather than the bytes of the struct.
void PrintTo(const Address& a, std::ostream* out) { *out << a.Given; }

TEST_F(LinksTest, OnlyWebAndMailAddressesReachTheService) {
    // The scheme is matched in any case and comes out in lower case, while host and path keep
    // theirs. Bytes beyond ASCII are percent-encoded as UTF-8, so к, the bytes D0 BA, becomes
    // %D0%BA; a space becomes %20. The address with a NUL gives its length, 24 characters plus the
    // NUL and the x, because a plain literal would end at the NUL. The last one is 24 characters
    // over MAX_URL_LENGTH.
    const std::vector<Address> cases{
        {"https://zavikom.example/mats?id=3&lang=ru#top", "https://zavikom.example/mats?id=3&lang=ru#top"},
        {"http://zavikom.example", "http://zavikom.example"},
        {"HTTPS://Zavikom.example/Mats", "https://Zavikom.example/Mats"},
        {"mailto:help@zavikom.example?subject=Hello", "mailto:help@zavikom.example?subject=Hello"},
        {"https://zavikom.example/коврик", "https://zavikom.example/%D0%BA%D0%BE%D0%B2%D1%80%D0%B8%D0%BA"},
        {"https://zavikom.example/a b\"<c>", "https://zavikom.example/a%20b%22%3Cc%3E"},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"JavaScript://zavikom.example/%0Aalert(1)", ""},
        {"data:text/html,<b>hi</b>", ""},
        {"ftp://zavikom.example/file", ""},
        {"zavikom://open?screen=shop", ""},
        {"/home/child/picture.png", ""},
        {"zavikom.example/mats", ""},
        {"-https://zavikom.example", ""},
        {"https:zavikom.example", ""},
        {"https:///etc/passwd", ""},
        {"https://", ""},
        {"mailto:", ""},
        {"https://zavikom.example/\nSet-Cookie: x", ""},
        {"https://zavikom.example/\r", ""},
        {std::string("https://zavikom.example/\0x", 26), ""},
        {"https://zavikom.example/\x7F", ""},
        {"https://zavikom.example/\t", ""},
        {"https://zavikom.example/" + std::string(Links::MAX_URL_LENGTH, 'a'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // One Recorder serves the whole loop, so its list is emptied for each case. The harness's
        // errors keep growing, so they are compared with the count from before.
        asked->clear();
        const auto errorsBefore = harness.Errors().size();
        const bool opened = Links::Open(c.Given);
        if (c.Opened.empty()) {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(asked->empty());
            // Fatal, because back() on an empty list is undefined.
            ASSERT_EQ(harness.Errors().size(), errorsBefore + 1);
            EXPECT_NE(harness.Errors().back().find("Links: not opening"), std::string::npos) << harness.Errors().back();
        } else {
            EXPECT_TRUE(opened);
            // Comparing the whole list also shows that the service was asked exactly once.
            EXPECT_EQ(*asked, std::vector<std::string>{c.Opened});
            EXPECT_EQ(harness.Errors().size(), errorsBefore);
        }
    }
}

TEST_F(LinksTest, ARefusedAddressIsLoggedOnOneLineAndCutShort) {
    // A raw line break would let an address start a log line of its own, and a raw escape byte
    // would reach the terminal. Both must come out as text, \x0A and \x1B, and the more than 5000
    // characters must shrink to a line of under 400.
    EXPECT_FALSE(Links::Open("javascript:x\n[error] forged line\x1b[31m" + std::string(5000, 'z')));
    const auto errors = harness.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    EXPECT_EQ(errors[0].find('\x1b'), std::string::npos);
    EXPECT_NE(errors[0].find("javascript:x\\x0A[error] forged line\\x1B[31m"), std::string::npos) << errors[0];
    EXPECT_LT(errors[0].size(), 400u);
}

TEST_F(LinksTest, AFailureToOpenIsReportedWithItsReason) {
    // Replaces the Recorder from SetUp but writes to the same list.
    Links::SetService(std::make_unique<Recorder>(asked, "no browser is installed"));
    EXPECT_FALSE(Links::Open("https://zavikom.example/shop"));
    EXPECT_EQ(*asked, std::vector<std::string>{"https://zavikom.example/shop"});
    EXPECT_EQ(harness.Errors(), std::vector<std::string>{"Links: cannot open https://zavikom.example/shop: no browser is installed"});
}

// The system's service, with a stand-in for xdg-open first on the PATH that writes down what it
// was handed, so that no browser can start whatever happens.
class SystemLinks : public ::testing::Test {
protected:
    // The folder goes in front of the old PATH, so its xdg-open is found before an installed one
    // while other programs stay within reach.
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("zavikom-links-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        const auto opener = folder / "xdg-open";
        // The script appends a line per run, so an address opened twice would show up as two
        // lines.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (folder / "opened").string() << "'\n";
        ::chmod(opener.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        engine::Runtime::SetDriver(nullptr);
        setenv("PATH", oldPath.c_str(), 1);
        // With an error code remove_all does not throw, so a leftover folder cannot fail the test.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Gives an empty string while the file does not exist yet, which is what the wait in the test
    // goes by.
    std::string Opened() const {
        std::ifstream in(folder / "opened");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    engine::testing::Harness harness;
    std::filesystem::path folder;
    std::string oldPath;
};

TEST_F(SystemLinks, AHeadlessRunOnlyLogsAndAWindowedOneHandsTheAddressToTheSystem) {
    engine::Runtime::SetDriver(std::make_unique<engine::Display>(true, 320, 240));
    EXPECT_TRUE(Links::Open("https://zavikom.example/headless"));
    EXPECT_TRUE(harness.Logged("Links: headless run, not opening https://zavikom.example/headless"));

    // SDL's offscreen video driver gives a window without a display server.
    engine::Runtime::SetDriver(nullptr);
    // Set before the Display is made, since SDL reads the hint when video starts. The override
    // priority wins over an SDL_VIDEODRIVER from the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    auto window = std::make_unique<engine::Display>(false, 320, 240);
    if (!window->Ok()) GTEST_SKIP() << "no offscreen window: " << window->Error();
    engine::Runtime::SetDriver(std::move(window));
    EXPECT_TRUE(Links::Open("https://zavikom.example/mats?id=3&lang=ru"));
    EXPECT_TRUE(harness.Logged("Links: opened https://zavikom.example/mats?id=3&lang=ru"));
    // The stand-in runs on its own once SDL has started it.
    ASSERT_TRUE(harness.StepUntil([&] { return !Opened().empty(); }, 10));
    // The file is appended to, so an exact match also shows that the address of the headless run
    // never got to the script.
    EXPECT_EQ(Opened(), "https://zavikom.example/mats?id=3&lang=ru\n");
}

}  // namespace
