/*
 * Checks the review form in the built menu against a scripted server: what a visit shows, what an
 * upload sends and stores, how failures read, where photos come from and how a hanging request is
 * left. A test sets the answers, builds a FeedbackScene, opens or fills in the form, then steps
 * the harness until the screen or the log shows the outcome. Preferences, log and photo services
 * are reached through static calls and outlast a scene, so loops over cases clear what would
 * disturb the next one. Stored values must be in place before Reload() reads them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "FeedbackFixture.h"
#include "app/feedback/FeedbackRecords.h"
#include "app/menu/StateMachine.h"
#include "engine/log/Log.h"
#include "engine/platform/Photos.h"
#include "engine/platform/Storage.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"

using engine::Prefs;

namespace {

const std::string TOKEN = "5ecret5ecret5ecret5ecret5ecret5ecret5ecret5ecret5ecret5ecret00ff";
const std::string EMAIL_CANVAS = "Menu/ReviewCanvas/EmailCanvas";
const std::string INCORRECT = EMAIL_CANVAS + "/Card/Incorrect";
const std::string DONE = EMAIL_CANVAS + "/Card/Done";

// The photos go in as raw JSON, so a caller can also pass "[]" or "null". The user is the same
// whatever address was uploaded, which lets a test tell the server's user from the typed one.
std::string Comment(const std::string& photos) {
    return R"({"description":"Great mats","token":")" + TOKEN + R"(","user":"mum@example.com",)"
           R"("updated_at":"2026-01-01","created_at":"2026-01-01","id":7,"photo":)" + photos + "}";
}

// Nothing the form wrote anywhere readable holds the token.
void ExpectTokenNowhere(const engine::testing::Harness& h) {
    // Looks in both places the log goes: the lines the harness holds and the file in the data
    // folder.
    for (const auto& line : h.LogLines()) EXPECT_EQ(line.find(TOKEN), std::string::npos) << line;
    std::ifstream file(h.DataDir() / "zavikom.log");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text.find(TOKEN), std::string::npos);
}

class ReviewControllerTest : public ::testing::Test {
protected:
    // Declared before the photo, which is written into its data folder; members are built in this
    // order.
    engine::testing::Harness h;
    ScriptedFeedbackServer server;
    std::filesystem::path photo = WritePicture(h.DataDir(), "mat.png", 640, 480);

    // The gallery service outlives the test that set it, so it is taken back before the next one.
    void TearDown() override { engine::GalleryPicker::SetService(nullptr); }
};

// The visit's outcomes: what the two requests answer and which part the screen then shows.
TEST_F(ReviewControllerTest, EachAnswerOfAVisitShowsItsPart) {
    // One visit: the stored user, the answers to the two requests, and what the screen and the log
    // must hold after them. An empty user means that no request may go out; an empty code is not
    // compared.
    struct Case {
        const char* what;
        std::string user;
        ScriptedFeedbackServer::Answer check, promo;
        std::string parts;
        std::string code;  // the promo code shown
        std::string logged;
    };
    // An Answer written {} is status 200 with an empty body and stands where that request is not
    // expected. Neither a failed nor an unreadable check ends the visit: the promo code is asked
    // for all the same, and without a usable one the form shows the waiting part.
    const Case cases[] = {
        {"no stored user", "", {}, {}, "write", "", "Yep"},
        {"check true", "mum@example.com", {200, R"({"check":true})"}, {}, "write", "", "check: True"},
        {"check true, as text", "mum@example.com", {200, R"({"check":"true"})"}, {}, "write", "", "check: True"},
        {"check false, promo failing", "mum@example.com", {200, R"({"check":false})"}, {500, "{}"}, "waiting", "",
         "error in request ["},
        {"check failing, promo failing", "mum@example.com", {503, ""}, {500, ""}, "waiting", "", "Try to get promo"},
        {"promo with a code", "mum@example.com", {200, R"({"check":false})"}, {200, R"({"promocode":"ZAV-MAMA-2026"})"},
         "promo", "ZAV-MAMA-2026", "promo: ZAV-MAMA-2026"},
        {"promo as a number", "mum@example.com", {200, R"({"check":0})"}, {200, R"({"promocode":12345})"}, "promo", "12345",
         "promo: 12345"},
        {"promo null", "mum@example.com", {200, R"({"check":false})"}, {200, R"({"promocode":null})"}, "waiting", "",
         "promo: "},
        {"promo absent", "mum@example.com", {200, R"({})"}, {200, R"({"other":1})"}, "waiting", "", "promo: "},
        {"promo too long to be a code", "mum@example.com", {200, R"({"check":false})"},
         {200, R"({"promocode":")" + std::string(100000, 'W') + R"("})"}, "waiting", "", "the promo code is not plain text"},
        {"promo with a line break", "mum@example.com", {200, R"({"check":false})"}, {200, R"({"promocode":"ZAV\nFORGED"})"},
         "waiting", "", "the promo code is not plain text"},
        {"promo unreadable", "mum@example.com", {200, R"({"check":false})"}, {200, "<html>busy</html>"}, "waiting", "",
         "Can't deserialize answer "},
        {"check unreadable", "mum@example.com", {200, "[1,2"}, {200, R"({"promocode":null})"}, "waiting", "",
         "Can't deserialize answer "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise a line from the case before could satisfy Logged() for this one.
        engine::Log::Clear();
        // A server for each case, so that Requests() holds this case's requests alone.
        ScriptedFeedbackServer one;
        one.Set("/api/comment/email", c.check);
        one.Set("/api/comment/promocode", c.promo);
        FeedbackScene scene(h, one.Base());
        Prefs::SetString("user", c.user);
        Prefs::SetString("token", c.user.empty() ? "" : TOKEN);
        scene.Form->Reload();
        // The screen is there at once, saying that it asks while it does.
        EXPECT_TRUE(scene.Shown("Menu/ReviewCanvas"));
        // There is no step between Reload() and this check: with a stored user the form says
        // straight away that it asks, and without one it goes to the writing part directly.
        EXPECT_EQ(scene.Parts(), c.user.empty() ? "write" : "asking");
        ASSERT_TRUE(h.StepUntil([&] { return scene.Parts() != "asking"; }));
        EXPECT_EQ(scene.Parts(), c.parts);
        if (!c.code.empty()) {
            EXPECT_EQ(scene.TextAt("Menu/ReviewCanvas/Body/PromoPart/Words/CodeBox/Promocode"), c.code);
        }
        EXPECT_TRUE(h.Logged(c.logged)) << c.logged;
        const auto requests = one.Requests();
        if (c.user.empty()) {
            EXPECT_TRUE(requests.empty());
            continue;
        }
        ASSERT_GE(requests.size(), 1u);
        EXPECT_EQ(requests[0].Path, "/api/comment/email");
        EXPECT_EQ(requests[0].Query, "email=" + c.user);
        EXPECT_EQ(requests[0].Accept, "application/json");
        if (c.parts == "write") {
            EXPECT_EQ(requests.size(), 1u) << "one who may write is not asked about a promo code";
        } else {
            // The check goes out first and the promo request second: one request when the parent
            // may write, two otherwise.
            ASSERT_EQ(requests.size(), 2u);
            EXPECT_EQ(requests[1].Path, "/api/comment/promocode");
            EXPECT_EQ(requests[1].Query, "token=" + TOKEN);
            EXPECT_EQ(requests[1].Accept, "application/json");
        }
        ExpectTokenNowhere(h);
    }
}

TEST_F(ReviewControllerTest, AFailedPromoRequestIsLoggedWithItsTokenMasked) {
    server.Set("/api/comment/email", {200, R"({"check":false})"});
    server.Set("/api/comment/promocode", {500, "{}"});
    FeedbackScene scene(h, server.Base());
    Prefs::SetString("user", "mum@example.com");
    Prefs::SetString("token", TOKEN);
    scene.Form->Reload();
    // The address is logged whole but for the token's value, so the mask must follow "token="
    // directly.
    ASSERT_TRUE(scene.WaitForLog("error in request [" + server.Base() + "/api/comment/promocode?token=****, "));
    ExpectTokenNowhere(h);
}

TEST_F(ReviewControllerTest, ASuccessfulUploadStoresTheUserAndTokenAndShowsTheWaitingPart) {
    server.Set("/api/comment", {201, Comment(R"([{"id":3,"path":"feedback/abc.png"}])")});
    FeedbackScene scene(h, server.Base());
    scene.Form->Reload();
    // The address typed differs from the user in the answer, so the checks below show that the
    // server's user is the one stored.
    scene.WriteAndSend("Отличные коврики! Great mats.", photo, "мама@почта.рф");
    ASSERT_TRUE(h.StepUntil([&] { return scene.Parts() == "waiting"; }));
    EXPECT_TRUE(h.Logged("Form upload complete!"));
    EXPECT_FALSE(scene.Shown(EMAIL_CANVAS));
    EXPECT_EQ(Prefs::GetString("user"), "mum@example.com");
    EXPECT_EQ(Prefs::GetString("token"), TOKEN);
    EXPECT_TRUE(h.Logged("description: Great mats, id: 7, photo: feedback/abc.png, token: ****"));
    ExpectTokenNowhere(h);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& upload = requests[0];
    EXPECT_EQ(upload.Method, "POST");
    EXPECT_EQ(upload.Accept, "application/json");
    EXPECT_EQ(upload.Fields.at("email"), "мама@почта.рф");
    EXPECT_EQ(upload.Fields.at("description"), "Отличные коврики! Great mats.");
    // The name is the form's own, not that of the picked file, mat.png.
    EXPECT_EQ(upload.PhotoName, "screenshot.png");
    EXPECT_EQ(upload.PhotoType, "image/png");
    // The photo goes as the form holds it: a PNG no larger than 512 a side.
    std::string error;
    auto sent = engine::Texture::Decode(reinterpret_cast<const std::uint8_t*>(upload.Photo.data()), upload.Photo.size(), error);
    ASSERT_NE(sent, nullptr) << error;
    // The picture was 640x480; its longer side comes down to 512, a factor of 0.8, and 480 x 0.8 =
    // 384 keeps the shape.
    EXPECT_EQ(sent->Width(), 512);
    EXPECT_EQ(sent->Height(), 384);

    // The preference store, which now holds a credential, is its owner's alone.
    struct stat info {};
    ASSERT_EQ(::stat(engine::Storage::PreferencesFile().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ReviewControllerTest, AnUploadAnswerWithoutAPhotoStoresNothingSoTheNextVisitCanWrite) {
    for (const char* photos : {"[]", "null"}) {
        SCOPED_TRACE(photos);
        engine::Log::Clear();
        ScriptedFeedbackServer one;
        // The status is 201 and the answer has both a user and a token, yet without a photo it
        // counts as unreadable. Storing them anyway would turn the next visit into a question
        // about that review.
        one.Set("/api/comment", {201, Comment(photos)});
        FeedbackScene scene(h, one.Base());
        scene.Form->Reload();
        scene.WriteAndSend("Nice", photo, "mum@example.com");
        ASSERT_TRUE(scene.WaitForLog("Can't deserialize answer "));
        EXPECT_FALSE(Prefs::HasKey("user"));
        EXPECT_FALSE(Prefs::HasKey("token"));
        // The same form visited again: with no user stored it offers writing at once.
        scene.Form->Reload();
        EXPECT_EQ(scene.Parts(), "write");
        EXPECT_TRUE(h.Logged("Yep"));
    }
}

// Each way an upload can fail says what happened, in the form's language, where the address's
// message shows; the panel stays open so that it can be sent again.
TEST_F(ReviewControllerTest, AFailureKeepsTheEmailPanelOpenAndSaysWhatWentWrong) {
    const std::string EXISTS = "Address already exists.", REFUSED = "The address or the photo was not accepted.",
                      TOO_BIG = "The photo is too big.", UNAVAILABLE = "The server is not available now. Please try later.";
    // A language and a status with the two texts they must lead to: the message and the Done
    // button's label. Language 10 gives the English texts here, 30 the Russian ones.
    struct Case {
        const char* what;
        int language;
        int status;  // 0: nothing listens
        std::string message, done;
    };
    const Case cases[] = {
        {"the address wrote before", 10, 409, EXISTS, "COMPLETED"},
        {"the address wrote before, Russian", 30, 409, "Адрес уже существует.", "ГОТОВО"},
        {"a field refused", 10, 422, REFUSED, "COMPLETED"},
        {"a field refused, Russian", 30, 422, "Адрес или фото не приняты.", "ГОТОВО"},
        {"the photo's type refused", 10, 415, REFUSED, "COMPLETED"},
        {"not a form", 10, 400, REFUSED, "COMPLETED"},
        {"the photo too big", 10, 413, TOO_BIG, "COMPLETED"},
        {"the photo too big, Russian", 30, 413, "Фото слишком большое.", "ГОТОВО"},
        {"no such service", 10, 404, UNAVAILABLE, "COMPLETED"},
        {"the server broken", 10, 500, UNAVAILABLE, "COMPLETED"},
        {"the server busy, Russian", 30, 503, "Сервер сейчас недоступен. Попробуйте позже.", "ГОТОВО"},
        {"no server", 10, 0, "No connection. Please try again.", "COMPLETED"},
        {"no server, Russian", 30, 0, "Нет соединения. Попробуйте ещё раз.", "ГОТОВО"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        std::string base;
        // Held by pointer so that the cases without a server can close it; its address is copied
        // out first.
        auto one = std::make_unique<ScriptedFeedbackServer>();
        one->Set("/api/comment", {c.status, R"({"message":"refused"})"});
        base = one->Base();
        // A port that was just listening and is now closed: the connection is refused.
        if (c.status == 0) one.reset();
        FeedbackScene scene(h, base, c.language);
        scene.Form->Reload();
        scene.WriteAndSend("Nice", photo, "mum@example.com");
        ASSERT_TRUE(h.StepUntil([&] { return scene.Shown(INCORRECT); }));
        EXPECT_TRUE(scene.Shown(EMAIL_CANVAS));
        EXPECT_EQ(scene.TextAt(INCORRECT), c.message);
        EXPECT_EQ(scene.TextAt(DONE), c.done);
        // Both buttons must work again after the failure, or the parent could neither retry nor
        // close the panel.
        EXPECT_TRUE(h.Find(DONE)->GetComponent<engine::Button>()->Interactable);
        EXPECT_TRUE(h.Find(EMAIL_CANVAS + "/Card/CloseEmail")->GetComponent<engine::Button>()->Interactable);
        // A user stored after a failed upload would make the next visit ask about a review instead
        // of offering to write one.
        EXPECT_FALSE(Prefs::HasKey("user"));
        EXPECT_FALSE(Prefs::HasKey("token"));
        // Done again with a bad address shows the line with the text it holds.
        h.Find(EMAIL_CANVAS + "/Card/Email")->GetComponent<engine::InputField>()->SetText("not an address");
        h.Press(DONE);
        EXPECT_TRUE(scene.Shown(INCORRECT));
        // Not "Invalid address.": after a failed upload the line keeps the upload's message.
        EXPECT_EQ(scene.TextAt(INCORRECT), c.message);
    }
}

// What goes to the server is the address alone: the spaces around it and the words a parent
// wrote around it stay behind, and the field shows what went.
TEST_F(ReviewControllerTest, TheAddressIsSentWithoutTheSpacesAndWordsAroundIt) {
    struct Case {
        std::string typed, sent;
    };
    // The fourth address loses the full stop that ends the sentence, and the last one has no-break
    // spaces around it, which are dropped like ordinary ones.
    const Case cases[] = {
        {"mum@mail.ru", "mum@mail.ru"},
        {"  mum@mail.ru\t ", "mum@mail.ru"},
        {"mail me at mum@mail.ru please", "mum@mail.ru"},
        {"e-mail: мама@почта.рф.", "мама@почта.рф"},
        {"\u00a0mum.smith+mats@mail.example.co.uk\u00a0", "mum.smith+mats@mail.example.co.uk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        engine::Log::Clear();
        ScriptedFeedbackServer one;
        one.Set("/api/comment", {201, Comment(R"([{"id":3,"path":"feedback/abc.png"}])")});
        FeedbackScene scene(h, one.Base());
        // The case before stored a user and a token; with them Reload() would ask about that
        // review instead of opening the writing part.
        Prefs::DeleteAll();
        scene.Form->Reload();
        scene.WriteAndSend("Nice", photo, c.typed);
        ASSERT_TRUE(scene.WaitForLog("Form upload complete!"));
        const auto requests = one.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Fields.at("email"), c.sent);
        EXPECT_EQ(h.Find(EMAIL_CANVAS + "/Card/Email")->GetComponent<engine::InputField>()->GetText(), c.sent);
    }
}

TEST_F(ReviewControllerTest, SendWithoutAPhotoOrWithoutWordsShowsTheErrorPanelAndSendsNothing) {
    FeedbackScene scene(h, server.Base());
    scene.Form->Reload();
    // The same field serves both halves of the test: first words without a photo, then a photo
    // without words.
    auto* text = h.Find("Menu/ReviewCanvas/Body/WritePart/Words/InputText")->GetComponent<engine::InputField>();
    text->SetText("Words but no photo");
    h.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/Send");
    EXPECT_TRUE(scene.Shown("Menu/ReviewCanvas/ErrorCanvas"));
    EXPECT_FALSE(scene.Shown(EMAIL_CANVAS));
    h.Press("Menu/ReviewCanvas/ErrorCanvas/Card/CloseError");
    EXPECT_FALSE(scene.Shown("Menu/ReviewCanvas/ErrorCanvas"));

    ASSERT_TRUE(scene.AttachPhoto(photo));
    // Emptied once the photo is attached, so that the words alone are missing.
    text->SetText("");
    h.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/Send");
    EXPECT_TRUE(scene.Shown("Menu/ReviewCanvas/ErrorCanvas"));
    EXPECT_FALSE(scene.Shown(EMAIL_CANVAS));
    // Steps in which a request, had one been started, could reach the server before the list is
    // checked.
    h.Step(10);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ReviewControllerTest, TheAddressIsSearchedForWithLettersOfAnyAlphabet) {
    struct Case {
        std::string text;
        bool passes;
    };
    const Case cases[] = {
        {"mum@example.com", true},
        {"mum.smith+mats@mail.example.co.uk", true},
        {"мама@почта.рф", true},                 // Cyrillic word characters
        {"Наталья.Иванова@яндекс.рф", true},
        {"write to mum@example.com please", true},  // found anywhere in the text
        {"mum@example", false},                  // no dot after the at sign
        {"mum@.com", false},
        {"@example.com", false},
        {"mum example.com", false},
        {"", false},
        {"мама@почта", false},
        {"a@b.c", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ReviewController::MatchesEmail(c.text), c.passes) << c.text;
}

TEST_F(ReviewControllerTest, DoneChecksTheAddressBeforeSending) {
    FeedbackScene scene(h, server.Base());
    scene.Form->Reload();
    // No dot follows the at sign, so Done stops at the address check and no request goes out.
    scene.WriteAndSend("Nice", photo, "mum@example");
    EXPECT_TRUE(scene.Shown(INCORRECT));
    EXPECT_EQ(scene.TextAt(INCORRECT), "Invalid address.");
    EXPECT_EQ(scene.TextAt(DONE), "COMPLETED");
    h.Step(10);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ReviewControllerTest, APickedFileThatIsNotAPictureOrTooLargeIsRefusedAndTheEarlierPhotoStays) {
    FeedbackScene scene(h, server.Base());
    scene.Form->Reload();
    ASSERT_TRUE(scene.AttachPhoto(photo));
    // Kept to compare with after each refusal: the form must still hold this very texture.
    const auto first = scene.Form->TestTexture;

    const auto text = h.DataDir() / "notes.png";
    std::ofstream(text) << "not a picture at all";
    const auto huge = h.DataDir() / "huge.png";
    {
        // Sparse: the size is what the form checks before it reads anything.
        std::ofstream out(huge, std::ios::binary);
        // Seeking to the limit + 10 and writing one byte makes the file 11 bytes larger than the
        // limit.
        out.seekp(std::streamoff(ReviewController::MAX_PHOTO_FILE_BYTES) + 10);
        out.put('\0');
    }
    // A picture wider than any the app decodes, in a small file.
    const auto wide = WritePicture(h.DataDir(), "wide.png", engine::Texture::MAX_DECODE_SIDE + 1, 2);
    // Text under a picture's name, too many bytes, too many pixels a side, and no file at all:
    // each is refused with a log line that names the file.
    for (const auto& bad : {text, huge, wide, h.DataDir() / "missing.png"}) {
        SCOPED_TRACE(bad.string());
        const auto before = engine::Log::LineCount();
        EXPECT_FALSE(scene.AttachPhoto(bad));
        EXPECT_TRUE(engine::Log::Contains("Couldn't load texture from " + bad.string(), before));
        EXPECT_EQ(scene.Form->TestTexture, first);
        EXPECT_TRUE(scene.Form->IsImageSet());
    }

    // A cancelled pick keeps it too.
    engine::GalleryPicker::SetService(std::make_unique<engine::FixedFileGallery>(""));
    h.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/AddPhoto");
    h.Press("Menu/ReviewCanvas/ChooseMode/Card/FromGallery");
    ASSERT_TRUE(scene.WaitForLog("Image path: "));
    h.Step(3);
    EXPECT_EQ(scene.Form->TestTexture, first);
    EXPECT_TRUE(h.Logged("Gallery Permission result: Granted"));
}

TEST_F(ReviewControllerTest, APhotoSourceThatIsNotThereSaysSoAndDoesNothingElse) {
    // No window: the desktop's chooser is not shown, and no camera library or device is asked.
    FeedbackScene scene(h, server.Base());
    scene.Form->Reload();
    h.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/AddPhoto");
    h.Press("Menu/ReviewCanvas/ChooseMode/Card/FromGallery");
    EXPECT_TRUE(h.Logged("Gallery Permission result: NotAvailable"));
    EXPECT_TRUE(h.Logged("Gallery: a run without a window shows no file chooser"));
    EXPECT_FALSE(engine::GalleryPicker::IsBusy());

    // Says that there is no camera and gives the reason, which must turn up in the log; Capture()
    // fails the test if the form goes on in spite of that.
    struct NoCamera : engine::CameraService {
        engine::PhotoPermission Permission(std::string& why) override {
            why = "no camera (/dev/video0 does not exist)";
            return engine::PhotoPermission::NotAvailable;
        }
        std::string Capture(int, std::string&) override {
            ADD_FAILURE() << "a camera that is not there is never asked for a picture";
            return "";
        }
    };
    engine::CameraCapture::SetService(std::make_unique<NoCamera>());
    h.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/AddPhoto");
    h.Press("Menu/ReviewCanvas/ChooseMode/Card/FromCamera");
    EXPECT_TRUE(h.Logged("Try to get picture from camera"));
    EXPECT_TRUE(h.Logged("Camera Permission result: NotAvailable"));
    EXPECT_TRUE(h.Logged("Camera: no camera (/dev/video0 does not exist)"));
    h.Step(3);
    EXPECT_FALSE(scene.Form->IsImageSet());
    // TearDown resets the gallery alone, so a test that sets a camera service has to take it back
    // itself.
    engine::CameraCapture::SetService(nullptr);
}

TEST_F(ReviewControllerTest, ACameraPhotoIsAttachedLikeAPickedOne) {
    // Both sides are under 512, so the picture is not scaled and the width checked below is the
    // file's own.
    const auto shot = WritePicture(h.DataDir(), "shot.jpg", 300, 200, true);
    engine::CameraCapture::SetService(std::make_unique<engine::FixedFileCamera>(shot.string()));
    FeedbackScene scene(h, server.Base());
    scene.Form->Reload();
    h.Press("Menu/ReviewCanvas/Body/WritePart/PhotoSide/AddPhoto");
    h.Press("Menu/ReviewCanvas/ChooseMode/Card/FromCamera");
    EXPECT_FALSE(scene.Shown("Menu/ReviewCanvas/ChooseMode"));
    // The picture may come in a later step, so it is waited for and not checked at once.
    ASSERT_TRUE(h.StepUntil([&] { return scene.Form->IsImageSet(); }));
    EXPECT_TRUE(h.Logged("Camera Permission result: Granted"));
    EXPECT_EQ(scene.Form->TestTexture->Width(), 300);
    EXPECT_TRUE(scene.Shown("Menu/ReviewCanvas/Body/WritePart/PhotoSide/Frame/Image"));
    engine::CameraCapture::SetService(nullptr);
}

TEST_F(ReviewControllerTest, TheAnswersAreReadAsTolerantlyAsTheContent) {
    using namespace Kerrow;
    // Numbers and text stand in for each other: "12" becomes the id 12, and 123 the token "123".
    // An unknown field is passed over, and a missing description stays without a value.
    const auto comment = ParseAnswerText<CommentResponse>(
        R"({"id":"12","token":123,"user":"u","photo":[{"id":1,"path":"p.png"}],"extra":{"a":1}})");
    EXPECT_EQ(comment.id, 12);
    EXPECT_EQ(comment.token, "123");
    EXPECT_FALSE(comment.description.has_value());
    EXPECT_EQ(comment.photo->at(0).path, "p.png");
    EXPECT_EQ(ParseAnswerText<Promocode>(R"({"promocode":42})").promocode, "42");
    EXPECT_FALSE(ParseAnswerText<Promocode>(R"({})").promocode.has_value());
    // 1 counts as true and a missing check as false, but a text that is neither, such as "maybe",
    // throws.
    EXPECT_TRUE(ParseAnswerText<Answer>(R"({"check":1})").check);
    EXPECT_FALSE(ParseAnswerText<Answer>(R"({})").check);
    // Where the tolerance ends: no text, null, a list in place of the object, fields of the wrong
    // kind and an object cut off all throw.
    for (const char* bad : {"", "null", "[]", R"({"id":{}})", R"({"photo":5})", "{"})
        EXPECT_ANY_THROW(ParseAnswerText<CommentResponse>(bad)) << bad;
    EXPECT_ANY_THROW(ParseAnswerText<Answer>(R"({"check":"maybe"})"));
}

}  // namespace

namespace {

// A later visit to a server that takes the request and never answers: the screen is there at
// once with Home and Back, either leads away while the request hangs, and the answer that
// comes after does not bring the form back over the other screen.
TEST(ReviewControllerLeave, WhileTheServerStallsHomeAndBackLeadAwayAndALateAnswerStaysAway) {
    // The last field is the screen the button must lead to, checked both right after the press and
    // after the late answer.
    struct Case {
        const char* what;
        bool checkStalls;  // else the promo request does
        const char* button;
        const char* lands;
    };
    const Case cases[] = {
        {"the check stalls, Home", true, "Home", "Menu/GameCanvas"},
        {"the check stalls, Back", true, "Back", "Menu/ChooseModeCanvas"},
        {"the promo request stalls, Home", false, "Home", "Menu/GameCanvas"},
        {"the promo request stalls, Back", false, "Back", "Menu/ChooseModeCanvas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case, since the case before ended with the form open and a user
        // stored.
        engine::testing::Harness h;
        ScriptedFeedbackServer server;
        server.Set("/api/comment/email", {200, R"({"check":false})", 0, c.checkStalls});
        // Exactly one of the two answers stalls. When it is this one, the check is answered at
        // once with false, so the form goes on to the promo request.
        server.Set("/api/comment/promocode", {200, R"({"promocode":"ZAV-LATE-2026"})", 0, !c.checkStalls});
        FeedbackScene scene(h, server.Base());
        Prefs::SetString("user", "mum@example.com");
        Prefs::SetString("token", TOKEN);
        // Opened through the state machine and not by Reload() alone, so that Home and Back have a
        // state to leave.
        StateMachineController::Instance->SwitchToReview();
        h.Step();
        EXPECT_TRUE(scene.Shown("Menu/ReviewCanvas"));
        EXPECT_EQ(scene.Parts(), "asking");
        EXPECT_EQ(scene.TextAt("Menu/ReviewCanvas/Body/AskingPart/Words/Heading"), "Looking for your review...");
        // The stalled request has reached the server, which holds it.
        const std::size_t asked = c.checkStalls ? 1 : 2;
        // One request when the check is held; two when the check has been answered and the promo
        // request is held.
        ASSERT_TRUE(h.StepUntil([&] { return server.Requests().size() == asked; }));
        h.Step(5);
        EXPECT_EQ(scene.Parts(), "asking");
        for (const char* button : {"Home", "Back"}) {
            EXPECT_TRUE(scene.Shown(std::string("Menu/ReviewCanvas/") + button));
            EXPECT_TRUE(h.Find(std::string("Menu/ReviewCanvas/") + button)->GetComponentInChildren<engine::Button>()->Interactable);
        }

        ASSERT_TRUE(h.Press(std::string("Menu/ReviewCanvas/") + c.button));
        h.Step();
        EXPECT_FALSE(scene.Shown("Menu/ReviewCanvas"));
        EXPECT_TRUE(scene.Shown(c.lands));

        // The server answers at last; long enough after for an answer on loopback to arrive,
        // had the request still been waiting, the form is still away.
        server.Release();
        ASSERT_TRUE(h.StepUntil([&] { return server.Answered() == static_cast<int>(asked); }));
        // The condition is never true, so this steps for the full 0.3 s.
        h.StepUntil([] { return false; }, 0.3);
        EXPECT_FALSE(scene.Shown("Menu/ReviewCanvas"));
        EXPECT_TRUE(scene.Shown(c.lands));
        // The late answer must leave no trace in the log either, which shows that the form did not
        // act on it.
        EXPECT_FALSE(h.Logged(c.checkStalls ? "check: False" : "promo: ZAV-LATE-2026"));

        // Coming back asks again and shows what the server says now.
        StateMachineController::Instance->SwitchToReview();
        EXPECT_TRUE(scene.Shown("Menu/ReviewCanvas"));
        // The server stays released, so neither request stalls this time, and the check's false
        // leads on to the code.
        ASSERT_TRUE(h.StepUntil([&] { return scene.Parts() == "promo"; }));
        EXPECT_EQ(scene.TextAt("Menu/ReviewCanvas/Body/PromoPart/Words/CodeBox/Promocode"), "ZAV-LATE-2026");
    }
}

}  // namespace
