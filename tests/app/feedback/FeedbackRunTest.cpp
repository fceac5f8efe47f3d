/*
 * Takes a review through its whole life with the real program and content server: written and sent
 * in the form, approved with the server's command, and answered with a promo code on the next
 * visit. FeedbackRun sends the script commands; the test reads the review's id out of the run's
 * log, hands it to the server program and takes the code from what that prints. The steps depend
 * on each other in that order, and the search for the token comes last, once the program has quit.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "FeedbackFixture.h"
#include "engine/prefs/Prefs.h"
#include "support/AppSession.h"
#include "support/DemoServer.h"
#include "support/RunApp.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    // Takes the whole file byte for byte; one that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program with the demo content and its feedback API, driven the way a parent would use the
// form: the gate's number is read off the screen, the photo comes from a gallery that hands over
// a known file.
class FeedbackRun {
public:
    FeedbackRun(const DemoServer& server, const std::filesystem::path& data)
        : _session({"--headless", "--size", "1280x720", "--data-dir", data.string(), "--server", server.Base(),
                    "--log-file", (data / "run.log").string(), "--script", "-"}) {}

    void Do(const std::string& command) { _session.Send(command); }
    std::string Ask(const std::string& command) {
        _session.Send(command);
        return _session.ReadLine().value_or("<no answer>");
    }
    void PassGate() {
        Do("wait-active AgeModal");
        // English words only, so the program must be set to English before the gate is opened.
        static const std::map<std::string, int> digit = {
            {"Zero", 0}, {"One", 1}, {"Two", 2}, {"Three", 3}, {"Four", 4}, {"Five", 5}, {"Six", 6}, {"Seven", 7}, {"Eight", 8},
            {"Nine", 9},
        };
        std::stringstream in(Ask("print-text Menu/AgeModal/Card/ShownCode"));
        for (std::string word; std::getline(in, word, ',');) {
            word.erase(0, word.find_first_not_of(' '));
            auto it = digit.find(word);
            ASSERT_NE(it, digit.end()) << word;
            Do("click Menu/AgeModal/Card/Keypad/" + std::to_string(it->second));
        }
    }
    void OpenForm() {
        // Needs the menu scene on screen; the gate stands between the parents' button and the
        // choice of modes.
        Do("click Menu/GameCanvas/ParentsModeButton");
        PassGate();
        Do("wait-active ChooseModeCanvas");
        Do("click Menu/ChooseModeCanvas/ReviewButton");
        Do("wait-active ReviewCanvas");
    }
    int End() {
        _session.Send("quit");
        return _session.Finish(30);
    }
    const std::string& Err() const { return _session.Err(); }

private:
    AppSession _session;
};

TEST(FeedbackRun, AReviewWithAPhotoIsSentApprovedAndItsPromoCodeShownWithoutTheTokenEverLogged) {
    DemoServer server;
    ASSERT_GT(server.Port(), 0);
    const auto dir = FreshDir("feedback-run");
    const auto photo = WritePicture(dir, "mat.jpg", 800, 600, true);
    // Gone however the test ends.
    struct Tidy {
        std::filesystem::path Dir;
        ~Tidy() {
            std::error_code error;
            // This form reports through error_code instead of throwing, as a destructor must not
            // throw. The object is declared before the program's block, so it cleans up after the
            // program has ended.
            std::filesystem::remove_all(Dir, error);
        }
    } tidy{dir};
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::string code;
    {
        FeedbackRun app(server, data);
        // The form's gallery hands over this file instead of opening a chooser.
        app.Do("gallery-file " + photo.string());
        app.Do("wait-active LanguageScreen 20");
        app.Do("click EN");
        app.Do("wait-scene menu 30");
        app.OpenForm();
        app.Do("wait-active Menu/ReviewCanvas/Body/WritePart");
        app.Do("type Menu/ReviewCanvas/Body/WritePart/Words/InputText \"Коврики отличные, сын ходит по ним каждое утро! Great mats.\"");
        app.Do("click Menu/ReviewCanvas/Body/WritePart/PhotoSide/AddPhoto");
        app.Do("click Menu/ReviewCanvas/ChooseMode/Card/FromGallery");
        app.Do("wait-active Menu/ReviewCanvas/Body/WritePart/PhotoSide/Frame/Image");
        app.Do("click Menu/ReviewCanvas/Body/WritePart/PhotoSide/Send");
        app.Do("wait-active Menu/ReviewCanvas/EmailCanvas");
        app.Do("type Menu/ReviewCanvas/EmailCanvas/Card/Email мама@почта.рф");
        app.Do("click Menu/ReviewCanvas/EmailCanvas/Card/Done");
        // The upload has to be over before run.log is searched for the review's id.
        app.Do("wait-log \"Form upload complete!\"");
        app.Do("wait-active Menu/ReviewCanvas/Body/WaitingPart");
        EXPECT_EQ(app.Ask("print-active Menu/ReviewCanvas/EmailCanvas"), "no");

        // The maker reads the review and approves it with the server's command.
        const std::string log = Read(data / "run.log");
        std::smatch id;
        // The first group is the id that the approve command needs. The pattern also demands the
        // token as four asterisks, so a log that printed it there would fail here.
        ASSERT_TRUE(std::regex_search(log, id, std::regex(R"(description: Коврики отличные.*, id: (\d+), photo: feedback/[0-9a-f]+\.png, token: \*\*\*\*)")))
            << log;
        const std::string command = std::string(ZAVIKOM_BINARY_DIR) + "/bin/zavikom-content-server approve " + id[1].str() +
                                    " --db " + server.Db().string();
        FILE* out = ::popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::array<char, 256> line{};
        // Only the first line of output is read, up to 255 characters; no output gives an empty
        // string. After that pclose waits for the command and returns its status, 0 for success.
        const std::string printed = std::fgets(line.data(), line.size(), out) ? line.data() : "";
        ASSERT_EQ(::pclose(out), 0) << printed;
        std::smatch approved;
        ASSERT_TRUE(std::regex_search(printed, approved, std::regex(R"(promo code (ZAV-[A-Z0-9-]+))"))) << printed;
        code = approved[1];

        // Back later: the form shows the code.
        app.Do("click Menu/ReviewCanvas/Back");
        app.Do("wait-active ChooseModeCanvas");
        app.Do("click Menu/ChooseModeCanvas/ReviewButton");
        // The code in this line is the one the approve command printed, so the wait cannot end on
        // a different one.
        app.Do("wait-log \"promo: " + code + "\"");
        app.Do("wait-active Menu/ReviewCanvas/Body/PromoPart");
        EXPECT_EQ(app.Ask("print-text Menu/ReviewCanvas/Body/PromoPart/Words/CodeBox/Promocode"), code);
        EXPECT_EQ(app.Ask("print-active Menu/ReviewCanvas/Body/WritePart"), "no");
        EXPECT_EQ(app.End(), 0) << app.Err();

        // The token is in the preference store, and nowhere the log went.
        ASSERT_TRUE(engine::Prefs::Open((data / "preferences.sqlite3").string()));
        // Read from the program's own store, which the test opens only after End(), when the
        // program no longer uses it.
        const std::string token = engine::Prefs::GetString("token");
        engine::Prefs::Close();
        // Checked before the searches: an empty token would be found at position 0 of any text,
        // and the failures below would mislead.
        ASSERT_EQ(token.size(), 64u);
        EXPECT_EQ(Read(data / "run.log").find(token), std::string::npos);
        EXPECT_EQ(Read(data / "zavikom.log").find(token), std::string::npos);
        EXPECT_EQ(app.Err().find(token), std::string::npos);
    }
}

}  // namespace
