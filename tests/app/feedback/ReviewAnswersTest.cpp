#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "FeedbackFixture.h"
#include "app/core/AppSettings.h"
#include "engine/log/Log.h"
#include "engine/platform/Photos.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"

// What the form does with the answers a server may send instead of the ones it should: too
// big, too long for the log, unreadable, or the review it already holds.

using engine::Prefs;

namespace {

const std::string TOKEN = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string EMAIL_CANVAS = "Menu/ReviewCanvas/EmailCanvas";
const std::string INCORRECT = EMAIL_CANVAS + "/Card/Incorrect";
const std::string UNREADABLE = "The server's answer could not be read. Please try again.";

std::string Stored(const std::string& user = "mum@example.com", const std::string& token = TOKEN) {
    return R"({"description":"Nice","token":")" + token + R"(","user":")" + user +
           R"(","updated_at":"2026-01-01","created_at":"2026-01-01","id":7,"photo":[{"id":7,"path":"feedback/a.png"}]})";
}

// A list of `count` zeros: a few bytes of text each, many more once parsed.
std::string ManyValues(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text + "]";
}

// The most memory the process has held so far, in bytes.
std::size_t PeakBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

class ReviewAnswersTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    std::filesystem::path photo = WritePicture(h.DataDir(), "mat.png", 320, 240);

    void TearDown() override {
        engine::GalleryPicker::SetService(nullptr);
        AppSettings::Limits() = StartupLimits();
    }
};

// Each of the three answers is held to the content lists' cap as it arrives: a server that
// sends without end is cut off there, the form goes on as after any failed request, and the app
// does not grow by what the server sent.
TEST_F(ReviewAnswersTest, AnAnswerOverTheCapIsCutOffAsItComesWithoutTheAppGrowing) {
    constexpr std::size_t CAP = std::size_t(1) << 20;
    constexpr std::size_t SENT = std::size_t(256) << 20;
    struct Case {
        const char* what;
        std::string path;
        bool visit;  // a later visit's request, else the upload
        std::string parts;
    };
    const Case cases[] = {
        {"the check", "/api/comment/email", true, "waiting"},
        {"the promo code", "/api/comment/promocode", true, "waiting"},
        {"the upload", "/api/comment", false, "write"},
    };
    AppSettings::Limits().MaxListBytes = CAP;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        Prefs::DeleteAll();
        ScriptedFeedbackServer server;
        server.Set("/api/comment/email", {200, R"({"check":false})"});
        server.Set("/api/comment/promocode", {200, R"({"promocode":null})"});
        server.Set(c.path, {c.visit ? 200 : 201, R"({"check":false,"promocode":")", 0, false, SENT});
        FeedbackScene scene(h, server.Base());
        if (c.visit) {
            Prefs::SetString("user", "mum@example.com");
            Prefs::SetString("token", TOKEN);
        }
        const std::size_t before = PeakBytes();
        scene.Form->Reload();
        if (c.visit) {
            ASSERT_TRUE(h.StepUntil([&] { return scene.Parts() != "asking"; }, 30));
        } else {
            scene.WriteAndSend("Nice", photo, "mum@example.com");
            ASSERT_TRUE(h.StepUntil([&] { return scene.Shown(INCORRECT); }, 30));
            EXPECT_EQ(scene.TextAt(INCORRECT), UNREADABLE);
            EXPECT_TRUE(scene.Shown(EMAIL_CANVAS));
            EXPECT_FALSE(Prefs::HasKey("user"));
            EXPECT_FALSE(Prefs::HasKey("token"));
        }
        EXPECT_EQ(scene.Parts(), c.parts);
        EXPECT_TRUE(h.Logged("response too large: over the cap of " + std::to_string(CAP) + " bytes"));
        // The client stopped taking the answer at the cap; what it holds is bounded by it.
        EXPECT_LT(server.Streamed(), SENT / 8);
        EXPECT_LT(PeakBytes() - before, SENT / 4);
    }
}

// An answer longer than the log takes is logged as the content lists are: its first 4 KiB
// and its length, on one line, and it is still read whole.
TEST_F(ReviewAnswersTest, ALongAnswerIsLoggedCutAndReadWhole) {
    ScriptedFeedbackServer server;
    const std::string pad(200000, 'x');
    const std::string body = "{\"note\":\"" + pad + "\",\n\"check\":true}";
    server.Set("/api/comment/email", {200, body});
    FeedbackScene scene(h, server.Base());
    Prefs::SetString("user", "mum@example.com");
    Prefs::SetString("token", TOKEN);
    scene.Form->Reload();
    ASSERT_TRUE(h.StepUntil([&] { return scene.Parts() != "asking"; }));
    EXPECT_EQ(scene.Parts(), "write");
    EXPECT_TRUE(h.Logged("check: True"));
    EXPECT_TRUE(h.Logged("... (" + std::to_string(body.size()) + " bytes in all)"));
    for (const auto& line : h.LogLines()) EXPECT_LT(line.size(), engine::Log::MAX_BODY_BYTES + 200);
}

// A 2xx answer that does not name the stored review is a failure the form says, and nothing is
// stored: a user without its token, or a thank-you for a review nobody holds, would strand the
// parent on the waiting part for good.
TEST_F(ReviewAnswersTest, AnUnreadableAnswerToTheUploadIsAnErrorAndStoresNothing) {
    const std::string photoList = R"("photo":[{"id":7,"path":"feedback/a.png"}])";
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"binary", 201, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
        {"a web page", 201, "<html><body>Thanks!</body></html>"},
        {"nothing", 201, ""},
        {"wrong types", 201, R"({"user":["mum@example.com"],"token":{"t":1},"id":"seven",)" + photoList + "}"},
        {"no user or token", 201, R"({"id":7,)" + photoList + "}"},
        {"an empty token", 200, Stored("mum@example.com", "")},
        {"a user with a line break", 201, Stored("mum@example.com\nforged line")},
        {"no photo", 201, R"({"user":"mum@example.com","token":")" + TOKEN + R"(","photo":[]})"},
        {"a million values", 201, ManyValues(1000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        ScriptedFeedbackServer server;
        server.Set("/api/comment", {c.status, c.body});
        FeedbackScene scene(h, server.Base());
        Prefs::DeleteAll();
        scene.Form->Reload();
        scene.WriteAndSend("Nice", photo, "mum@example.com");
        ASSERT_TRUE(h.StepUntil([&] { return scene.Shown(INCORRECT); }));
        EXPECT_EQ(scene.TextAt(INCORRECT), UNREADABLE);
        EXPECT_TRUE(scene.Shown(EMAIL_CANVAS));
        EXPECT_EQ(scene.Parts(), "write");
        EXPECT_TRUE(h.Find(EMAIL_CANVAS + "/Card/Done")->GetComponent<engine::Button>()->Interactable);
        EXPECT_TRUE(h.Logged("Can't deserialize answer "));
        EXPECT_FALSE(Prefs::HasKey("user"));
        EXPECT_FALSE(Prefs::HasKey("token"));
        for (const auto& line : h.LogLines()) EXPECT_NE(line.rfind("forged line", 0), 0u) << line;
    }
}

// A server that already holds the review (its first answer was lost on the way) answers the
// same upload with it; whichever success status it uses, the form takes it as a first answer.
TEST_F(ReviewAnswersTest, AnUploadAnsweredWithTheStoredReviewIsTakenLikeAFirstAnswer) {
    for (const int status : {201, 200}) {
        SCOPED_TRACE(status);
        engine::Log::Clear();
        ScriptedFeedbackServer server;
        server.Set("/api/comment", {status, Stored()});
        FeedbackScene scene(h, server.Base());
        Prefs::DeleteAll();
        scene.Form->Reload();
        scene.WriteAndSend("Nice", photo, "mum@example.com");
        ASSERT_TRUE(h.StepUntil([&] { return scene.Parts() == "waiting"; }));
        EXPECT_FALSE(scene.Shown(EMAIL_CANVAS));
        EXPECT_EQ(Prefs::GetString("user"), "mum@example.com");
        EXPECT_EQ(Prefs::GetString("token"), TOKEN);
    }
}

}  // namespace
