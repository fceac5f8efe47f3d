#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/PictureCheck.h"

struct sqlite3;

namespace server {

class ContentServer;

// The reviews sent from the app's feedback form, in a SQLite file, with their photos in a
// folder beside it under names the server makes up. A review waits until someone approves it
// (`zavikom-content-server approve ID --db FILE`), which gives it its promo code. One address
// has one review waiting or approved; addresses are compared by AddressKey().
class FeedbackStore {
public:
    // The server makes its store when there is none; the approve and reject commands only open
    // one that is there. Either way a file that is not a review store is refused before anything
    // is made beside it.
    enum class Open { CreateIfMissing, ExistingOnly };

    // The limits of one upload. A review of 2,000 letters of any alphabet fits.
    static constexpr std::size_t MAX_EMAIL_BYTES = 254;
    static constexpr std::size_t MAX_DESCRIPTION_BYTES = 16 * 1024;
    static constexpr std::size_t MAX_PHOTO_BYTES = 8 << 20;
    static constexpr int MAX_PHOTO_SIDE = 4096;
    // The whole request: the three fields and multipart's framing.
    static constexpr std::size_t MAX_UPLOAD_BYTES = MAX_PHOTO_BYTES + MAX_DESCRIPTION_BYTES + 64 * 1024;

    struct Review {
        long long Id = 0;
        std::string Email;
        std::string Description;
        std::string Photo;  // the file name in PhotoDir()
        std::string Token;
        std::string Status;  // "pending", "approved" or "rejected"
        std::optional<std::string> Promocode;
        std::string CreatedAt;
        std::string UpdatedAt;
    };

    // Opens or creates the store; throws std::runtime_error with the reason when it cannot.
    explicit FeedbackStore(std::filesystem::path file, Open open = Open::CreateIfMissing);
    ~FeedbackStore();
    FeedbackStore(const FeedbackStore&) = delete;
    FeedbackStore& operator=(const FeedbackStore&) = delete;

    // The default store of a content folder: "DIR-feedback.sqlite3" beside it.
    static std::filesystem::path DefaultFileFor(const std::filesystem::path& contentDir);
    const std::filesystem::path& PhotoDir() const { return _photoDir; }

    // Resent: the address's review waiting for approval has this very text, so this is the same
    // review sent again (its first answer was lost); nothing is stored and `out` is that review.
    enum class AddResult { Added, Resent, AddressExists, Failed };
    // Stores a review whose photo (PNG or JPEG bytes, already checked) is saved under a new
    // name; `out` is the stored review.
    AddResult Add(const std::string& email, const std::string& description, const std::string& photo,
                  const std::string& extension, Review& out, std::string& error);
    // Whether the address may write a review: it has none that waits or was approved.
    bool MayWrite(const std::string& email);
    std::optional<Review> ByToken(const std::string& token);
    std::optional<Review> ById(long long id);
    // Approves a review and gives it a promo code (the same one when approved again).
    bool Approve(long long id, std::string& promocode, std::string& error);
    bool Reject(long long id, std::string& error);

private:
    std::optional<Review> One(const char* sql, const std::string* text, long long number);
    void Migrate();

    std::filesystem::path _file;
    std::filesystem::path _photoDir;
    sqlite3* _db = nullptr;
    std::mutex _mutex;
};

// Serves the feedback API on `server` (before it starts):
//   POST /api/comment                 multipart "email", "description", "photo" -> CommentResponse
//   GET  /api/comment/email?email=A   -> {"check": bool}
//   GET  /api/comment/promocode?token=T -> {"promocode": "..."} or {"promocode": null}
void AddFeedbackRoutes(ContentServer& server, FeedbackStore& store);

// Random bytes from the kernel's cryptographic source, as lower-case hex.
std::string RandomHex(std::size_t bytes);
bool IsValidUtf8(std::string_view text);
// What two addresses are compared by: the address (valid UTF-8) in Unicode's NFKC with case
// folding (ICU's NFKC_Casefold), so "Ä" and "ä", a letter written whole or as a base and a
// combining mark, and full-width forms are the same address.
std::string AddressKey(std::string_view email);
// An address the server takes: one "@" with something on both sides and a dot after it, no
// spaces or control characters. The app checks the address more closely before sending.
bool PlausibleEmail(const std::string& email);

}  // namespace server
