#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "engine/gfx/Texture.h"
#include "server/ContentServer.h"
#include "server/FeedbackApi.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Picture(int width, int height, bool jpeg = false) {
    engine::Texture t(width, height);
    t.Fill({0.9f, 0.5f, 0.2f, 1});
    const auto bytes = jpeg ? t.EncodeToJPG() : t.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

httplib::MultipartFormDataItems Form(const std::string& email, const std::string& description, const std::string& photo,
                                     const std::string& type = "image/png") {
    return {{"email", email, "", ""}, {"description", description, "", ""}, {"photo", photo, "screenshot.png", type}};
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
        server::AddFeedbackRoutes(*Server, *Store);
        Client = std::make_unique<httplib::Client>("127.0.0.1", Server->Start("127.0.0.1", 0));
    }
    void TearDown() override {
        Server->Stop();
        Store.reset();
        fs::remove_all(_root);
    }

    httplib::Result Upload(const httplib::MultipartFormDataItems& form) { return Client->Post("/api/comment", form); }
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
    std::string oversized(server::FeedbackStore::MAX_UPLOAD_BYTES + 1024, 'x');
    struct Case {
        const char* what;
        httplib::MultipartFormDataItems form;
        int status;
    };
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
    EXPECT_FALSE(Store->ById(1).has_value());
    EXPECT_TRUE(Store->MayWrite("a@b.cd"));
}

TEST_F(FeedbackApiTest, AnAddressWritesOnceUntilItsReviewIsRejected) {
    ASSERT_EQ(Upload(Form("Mum@Example.com", "first", Picture(8, 8)))->status, 201);
    const auto again = Upload(Form("mum@example.com", "second", Picture(8, 8)));
    EXPECT_EQ(again->status, 409);
    EXPECT_EQ(json::parse(again->body)["message"], "Address already exists.");
    EXPECT_EQ(Photos(), 1u);

    auto check = [&](const std::string& email) {
        const auto res = Client->Get("/api/comment/email?email=" + httplib::detail::encode_query_param(email));
        EXPECT_EQ(res->status, 200);
        return json::parse(res->body)["check"].get<bool>();
    };
    EXPECT_FALSE(check("mum@example.com"));
    EXPECT_TRUE(check("someone@else.org"));
    EXPECT_EQ(Client->Get("/api/comment/email")->status, 400);

    std::string error;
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
    EXPECT_TRUE(json::parse(promo(token)->body)["promocode"].is_null());
    for (const std::string& bad : {std::string(""), std::string(64, '0'), std::string("' OR 1=1 --"), token + "0"})
        EXPECT_EQ(promo(httplib::detail::encode_query_param(bad))->status, 404) << bad;

    // The server's own command, on the file the running server uses.
    const std::string command = std::string(ZAVIKOM_BINARY_DIR) + "/bin/zavikom-content-server approve " +
                                std::to_string(answer["id"].get<long long>()) + " --db " + Db.string();
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::array<char, 256> line{};
    const std::string printed = std::fgets(line.data(), line.size(), out) ? line.data() : "";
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

TEST(FeedbackChecks, TextMustBeUtf8AndPicturesMustDecode) {
    struct Utf8 {
        std::string text;
        bool valid;
    };
    const Utf8 texts[] = {
        {"plain", true}, {"Привет", true}, {"😀", true}, {"\xC3(", false}, {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false},
    };
    for (const auto& t : texts) EXPECT_EQ(server::IsValidUtf8(t.text), t.valid) << t.text;

    std::string extension, error;
    EXPECT_TRUE(server::CheckPicture(Picture(20, 10), 4096, extension, error)) << error;
    EXPECT_EQ(extension, ".png");
    EXPECT_TRUE(server::CheckPicture(Picture(20, 10, true), 4096, extension, error)) << error;
    EXPECT_EQ(extension, ".jpg");
    EXPECT_FALSE(server::CheckPicture(Picture(20, 10), 16, extension, error));
    EXPECT_FALSE(server::CheckPicture("GIF89a", 4096, extension, error));

    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) seen.insert(server::RandomHex(32));
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
