/*
 * Stores the reviews sent from the app's feedback form and answers the HTTP requests about them.
 * An upload passes the route's field and picture checks, then goes to the store, which in one
 * SQLite transaction looks for the address, writes the photo file and inserts the row; the stored
 * row is read back to build the answer. Threads share one database connection, so the store's
 * public operations take its mutex, while other processes are held off by SQLite's own locks.
 * Opening the store also brings older tables up to date. Routes must be added before the server
 * starts, and the store must outlive it, because the handlers keep a reference to it.
 */
#include "server/FeedbackApi.h"

#include <fcntl.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/random.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "server/ContentServer.h"

namespace fs = std::filesystem;

namespace server {
namespace {

constexpr const char* JSON_TYPE = "application/json";

// UTC time in whole seconds; the six fractional digits are fixed zeros. The text has a constant
// width of 27 characters, so it fits the buffer and sorts as text in time order.
std::string Now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000000Z", &tm);
    return text;
}

// One prepared statement, finalized on every way out.
class Statement {
public:
    // A failed prepare leaves the statement pointer null, so throwing here, where the destructor
    // will not run, leaks nothing.
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_st); }
    Statement& Bind(int i, const std::string& text) {
        // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite copy the text at once, which
        // callers need: they bind temporaries such as AddressKey(email) and Now() that are gone
        // before a later Step().
        sqlite3_bind_text(_st, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, long long number) {
        sqlite3_bind_int64(_st, i, number);
        return *this;
    }
    // SQLITE_ROW or SQLITE_DONE; throws on an error.
    int Step() {
        const int rc = sqlite3_step(_st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
        return rc;
    }
    std::string Text(int column) const {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // change its length. A NULL column comes back as "", so a caller that must tell the two
        // apart asks IsNull() first.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_st, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(_st, column))) : "";
    }
    bool IsNull(int column) const { return sqlite3_column_type(_st, column) == SQLITE_NULL; }
    long long Number(int column) const { return sqlite3_column_int64(_st, column); }

private:
    sqlite3* _db;
    sqlite3_stmt* _st = nullptr;
};

// For SQL without parameters or results. The message is allocated by SQLite, so it is copied and
// freed before the throw.
void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(reason);
    }
}

// ReadReview() reads these by position, so a change of order or a new column here has to be made
// there too. Queries that end in ReadReview() select exactly this list.
constexpr const char* COLUMNS = "id, email, description, photo, token, status, promocode, created_at, updated_at";

// Expects a statement standing on a row selected with COLUMNS. Only the promo code may be NULL,
// and it stays an empty optional then instead of becoming an empty string.
FeedbackStore::Review ReadReview(const Statement& st) {
    FeedbackStore::Review r;
    r.Id = st.Number(0);
    r.Email = st.Text(1);
    r.Description = st.Text(2);
    r.Photo = st.Text(3);
    r.Token = st.Text(4);
    r.Status = st.Text(5);
    if (!st.IsNull(6)) r.Promocode = st.Text(6);
    r.CreatedAt = st.Text(7);
    r.UpdatedAt = st.Text(8);
    return r;
}

// Written whole through a temporary file and synced, so a crash leaves the photo or nothing.
bool WriteFileDurably(const fs::path& file, const std::string& bytes, std::string& error) {
    const fs::path temporary = file.string() + ".part";
    // O_EXCL refuses a leftover or foreign file of that name instead of writing into it, and 0600
    // keeps the photo readable by its owner alone from the moment it exists.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temporary.string();
        return false;
    }
    std::size_t written = 0;
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is repeated; another error ends the loop with `written` short, which the
    // check below turns into a failure.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The sync comes before the rename, so the final name does not appear until the contents have
    // been flushed. No bytes at all also count as a whole file.
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!ok) {
        fs::remove(temporary, ec);
        error = "cannot write " + temporary.string();
        return false;
    }
    // Both names are in the same folder, so the rename is a single step: a reader sees either no
    // file or the complete one.
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "cannot place " + file.string();
        return false;
    }
    return true;
}

// A promo code a person can read out: no 0/O or 1/I to mix up.
std::string NewPromocode() {
    static constexpr char LETTERS[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Eight random bytes give eight characters, two groups of four. getrandom() may return fewer
    // than asked or be interrupted, hence the loop.
    unsigned char random[8];
    std::size_t got = 0;
    while (got < sizeof random) {
        const ssize_t n = getrandom(random + got, sizeof random - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("no random bytes");
        got += static_cast<std::size_t>(n);
    }
    std::string code = "ZAV-";
    for (std::size_t i = 0; i < sizeof random; ++i) {
        if (i == 4) code += '-';
        // The alphabet has 24 letters and 8 digits, 32 in all, and 256 is a multiple of 32, so
        // each character is equally likely. A byte of 35 gives 35 % 32 = 3, the letter D. Changing
        // the alphabet's length means changing the 32 and looking at this evenness again.
        code += LETTERS[random[i] % 32];
    }
    return code;
}

// dump() throws on strings that are not valid UTF-8, so text from a client has to pass
// IsValidUtf8() before it gets into a body.
void Json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), JSON_TYPE);
}

void Refuse(httplib::Response& res, int status, const std::string& message) { Json(res, status, {{"message", message}}); }

// "photo" is a list holding one object, and that object's id is the review's own, since photos
// have no rows of their own. The path is the stored file name behind "feedback/", not a path on
// the server's disk.
nlohmann::json CommentResponse(const FeedbackStore::Review& r) {
    return {
        {"description", r.Description},
        {"token", r.Token},
        {"user", r.Email},
        {"updated_at", r.UpdatedAt},
        {"created_at", r.CreatedAt},
        {"id", r.Id},
        {"photo", nlohmann::json::array({{{"id", r.Id}, {"path", "feedback/" + r.Photo}, {"pivot", nullptr}}})},
    };
}

// One text field of a multipart form: present once, not a file.
bool TextField(const httplib::Request& req, const char* name, std::size_t maxBytes, std::string& out, std::string& error) {
    const auto count = req.files.count(name);
    if (count != 1) {
        error = count == 0 ? std::string("\"") + name + "\" is missing" : std::string("\"") + name + "\" is given twice";
        return false;
    }
    const auto& field = req.files.find(name)->second;
    if (!field.filename.empty()) {
        error = std::string("\"") + name + "\" must be text, not a file";
        return false;
    }
    if (field.content.size() > maxBytes) {
        error = std::string("\"") + name + "\" is longer than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // NUL is valid UTF-8, so it needs its own test.
    if (!IsValidUtf8(field.content) ||
        std::any_of(field.content.begin(), field.content.end(), [](unsigned char c) { return c == 0; })) {
        error = std::string("\"") + name + "\" is not UTF-8 text";
        return false;
    }
    out = field.content;
    return true;
}

}  // namespace

bool PlausibleEmail(const std::string& email) {
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const auto dot = email.find('.', at + 1);
    if (dot == std::string::npos || dot == at + 1 || dot + 1 >= email.size()) return false;
    return std::none_of(email.begin(), email.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// The result has two digits per byte, high half first: the byte 0xA7 becomes "a7". It throws when
// the kernel gives no random bytes, so a caller never gets a weaker value.
std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("no random bytes");
        got += static_cast<std::size_t>(n);
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

// Decodes each character from its lead byte, which tells how many bytes follow, and then checks
// the code point. For "é", C3 A9, the lead gives 3 and the next byte 0x29, so (3 << 6) | 0x29 =
// 0xE9. An empty string is valid.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        char32_t cp = 0;
        // C0 and C1 are left out because they could only start overlong forms of ASCII; they end
        // in the last branch together with stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the character is at i + n and must lie inside the string; a character
        // cut off at the end is refused before it is read.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not text.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string AddressKey(std::string_view email) {
    UErrorCode status = U_ZERO_ERROR;
    // The instance belongs to ICU and is shared, so it must not be deleted.
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU has no NFKC_Casefold: ") + u_errorName(status));
    const icu::UnicodeString folded =
        fold->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(email.data(), static_cast<int32_t>(email.size()))), status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("an address does not normalise: ") + u_errorName(status));
    // The key serves for comparison alone; the address is stored beside it as the client wrote it.
    // Keys are kept in the database, so changing how they are made would leave stored rows that no
    // longer match their addresses.
    std::string key;
    folded.toUTF8String(key);
    return key;
}

FeedbackStore::FeedbackStore(fs::path file, Open open) : _file(std::move(file)) {
    // For "reviews.sqlite3" the folder is "reviews-photos" in the same directory.
    _photoDir = _file.parent_path() / (_file.stem().string() + "-photos");
    if (open == Open::CreateIfMissing) {
        // The store holds addresses and tokens: its owner's alone from its first byte.
        const int fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("cannot open " + _file.string());
        ::close(fd);
    }
    // Without SQLITE_OPEN_CREATE a missing file is an error here, which is what ExistingOnly
    // relies on. A failed open can still return a handle, and that handle has to be closed as
    // well.
    if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open " + _file.string() + ": " + reason);
    }
    try {
        // The server and the approve command use the file at the same time.
        sqlite3_busy_timeout(_db, 5000);
        // A file that is not a database fails at this first read, before anything is written to
        // it or made beside it.
        bool haveReviews = false;
        {
            // The inner block finalizes this query before the journal mode is changed below, since
            // SQLite does not switch to WAL while a statement is still reading.
            Statement tables(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'reviews'");
            tables.Step();
            haveReviews = tables.Number(0) > 0;
        }
        if (open == Open::ExistingOnly && !haveReviews) throw std::runtime_error("it holds no reviews");
        Exec(_db, "PRAGMA journal_mode=WAL");
        // With WAL, FULL syncs the log at each commit, so a review that was answered with a token
        // is still there after a power cut.
        Exec(_db, "PRAGMA synchronous=FULL");
        // A table that is already there is left as it is, whatever its columns; Migrate() adds
        // what an older one lacks. The empty default of email_key marks a row whose key has not
        // been worked out yet.
        Exec(_db,
             "CREATE TABLE IF NOT EXISTS reviews("
             " id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " email TEXT NOT NULL,"
             " email_key TEXT NOT NULL DEFAULT '',"
             " description TEXT NOT NULL,"
             " photo TEXT NOT NULL,"
             " token TEXT NOT NULL UNIQUE,"
             " status TEXT NOT NULL DEFAULT 'pending' CHECK(status IN ('pending', 'approved', 'rejected')),"
             " promocode TEXT,"
             " created_at TEXT NOT NULL,"
             " updated_at TEXT NOT NULL)");
        Migrate();
    } catch (const std::exception& e) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        // Statements from the try block are already finalized by then, which sqlite3_close() needs
        // in order to succeed.
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error(_file.string() + " is not a review store: " + e.what());
    }
    if (open == Open::CreateIfMissing) {
        std::error_code ec;
        fs::create_directories(_photoDir, ec);
        if (ec) {
            sqlite3_close(_db);
            _db = nullptr;
            throw std::runtime_error("cannot make the photo folder " + _photoDir.string() + ": " + ec.message());
        }
        // Applied at each such opening, so a folder that already existed is narrowed to its owner
        // too.
        fs::permissions(_photoDir, fs::perms::owner_all, ec);
    }
}

// Can run at every opening: it adds the column only when absent and fills only empty keys, so an
// up-to-date store passes through almost untouched.
void FeedbackStore::Migrate() {
    // Stores from before addresses were compared by their key have no email_key; their rows get
    // one here. (Their email column stays UNIQUE COLLATE NOCASE, which the key implies.)
    bool haveKeys = false;
    {
        Statement column(_db, "SELECT 1 FROM pragma_table_info('reviews') WHERE name = 'email_key'");
        haveKeys = column.Step() == SQLITE_ROW;
    }
    // SQLite accepts a NOT NULL column on an existing table only with a default that is not NULL.
    if (!haveKeys) Exec(_db, "ALTER TABLE reviews ADD COLUMN email_key TEXT NOT NULL DEFAULT ''");
    std::vector<std::pair<long long, std::string>> rows;
    {
        // The rows are collected first and updated afterwards, so the table is not changed under a
        // query that is still walking it.
        Statement keyless(_db, "SELECT id, email FROM reviews WHERE email_key = ''");
        while (keyless.Step() == SQLITE_ROW) rows.emplace_back(keyless.Number(0), keyless.Text(1));
    }
    if (!rows.empty()) {
        // All keys are written in one transaction. If one address fails, the exception reaches the
        // constructor, which closes the database, and SQLite drops the unfinished changes.
        Exec(_db, "BEGIN IMMEDIATE");
        for (const auto& [id, email] : rows)
            Statement(_db, "UPDATE reviews SET email_key = ?1 WHERE id = ?2").Bind(1, AddressKey(email)).Bind(2, id).Step();
        Exec(_db, "COMMIT");
    }
    // Has to follow the column's creation. The index is not unique, because rejected reviews may
    // share an address with another; the rule of one open review per address is kept by the
    // transaction in Add().
    Exec(_db, "CREATE INDEX IF NOT EXISTS reviews_by_address ON reviews(email_key)");
}

FeedbackStore::~FeedbackStore() { sqlite3_close(_db); }

fs::path FeedbackStore::DefaultFileFor(const fs::path& contentDir) {
    fs::path dir = fs::absolute(contentDir).lexically_normal();
    // A trailing slash leaves an empty last component. "/srv/content/" is first cut to
    // "/srv/content", and the result is "/srv/content-feedback.sqlite3", beside the folder and not
    // inside it, where it could be served.
    if (dir.filename().empty()) dir = dir.parent_path();
    return dir.parent_path() / (dir.filename().string() + "-feedback.sqlite3");
}

FeedbackStore::AddResult FeedbackStore::Add(const std::string& email, const std::string& description,
                                            const std::string& photo, const std::string& extension, Review& out,
                                            std::string& error) {
    // SQLITE_OPEN_FULLMUTEX protects single calls only. A transaction spans many calls on the
    // shared connection, so without this lock another thread's statements could fall inside it.
    std::lock_guard lock(_mutex);
    std::string name;  // the photo's file once it is written, until its row is committed
    try {
        const std::string key = AddressKey(email);
        // The write lock first, so that the look for the address and the insert see the same
        // reviews, also with the approve command working on the file.
        Exec(_db, "BEGIN IMMEDIATE");
        const std::string sql = std::string("SELECT ") + COLUMNS +
                                " FROM reviews WHERE email_key = ?1 AND status IN ('pending', 'approved') ORDER BY id LIMIT 1";
        if (auto existing = One(sql.c_str(), &key, 0)) {
            Exec(_db, "ROLLBACK");
            // Only a waiting review with the same text counts as sent again; the photo is not
            // compared. An approved review, or a different text, gives AddressExists.
            if (existing->Status == "pending" && existing->Description == description) {
                out = *existing;
                return AddResult::Resent;
            }
            return AddResult::AddressExists;
        }
        // The name is the server's own: nothing the client sent ends up in a path.
        name = RandomHex(16) + extension;
        // The photo is on disk before its row is committed, so a stored review does not point to a
        // photo that was never written.
        if (!WriteFileDurably(_photoDir / name, photo, error)) {
            // WriteFileDurably() has already removed its temporary file, so there is nothing left
            // to clean up under this name.
            name.clear();
            Exec(_db, "ROLLBACK");
            return AddResult::Failed;
        }
        const std::string now = Now();
        // 32 bytes make the 64 hex digits that the promocode route insists on; the two must change
        // together.
        const std::string token = RandomHex(32);
        // A rejected review's address may write again; its row makes way for the new review.
        Statement(_db, "DELETE FROM reviews WHERE email_key = ?1 AND status = 'rejected'").Bind(1, key).Step();
        // Both times are bound from ?6, so a new review starts with equal created_at and
        // updated_at.
        Statement(_db,
                  "INSERT INTO reviews(email, email_key, description, photo, token, status, created_at, updated_at) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, 'pending', ?6, ?6)")
            .Bind(1, email)
            .Bind(2, key)
            .Bind(3, description)
            .Bind(4, name)
            .Bind(5, token)
            .Bind(6, now)
            .Step();
        Exec(_db, "COMMIT");
        // From here the photo belongs to a stored review, and an exception further down must not
        // delete it.
        name.clear();
        const std::string byToken = std::string("SELECT ") + COLUMNS + " FROM reviews WHERE token = ?1";
        // Read back by the unique token, which brings the id that SQLite assigned. The row was
        // committed a moment ago under the same lock.
        out = *One(byToken.c_str(), &token, 0);
        return AddResult::Added;
    } catch (const std::exception& e) {
        // The result is ignored on purpose: the exception may have come before BEGIN, and then
        // there is no transaction to roll back.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        std::error_code ec;
        if (!name.empty()) fs::remove(_photoDir / name, ec);
        error = e.what();
        return AddResult::Failed;
    }
}

// Runs a query with one parameter: `text` when it is given, otherwise `number`. The query must
// select COLUMNS, and the caller must already hold _mutex, which is not recursive and so cannot be
// taken again here.
std::optional<FeedbackStore::Review> FeedbackStore::One(const char* sql, const std::string* text, long long number) {
    Statement st(_db, sql);
    if (text)
        st.Bind(1, *text);
    else
        st.Bind(1, number);
    if (st.Step() != SQLITE_ROW) return std::nullopt;
    return ReadReview(st);
}

// The answer holds only for the moment it is given, as another upload may come first; Add()
// therefore makes the same check again under the write lock. Database and normalisation errors are
// thrown to the caller.
bool FeedbackStore::MayWrite(const std::string& email) {
    std::lock_guard lock(_mutex);
    Statement st(_db, "SELECT 1 FROM reviews WHERE email_key = ?1 AND status IN ('pending', 'approved')");
    st.Bind(1, AddressKey(email));
    return st.Step() != SQLITE_ROW;
}

std::optional<FeedbackStore::Review> FeedbackStore::ByToken(const std::string& token) {
    std::lock_guard lock(_mutex);
    const std::string sql = std::string("SELECT ") + COLUMNS + " FROM reviews WHERE token = ?1";
    return One(sql.c_str(), &token, 0);
}

std::optional<FeedbackStore::Review> FeedbackStore::ById(long long id) {
    std::lock_guard lock(_mutex);
    const std::string sql = std::string("SELECT ") + COLUMNS + " FROM reviews WHERE id = ?1";
    return One(sql.c_str(), nullptr, id);
}

bool FeedbackStore::Approve(long long id, std::string& promocode, std::string& error) {
    std::lock_guard lock(_mutex);
    try {
        const std::string sql = std::string("SELECT ") + COLUMNS + " FROM reviews WHERE id = ?1";
        auto review = One(sql.c_str(), nullptr, id);
        if (!review) {
            error = "there is no review " + std::to_string(id);
            return false;
        }
        // value_or() evaluates its argument either way, so a fresh code is drawn even when the old
        // one is kept. Reject() clears the code, so a review approved after a rejection gets a new
        // one.
        promocode = review->Promocode.value_or(NewPromocode());
        Statement(_db, "UPDATE reviews SET status = 'approved', promocode = ?1, updated_at = ?2 WHERE id = ?3")
            .Bind(1, promocode)
            .Bind(2, Now())
            .Bind(3, id)
            .Step();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool FeedbackStore::Reject(long long id, std::string& error) {
    std::lock_guard lock(_mutex);
    try {
        Statement st(_db, "UPDATE reviews SET status = 'rejected', promocode = NULL, updated_at = ?1 WHERE id = ?2");
        st.Bind(1, Now()).Bind(2, id).Step();
        // SQLite counts the rows the WHERE matched, even if their values stay the same. Rejecting
        // a review twice therefore succeeds, and zero means that the id does not exist.
        if (sqlite3_changes(_db) == 0) {
            error = "there is no review " + std::to_string(id);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void AddFeedbackRoutes(ContentServer& server, FeedbackStore& store) {
    auto& http = server.Http();
    // Bigger bodies, however framed or coded, are refused with 413 as they arrive, before any
    // handler sees them (HttpServer reads every body within this cap).
    http.set_payload_max_length(FeedbackStore::MAX_UPLOAD_BYTES);

    http.Post("/api/comment", [&store](const httplib::Request& req, httplib::Response& res) {
        // The checks run from cheap to costly, and nothing is written until all of them have
        // passed. Each Refuse() is returned directly, so the first failing check decides the
        // answer.
        if (!req.is_multipart_form_data()) return Refuse(res, 400, "the upload must be multipart/form-data");
        std::string email, description, error;
        if (!TextField(req, "email", FeedbackStore::MAX_EMAIL_BYTES, email, error) ||
            !TextField(req, "description", FeedbackStore::MAX_DESCRIPTION_BYTES, description, error))
            return Refuse(res, 422, error);
        if (!PlausibleEmail(email)) return Refuse(res, 422, "\"email\" is not an e-mail address");
        if (description.empty()) return Refuse(res, 422, "\"description\" is empty");
        if (req.files.count("photo") != 1) return Refuse(res, 422, "one \"photo\" file is needed");
        const auto& photo = req.files.find("photo")->second;
        // A part without a file name is an ordinary text field, the opposite of what TextField()
        // demands.
        if (photo.filename.empty()) return Refuse(res, 422, "\"photo\" must be a file");
        if (photo.content_type != "image/png" && photo.content_type != "image/jpeg")
            return Refuse(res, 415, "\"photo\" must be image/png or image/jpeg");
        if (photo.content.size() > FeedbackStore::MAX_PHOTO_BYTES) return Refuse(res, 413, "the photo is too large");
        std::string extension;
        // The type above is only what the client declared; here the bytes themselves are examined.
        // The extension also comes from this call, not from the client's file name.
        if (!CheckPicture(photo.content, FeedbackStore::MAX_PHOTO_SIDE, extension, error)) return Refuse(res, 422, error);
        FeedbackStore::Review review;
        switch (store.Add(email, description, photo.content, extension, review, error)) {
            case FeedbackStore::AddResult::AddressExists: return Refuse(res, 409, "Address already exists.");
            // The reason in `error` may name paths on the server, so the client gets a fixed
            // message instead.
            case FeedbackStore::AddResult::Failed: return Refuse(res, 500, "the review could not be stored");
            case FeedbackStore::AddResult::Added:
            // The answer the first sending got, so a client that lost it gets its token again.
            case FeedbackStore::AddResult::Resent: break;
        }
        Json(res, 201, CommentResponse(review));
    });

    http.Get("/api/comment/email", [&store](const httplib::Request& req, httplib::Response& res) {
        const std::string email = req.get_param_value("email");
        // A missing parameter reads as "", so it is refused here as well. AddressKey() expects
        // valid UTF-8, which is why that is tested first.
        if (email.empty() || email.size() > FeedbackStore::MAX_EMAIL_BYTES || !IsValidUtf8(email))
            return Refuse(res, 400, "give the address as ?email=");
        Json(res, 200, {{"check", store.MayWrite(email)}});
    });

    http.Get("/api/comment/promocode", [&store](const httplib::Request& req, httplib::Response& res) {
        const std::string token = req.get_param_value("token");
        // Tokens are 64 hex digits; anything else names no review.
        if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos)
            return Refuse(res, 404, "no such review");
        const auto review = store.ByToken(token);
        if (!review) return Refuse(res, 404, "no such review");
        // A review that is waiting or rejected answers 200 with null, while an unknown token
        // answers 404, so the app can tell "not yet" from "no such review".
        nlohmann::json body = {{"promocode", nullptr}};
        if (review->Status == "approved" && review->Promocode) body["promocode"] = *review->Promocode;
        Json(res, 200, body);
    });
}

}  // namespace server
