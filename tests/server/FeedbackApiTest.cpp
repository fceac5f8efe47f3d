/*
 * Runs the feedback routes on a real ContentServer with a FeedbackStore in a temporary folder, and
 * checks the HTTP answers against what the store and its photo folder then hold. The helpers at
 * the top build pictures: real ones through engine::Texture, and JPEG and PNG files put together
 * piece by piece, whose headers can claim a size their data does not have. The fixture makes the
 * store, then the server, adds the routes and starts it; it stops the server before it closes the
 * store. The UTF-8, picture and address checks are also called directly.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>

#include <zlib.h>

#include "engine/gfx/Texture.h"
#include "server/ContentServer.h"
#include "server/FeedbackApi.h"
#include "support/RawHttp.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Picture(int width, int height, bool jpeg = false) {
    engine::Texture t(width, height);
    t.Fill({0.9f, 0.5f, 0.2f, 1});
    const auto bytes = jpeg ? t.EncodeToJPG() : t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// Each item is name, content, file name and type. The file name stays `screenshot.png` for a JPEG
// too, so it is no guide to what the bytes are.
httplib::MultipartFormDataItems Form(const std::string& email, const std::string& description, const std::string& photo,
                                     const std::string& type = "image/png") {
    return {{"email", email, "", ""}, {"description", description, "", ""}, {"photo", photo, "screenshot.png", type}};
}

// A JPEG marker segment: the marker, its length and its data.
std::string Segment(unsigned char marker, const std::string& data) {
    // The length counts its own two bytes but not the marker, high byte first. It has 16 bits, so
    // the data may have at most 65533 bytes.
    const std::size_t length = data.size() + 2;
    return std::string{'\xFF', char(marker), char(length >> 8), char(length & 255)} + data;
}

// A frame header (SOFn) of a one-component picture, and a scan header for it.
std::string Frame(unsigned char marker, int width, int height) {
    // The height comes before the width. The whole header, marker included, has 2 + 2 + 9 = 13
    // bytes.
    return Segment(marker, {8, char(height >> 8), char(height & 255), char(width >> 8), char(width & 255), 1, 1, 0x11, 0});
}
// The 64 filler bytes hold no 0xFF, so nothing in them looks like a marker before the end marker
// FF D9.
const std::string SCAN = Segment(0xDA, {1, 1, 0, 0, 63, 0}) + std::string(64, '\x55') + "\xFF\xD9";
const std::string SOI = "\xFF\xD8";

// A PNG chunk: length, type, data, CRC.
std::string Chunk(const std::string& type, const std::string& data) {
    auto be = [](std::uint32_t n) { return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)}; };
    const std::string body = type + data;
    // The CRC covers the type and the data but not the length, which is why those two are joined
    // first.
    return be(std::uint32_t(data.size())) + body + be(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}
std::string Ihdr(std::uint32_t width, std::uint32_t height) {
    auto be = [](std::uint32_t n) { return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)}; };
    return Chunk("IHDR", be(width) + be(height) + std::string{8, 0, 0, 0, 0});
}
// A grey PNG whose IDAT holds `rows` rows of `width` pixels.
std::string GreyPng(const std::string& headerChunks, std::uint32_t width, std::uint32_t rows) {
    // A PNG row is one filter byte and then its pixels, so 16 rows of 16 take 16 * 17 = 272 bytes.
    // `rows` is independent of the height in the header, which lets a case hold 8 rows where the
    // header says 16.
    const std::string idat = rawhttp::Compress(std::string(std::size_t(rows) * (width + 1), '\0'), false);
    // The caller passes the IHDR itself, so it can also be doubled, or come after another chunk.
    return "\x89PNG\r\n\x1a\n" + headerChunks + Chunk("IDAT", idat) + Chunk("IEND", "");
}

// The development server with the feedback API on a store in a fresh folder.
class FeedbackApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("zavikom-feedback-" + std::to_string(std::random_device()()));
        fs::create_directories(_root / "content");
        Db = _root / "reviews.sqlite3";
        Store = std::make_unique<server::FeedbackStore>(Db);
        Server = std::make_unique<server::ContentServer>(_root / "content", [](std::string_view) {});
        // The routes work on this store, so it must be there as long as requests come in; they are
        // added before Start.
        server::AddFeedbackRoutes(*Server, *Store);
        Client = std::make_unique<httplib::Client>("127.0.0.1", Server->Start("127.0.0.1", 0));
    }
    void TearDown() override {
        // Order matters: with the server stopped no request can reach the store, and the store is
        // closed before its database file is deleted.
        Server->Stop();
        Store.reset();
        fs::remove_all(_root);
    }

    httplib::Result Upload(const httplib::MultipartFormDataItems& form) { return Client->Post("/api/comment", form); }
    // Counts whatever lies in the folder, so a file left behind by a refused upload shows up too.
    std::size_t Photos() const { return std::distance(fs::directory_iterator(Store->PhotoDir()), fs::directory_iterator()); }

    fs::path _root, Db;
    std::unique_ptr<server::FeedbackStore> Store;
    std::unique_ptr<server::ContentServer> Server;
    std::unique_ptr<httplib::Client> Client;
};

TEST_F(FeedbackApiTest, AnUploadIsStoredWithItsPhotoAndAnswersWithAFreshToken) {
    const auto first = Upload(Form("мама@почта.рф", "Отличные коврики!", Picture(64, 48)));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 201) << first->body;
    const auto answer = json::parse(first->body);
    EXPECT_EQ(answer["user"], "мама@почта.рф");
    EXPECT_EQ(answer["description"], "Отличные коврики!");
    const std::string token = answer["token"];
    EXPECT_EQ(token.size(), 64u);
    ASSERT_EQ(answer["photo"].size(), 1u);
    const std::string path = answer["photo"][0]["path"];
    // Named by the server, never by the client's "screenshot.png".
    EXPECT_EQ(path.find("screenshot"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(Store->PhotoDir() / fs::path(path).filename()));
    EXPECT_EQ(Photos(), 1u);

    const auto second = Upload(Form("papa@example.com", "Nice", Picture(10, 10, true), "image/jpeg"));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->status, 201) << second->body;
    EXPECT_NE(json::parse(second->body)["token"], token);

    // Durable: a store opened again on the file has both.
    Store.reset();
    // The first store is closed by now, so what this one finds can only come from the file.
    server::FeedbackStore again(Db);
    EXPECT_TRUE(again.ByToken(token).has_value());
    EXPECT_EQ(again.ById(answer["id"].get<long long>())->Email, "мама@почта.рф");
    struct stat info {};
    ASSERT_EQ(::stat(Db.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FeedbackApiTest, BadUploadsAreRefusedWith4xxAndStoreNothing) {
    const std::string png = Picture(32, 32);
    std::string truncated = png.substr(0, png.size() / 2);
    std::string huge = Picture(5000, 10);
    // Not a picture at all, yet the expected answer is 413 and not 422: the size is refused before
    // the photo is judged.
    std::string oversized(server::FeedbackStore::MAX_UPLOAD_BYTES + 1024, 'x');
    struct Case {
        const char* what;
        httplib::MultipartFormDataItems form;
        int status;
    };
    // The status tells the kinds apart: 422 for fields and pictures, 415 for the photo's declared
    // type and 413 for the size of the body. The picture 5000 wide is over the limit of 4096 a
    // side.
    const Case cases[] = {
        {"no photo", {{"email", "a@b.cd", "", ""}, {"description", "x", "", ""}}, 422},
        {"no address", {{"description", "x", "", ""}, {"photo", png, "p.png", "image/png"}}, 422},
        {"two addresses", {{"email", "a@b.cd", "", ""}, {"email", "c@d.ef", "", ""}, {"description", "x", "", ""},
                           {"photo", png, "p.png", "image/png"}}, 422},
        {"not an address", Form("nobody", "x", png), 422},
        {"empty review", Form("a@b.cd", "", png), 422},
        {"review too long", Form("a@b.cd", std::string(server::FeedbackStore::MAX_DESCRIPTION_BYTES + 1, 'a'), png), 422},
        {"broken UTF-8", Form("a@b.cd", "bad \xC3(", png), 422},
        {"text as photo", Form("a@b.cd", "x", "just words"), 422},
        {"photo of another type", Form("a@b.cd", "x", png, "image/gif"), 415},
        {"half a picture", Form("a@b.cd", "x", truncated), 422},
        {"a picture too wide", Form("a@b.cd", "x", huge), 422},
        {"a body too large", Form("a@b.cd", "x", oversized), 413},
    };
    for (const auto& c : cases) {
        const auto res = Upload(c.form);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    }
    // Not multipart at all.
    const auto plain = Client->Post("/api/comment", "email=a@b.cd", "application/x-www-form-urlencoded");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 400);
    EXPECT_EQ(Photos(), 0u);
    // A fresh store gives its first review the id 1, as the Reject(1) in the next test relies on,
    // so nothing there means no review was written. MayWrite shows that the address was not used
    // up either.
    EXPECT_FALSE(Store->ById(1).has_value());
    EXPECT_TRUE(Store->MayWrite("a@b.cd"));
}

TEST_F(FeedbackApiTest, AnAddressWritesOnceUntilItsReviewIsRejected) {
    // Stored with capitals, sent below without them: the address counts as one whatever its case.
    ASSERT_EQ(Upload(Form("Mum@Example.com", "first", Picture(8, 8)))->status, 201);
    const auto again = Upload(Form("mum@example.com", "second", Picture(8, 8)));
    EXPECT_EQ(again->status, 409);
    EXPECT_EQ(json::parse(again->body)["message"], "Address already exists.");
    EXPECT_EQ(Photos(), 1u);

    // `check` is true when the address may still write. The address is encoded because it goes
    // into a query string.
    auto check = [&](const std::string& email) {
        const auto res = Client->Get("/api/comment/email?email=" + httplib::detail::encode_query_param(email));
        EXPECT_EQ(res->status, 200);
        return json::parse(res->body)["check"].get<bool>();
    };
    EXPECT_FALSE(check("mum@example.com"));
    EXPECT_TRUE(check("someone@else.org"));
    EXPECT_EQ(Client->Get("/api/comment/email")->status, 400);

    std::string error;
    // Rejecting frees the address: the check turns true and the third upload is taken.
    ASSERT_TRUE(Store->Reject(1, error)) << error;
    EXPECT_TRUE(check("mum@example.com"));
    EXPECT_EQ(Upload(Form("mum@example.com", "third", Picture(8, 8)))->status, 201);
}

TEST_F(FeedbackApiTest, ThePromoCodeComesOnceTheReviewIsApprovedByTheCommand) {
    const auto upload = Upload(Form("a@b.cd", "x", Picture(8, 8)));
    ASSERT_EQ(upload->status, 201);
    const auto answer = json::parse(upload->body);
    const std::string token = answer["token"];
    auto promo = [&](const std::string& t) { return Client->Get("/api/comment/promocode?token=" + t); };
    ASSERT_EQ(promo(token)->status, 200);
    // A known token answers 200 with a null code while the review waits; an unknown one answers
    // 404.
    EXPECT_TRUE(json::parse(promo(token)->body)["promocode"].is_null());
    // The last one, a real token with one character more, shows that the whole token has to match.
    for (const std::string& bad : {std::string(""), std::string(64, '0'), std::string("' OR 1=1 --"), token + "0"})
        EXPECT_EQ(promo(httplib::detail::encode_query_param(bad))->status, 404) << bad;

    // The server's own command, on the file the running server uses.
    const std::string command = std::string(ZAVIKOM_BINARY_DIR) + "/bin/zavikom-content-server approve " +
                                std::to_string(answer["id"].get<long long>()) + " --db " + Db.string();
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::array<char, 256> line{};
    // fgets gives null when the command prints nothing; the text then stays empty and the check
    // for the code fails.
    const std::string printed = std::fgets(line.data(), line.size(), out) ? line.data() : "";
    // pclose waits for the command, so the approval is finished before the token is asked for
    // again.
    const int status = ::pclose(out);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
    const auto res = promo(token);
    ASSERT_EQ(res->status, 200);
    const std::string code = json::parse(res->body)["promocode"];
    EXPECT_EQ(code.rfind("ZAV-", 0), 0u) << code;
    EXPECT_NE(printed.find(code), std::string::npos) << printed;
    // Approving again keeps the code.
    std::string again, error;
    ASSERT_TRUE(Store->Approve(answer["id"], again, error));
    EXPECT_EQ(again, code);
    EXPECT_FALSE(Store->Approve(999, again, error));
}

TEST_F(FeedbackApiTest, APictureIsCheckedAtTheSizeItsDecoderTakes) {
    const std::string jpeg = Picture(40, 30, true);
    // The first bytes that look like a 16 x 16 frame sit where libjpeg reads a comment: after a
    // restart marker (which has no length) and inside a comment of 65,533 bytes. libjpeg skips
    // both and decodes the 16000 x 16000 frame that follows.
    std::string comment(65533, 'c');
    // The 13 bytes of the small frame are split: FF C0 00 end the comment, whose length field is
    // at its maximum of 65535, and the other ten follow it. A plain search for a frame marker
    // would read 16 x 16 there.
    comment.replace(comment.size() - 3, 3, Frame(0xC0, 16, 16).substr(0, 3));
    const std::string walkedPast = SOI + "\xFF\xD0" + Segment(0xFE, comment) + Frame(0xC0, 16, 16).substr(3) +
                                   Frame(0xC0, 16000, 16000) + SCAN;
    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal;  // nullptr: taken
    };
    // The size must be judged from the header before the data is decoded: the PNG that claims
    // 16000 x 16000 holds 16 rows of 16. For the real JPEG, substr(2) drops its own start marker,
    // as SOI is already written. Cutting four bytes takes the end marker's two and two more before
    // it.
    const Case cases[] = {
        {"a JPEG's frame behind a restart marker and a comment", walkedPast, "larger than 4096"},
        {"a progressive frame", SOI + Frame(0xC2, 5000, 10) + SCAN, "larger than 4096"},
        {"an arithmetic-coded frame", SOI + Segment(0xFE, "hello") + Frame(0xC9, 10, 16000) + SCAN, "larger than 4096"},
        {"a second frame header", SOI + Frame(0xC0, 16, 16) + Frame(0xC0, 16000, 16000) + SCAN, "does not decode"},
        {"a JPEG cut off in its scan", jpeg.substr(0, jpeg.size() - 4), "cut off"},
        {"a real JPEG after a restart marker and a comment",
         SOI + "\xFF\xD0" + Segment(0xFE, std::string(100, 'c')) + jpeg.substr(2), nullptr},
        {"a PNG's IHDR of 16000 x 16000", GreyPng(Ihdr(16000, 16000), 16, 16), "larger than 4096"},
        {"a second IHDR", GreyPng(Ihdr(16, 16) + Ihdr(16000, 16000), 16, 16), "does not decode"},
        {"a chunk before the IHDR", GreyPng(Chunk("tEXt", std::string("a\0b", 3)) + Ihdr(16000, 16000), 16, 16), "does not decode"},
        {"too few rows", GreyPng(Ihdr(16, 16), 16, 8), "does not decode"},
        {"a PNG with text", GreyPng(Ihdr(16, 16) + Chunk("tEXt", std::string("a\0b", 3)), 16, 16), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string extension, error;
        EXPECT_EQ(server::CheckPicture(c.bytes, 4096, extension, error), c.refusal == nullptr) << error;
        if (c.refusal) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
    }
    // Through the API: refused, and nothing stored.
    const auto res = Upload(Form("a@b.cd", "x", walkedPast, "image/jpeg"));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 422);
    EXPECT_NE(res->body.find("larger than 4096"), std::string::npos) << res->body;
    EXPECT_EQ(Photos(), 0u);
}

TEST_F(FeedbackApiTest, AddressesAreTheSameAfterNormalisationAndCaseFolding) {
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    // All cases share one store, so an address may not turn up in two of them.
    const Case cases[] = {
        {"Äpfel@example.de", "äpfel@example.de", true},
        {"jos\u00e9@example.com", "jose\u0301@example.com", true},   // NFC and NFD
        {"\uff4d\uff55\uff4d@example.com", "mum@example.com", true},  // full-width letters
        {"STRASSE@example.de", "stra\u00dfe@example.de", true},       // ß folds to ss
        {"\ufb01ne@example.com", "fine@example.com", true},            // the ligature fi
        {"Мама@почта.рф", "мама@ПОЧТА.РФ", true},
        {"anna@example.com", "anne@example.com", false},
        {"pap\u0430@example.com", "papa@example.com", false},          // a Cyrillic а is another letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(server::AddressKey(c.first) == server::AddressKey(c.second), c.same);
        ASSERT_EQ(Upload(Form(c.first, "first", Picture(8, 8)))->status, 201);
        const auto check = Client->Get("/api/comment/email?email=" + httplib::detail::encode_query_param(c.second));
        EXPECT_EQ(json::parse(check->body)["check"], !c.same);
        // The text has to differ from `first`: the same address with the same text would count as
        // the review sent again and get 201.
        EXPECT_EQ(Upload(Form(c.second, "another", Picture(8, 8)))->status, c.same ? 409 : 201);
    }
}

TEST_F(FeedbackApiTest, TheSameReviewSentAgainGetsTheFirstAnswerAndStoresNothing) {
    const auto first = Upload(Form("Mum@Example.com", "Lovely mats", Picture(8, 8)));
    ASSERT_EQ(first->status, 201);
    // The answer was lost; the app sends the review again (its photo encoded anew).
    const auto again = Upload(Form("mum@example.com", "Lovely mats", Picture(9, 9, true), "image/jpeg"));
    ASSERT_EQ(again->status, 201);
    EXPECT_EQ(again->body, first->body);
    EXPECT_EQ(Photos(), 1u);
    EXPECT_FALSE(Store->ById(2).has_value());
    // Another text is another review.
    const auto changed = Upload(Form("mum@example.com", "Lovely mats!", Picture(8, 8)));
    EXPECT_EQ(changed->status, 409);
    EXPECT_EQ(json::parse(changed->body)["message"], "Address already exists.");
    // Once approved the review no longer waits: the same text is refused too.
    std::string code, error;
    ASSERT_TRUE(Store->Approve(json::parse(first->body)["id"], code, error)) << error;
    EXPECT_EQ(Upload(Form("mum@example.com", "Lovely mats", Picture(8, 8)))->status, 409);
    EXPECT_EQ(Photos(), 1u);
}

TEST_F(FeedbackApiTest, AnUploadIsTakenHoweverItsBodyIsFramedOrCoded) {
    const auto png = Picture(16, 16);
    struct Case {
        const char* email;
        std::function<std::string(const std::string&)> request;
    };
    const std::string head = std::string("POST /api/comment HTTP/1.1\r\nHost: h\r\nContent-Type: ") + rawhttp::MULTIPART_TYPE + "\r\n";
    // Counts the body it is given, so for gzip the length is that of the compressed bytes.
    const auto length = [](const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; };
    // Each case has its own address, since a second upload from one would not be stored. The
    // deflate case stacks two layers, compressed first and then cut into chunks of 99 bytes, so
    // the chunks have to be undone before the data is inflated.
    const Case cases[] = {
        {"chunked@example.com", [&](const std::string& b) { return head + "Transfer-Encoding: chunked\r\n\r\n" + rawhttp::Chunked(b, 1000); }},
        {"gzip@example.com", [&](const std::string& b) { return head + "Content-Encoding: gzip\r\n" + length(rawhttp::Compress(b)); }},
        {"deflate@example.com", [&](const std::string& b) {
             return head + "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n\r\n" + rawhttp::Chunked(rawhttp::Compress(b, false), 99);
         }},
        {"continue@example.com", [&](const std::string& b) { return head + "Expect: 100-continue\r\n" + length(b); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        const auto body = rawhttp::Multipart({{"email", c.email}, {"description", "Nice"}, {"photo", png, "p.png", "image/png"}});
        const auto answer = rawhttp::Exchange(Server->Port(), c.request(body));
        EXPECT_EQ(answer.Status, 201) << answer.Body;
        EXPECT_EQ(json::parse(answer.Body, nullptr, false).value("user", ""), c.email);
    }
    // One photo for each case shows that the pictures were stored and not just the answers sent.
    EXPECT_EQ(Photos(), std::size(cases));
}

TEST(FeedbackChecks, TextMustBeUtf8AndPicturesMustDecode) {
    struct Utf8 {
        std::string text;
        bool valid;
    };
    // The refused ones are a lead byte without its follower, `/` in an overlong form, a surrogate
    // (U+D800), a value above U+10FFFF and a sequence cut short.
    const Utf8 texts[] = {
        {"plain", true}, {"Привет", true}, {"😀", true}, {"\xC3(", false}, {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false},
    };
    for (const auto& t : texts) EXPECT_EQ(server::IsValidUtf8(t.text), t.valid) << t.text;

    std::string extension, error;
    EXPECT_TRUE(server::CheckPicture(Picture(20, 10), 4096, extension, error)) << error;
    // The extension comes from the bytes; no file name or type is passed in.
    EXPECT_EQ(extension, ".png");
    EXPECT_TRUE(server::CheckPicture(Picture(20, 10, true), 4096, extension, error)) << error;
    EXPECT_EQ(extension, ".jpg");
    // The width of 20 is over this call's limit of 16.
    EXPECT_FALSE(server::CheckPicture(Picture(20, 10), 16, extension, error));
    EXPECT_FALSE(server::CheckPicture("GIF89a", 4096, extension, error));

    std::set<std::string> seen;
    // A repeat among the 50 would make the set smaller.
    for (int i = 0; i < 50; ++i) seen.insert(server::RandomHex(32));
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
