// The development server's readers of outside input, driven through the server itself
// (ContentServer::Answer: the bytes a connection would send, answered without a socket).
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "server/ContentServer.h"
#include "server/FeedbackApi.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// Being noreturn lets the callers go on to use what they just checked without an else branch. At
// most 500 bytes of the detail are printed, and printing stops at a zero byte in it.
[[noreturn]] void Broken(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "fuzz: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.substr(0, 500).c_str());
    std::abort();
}

// The bytes of the one ranged file, in a pattern that shows a slice taken from the wrong place.
std::string RangedBytes() {
    std::string bytes;
    // Seven shares no factor with 26, so each run of 26 bytes holds every letter once, and i / 26
    // shifts the next run by one: byte 0 is 'a', byte 1 is 'h', byte 26 is 'b'. The length of 1000
    // is also written out in ServerRanges' check of a 416.
    for (int i = 0; i < 1000; ++i) bytes += char('a' + (i * 7 + i / 26) % 26);
    return bytes;
}

// One server for every input: a content folder with a few files in its storage, a secret
// beside it and a link out to it, and the feedback API on a store of its own. It listens on
// 127.0.0.1 (httplib's answers stop once a server stops listening) but nothing connects.
class Fixture {
public:
    static Fixture& Get() {
        // Built on the first call and kept until the process exits normally, so reviews stored by
        // one input are still there for the next. An abort skips the destructor and leaves the
        // folder behind.
        static Fixture fixture;
        return fixture;
    }

    server::ContentServer& Server() { return *_server; }
    server::FeedbackStore& Store() { return *_store; }
    const fs::path& Storage() const { return _storage; }
    // The files of the storage folder by their bytes: what a 200 from /storage may be.
    const std::vector<std::string>& Files() const { return _files; }
    static constexpr const char* SECRET = "the secret beside the content folder";

private:
    Fixture() {
        // Memory-backed where there is such a folder: the store syncs every review it keeps.
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers that run side by side out of each other's files.
        _root = base / ("zavikom-fuzz-server-" + std::to_string(::getpid()));
        _storage = _root / "content" / "storage";
        fs::create_directories(_storage / "dir");
        fs::create_directories(_root / "content" / "api");
        Write(_root / "content" / "api" / "languages.json", R"(["en","ru"])");
        Write(_root / "secret.txt", SECRET);
        Write(_storage / "a.txt", "file a");
        Write(_storage / "dir" / "b.bin", RangedBytes());
        Write(_storage / "ёж.txt", "hedgehog");
        // An empty file takes the branch of ServePieces that sets an empty body instead of a
        // content provider.
        Write(_storage / "empty", "");
        // The target is relative to the link's own folder, so it leads from content/storage up to
        // the root. It names a regular file and its path has no "..", so only the comparison of
        // canonical paths in ResolveInside refuses it.
        fs::create_symlink("../../secret.txt", _storage / "link");
        // Must hold the bytes of each file written to the storage above, or ServerStoragePath
        // reports a correct 200 as broken. The link's target is left out on purpose.
        _files = {"file a", RangedBytes(), "hedgehog", ""};
        _store = std::make_unique<server::FeedbackStore>(_root / "reviews.sqlite3");
        // The log has to be a function that does nothing: an empty RequestLog would make the
        // server write each request to stderr.
        _server = std::make_unique<server::ContentServer>(_root / "content", [](std::string_view) {});
        server::AddFeedbackRoutes(*_server, *_store);
        _server->Start("127.0.0.1", 0);
    }
    ~Fixture() {
        // The order matters: the server stops and goes before the store its feedback routes work
        // on, and the store goes before the folder that holds its database. The error code keeps
        // remove_all from throwing out of a destructor.
        _server->Stop();
        _server.reset();
        _store.reset();
        std::error_code error;
        fs::remove_all(_root, error);
    }

    static void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    fs::path _root, _storage;
    std::vector<std::string> _files;
    // Declared before the server, so that it also outlives the server when members are destroyed
    // in reverse order.
    std::unique_ptr<server::FeedbackStore> _store;
    std::unique_ptr<server::ContentServer> _server;
};

struct Answer {
    int Status = 0;
    std::string Head;
    std::string Body;
    // The value of the first header of that name in any letter case, or "" when there is none.
    // Lowering works byte by byte, so a position found in the lowered copy is also right in Head.
    std::string Header(const std::string& name) const {
        std::string lower = Head;
        for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        // The leading line end ties the match to the start of a line, so "Range" is not found
        // inside "Content-Range".
        std::string key = "\r\n" + name + ":";
        for (auto& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
        const auto at = lower.find(key);
        if (at == std::string::npos) return "";
        const auto start = Head.find_first_not_of(' ', at + key.size());
        return Head.substr(start, Head.find("\r\n", start) - start);
    }
};

// The first answer in `bytes`, which must be a whole, well-formed HTTP/1.1 answer with its length.
Answer FirstAnswer(const std::string& bytes, bool withBody = true) {
    Answer answer;
    const auto end = bytes.find("\r\n\r\n");
    if (bytes.compare(0, 9, "HTTP/1.1 ") != 0 || end == std::string::npos || bytes.size() < 12)
        Broken("an answer is not HTTP/1.1", bytes);
    // Keeps the line end of the last header, which Header needs to find where that value stops.
    answer.Head = bytes.substr(0, end + 2);
    answer.Status = std::atoi(bytes.c_str() + 9);
    if (answer.Status < 100 || answer.Status > 599) Broken("an answer's status is out of range", answer.Head);
    const std::string length = answer.Header("Content-Length");
    if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
        Broken("an answer has no Content-Length", answer.Head);
    const std::size_t size = std::stoull(length);
    if (withBody) {
        // More bytes than the length are allowed, since answers to further requests may follow.
        // The subtraction can't wrap, as the four bytes at `end` were found.
        if (bytes.size() - end - 4 < size) Broken("an answer is shorter than its Content-Length", answer.Head);
        answer.Body = bytes.substr(end + 4, size);
    }
    return answer;
}

void ExpectMessage(const Answer& answer) {
    // With exceptions off, a body that is not JSON becomes a discarded value, which fails
    // is_object. The contains test must come before the lookups, because indexing a const object
    // by a missing key is undefined.
    const auto body = nlohmann::json::parse(answer.Body, nullptr, false);
    if (!body.is_object() || !body.contains("message") || !body["message"].is_string() || body["message"].get<std::string>().empty())
        Broken("an error answer does not say why in JSON", answer.Head + answer.Body);
}

std::string WithoutLineEnds(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Without this, the input could end the request line or header it is placed in and start lines
    // of its own.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

}  // namespace

void ServerRequest(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string answers = Fixture::Get().Server().Answer(bytes);
    if (answers.empty()) return;  // no request began (nothing, or only empty lines)
    // A HEAD's answer has a length but no body.
    const auto start = bytes.find_first_not_of("\r\n");
    // The test for npos comes first, since compare throws on a position past the end.
    const bool head = start != std::string::npos && bytes.compare(start, 5, "HEAD ") == 0;
    const Answer answer = FirstAnswer(answers, !head);
    if (answer.Status >= 400 && !head) ExpectMessage(answer);
}

void ServerUpload(const std::uint8_t* data, std::size_t size) {
    auto& fixture = Fixture::Get();
    const std::string body(reinterpret_cast<const char*>(data), size);
    // The input is the entire body, so it must bring its own "--zavikomfuzz" lines to form parts.
    // The length is counted from it, so the request is complete whatever the bytes are.
    const std::string request = "POST /api/comment HTTP/1.1\r\nHost: h\r\n"
                                "Content-Type: multipart/form-data; boundary=zavikomfuzz\r\n"
                                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    const Answer answer = FirstAnswer(fixture.Server().Answer(request));
    switch (answer.Status) {
        case 400: case 409: case 413: case 415: case 422: return ExpectMessage(answer);
        case 201: break;
        default: Broken("an upload got an unexpected status", answer.Head + answer.Body);
    }
    // Stored: what was kept is what the API promises to keep.
    const auto review = nlohmann::json::parse(answer.Body, nullptr, false);
    if (!review.is_object() || !review["user"].is_string() || !review["description"].is_string() || !review["token"].is_string() ||
        !review["photo"].is_array() || review["photo"].size() != 1)
        Broken("a stored review's answer lacks its members", answer.Body);
    const std::string email = review["user"], description = review["description"], token = review["token"];
    if (!server::PlausibleEmail(email) || !server::IsValidUtf8(email)) Broken("an address that is none was stored", email);
    if (description.empty() || description.size() > server::FeedbackStore::MAX_DESCRIPTION_BYTES || !server::IsValidUtf8(description))
        Broken("a review's text that is not taken was stored", description);
    if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos) Broken("a token is not 64 hex digits", token);
    // From here on the checks use what the store gives back for the token, not what the answer
    // claims.
    const auto stored = fixture.Store().ByToken(token);
    if (!stored || stored->Email != email || stored->Description != description) Broken("the answer is not the stored review", token);
    std::ifstream in(fixture.Store().PhotoDir() / stored->Photo, std::ios::binary);
    const std::string photo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string extension, error;
    // Runs on the bytes read back from the photo folder. The extension is only an output the call
    // requires.
    if (!server::CheckPicture(photo, server::FeedbackStore::MAX_PHOTO_SIDE, extension, error))
        Broken("a stored photo does not pass the check", error);
}

void ServerStoragePath(const std::uint8_t* data, std::size_t size) {
    auto& fixture = Fixture::Get();
    const std::string path(reinterpret_cast<const char*>(data), size);
    // The resolution alone, on the path as httplib hands it over (decoded).
    if (const auto file = server::ResolveInside(fixture.Storage(), path)) {
        std::error_code error;
        const auto root = fs::canonical(fixture.Storage(), error);
        // Both paths are canonical, so a link above the storage folder can't make a good file look
        // outside. With the root at /r/storage, a file /r/secret.txt would give "../secret.txt".
        const auto relative = file->lexically_relative(root);
        if (!fs::is_regular_file(*file, error) || relative.empty() || *relative.begin() == "..")
            Broken("a path resolved outside the storage folder", file->string());
    }
    // And through the server, percent-encoding and all.
    const Answer answer = FirstAnswer(fixture.Server().Answer("GET /storage/" + WithoutLineEnds(data, size) + " HTTP/1.1\r\n\r\n"));
    if (answer.Status == 200) {
        const auto& files = fixture.Files();
        // Accepts the bytes of any stored file, not necessarily the one the path names.
        if (std::find(files.begin(), files.end(), answer.Body) == files.end()) Broken("a 200 from /storage is no stored file", answer.Body);
        return;
    }
    if (answer.Body.find(Fixture::SECRET) != std::string::npos) Broken("the secret beside the content was served");
    if (answer.Status < 400 || answer.Status >= 500) Broken("a storage path got an unexpected status", answer.Head);
    ExpectMessage(answer);
}

void ServerRanges(const std::uint8_t* data, std::size_t size) {
    static const std::string FILE = RangedBytes();
    const std::string request = "GET /storage/dir/b.bin HTTP/1.1\r\nRange: " + WithoutLineEnds(data, size) + "\r\n\r\n";
    const Answer answer = FirstAnswer(Fixture::Get().Server().Answer(request));
    // A slice named by "bytes A-B/1000" must be those bytes of the file.
    const auto checkSlice = [](const std::string& range, const std::string& bytes) {
        unsigned long long first = 0, last = 0, total = 0;
        char tail = 0;
        // The trailing %c catches text after the total: "bytes 0-99/1000" converts three values
        // and passes, while "bytes 0-99/1000x" converts four and fails.
        if (std::sscanf(range.c_str(), "bytes %llu-%llu/%llu%c", &first, &last, &total, &tail) != 3 || total != FILE.size() ||
            first > last || last >= FILE.size())
            Broken("a part's Content-Range is malformed", range);
        if (bytes != FILE.substr(first, last - first + 1)) Broken("a part's bytes are not the file's", range);
        return std::make_pair(first, last);
    };
    switch (answer.Status) {
        case 200:
            // The server also sends the whole file when more than MAX_PARTS spans remain after
            // joining.
            if (answer.Body != FILE) Broken("a 200 is not the whole file");
            return;
        case 416:
            if (answer.Header("Content-Range") != "bytes */1000") Broken("a 416 does not give the file's size", answer.Head);
            return;
        case 206: break;
        default: Broken("a range got an unexpected status", answer.Head);
    }
    const std::string type = answer.Header("Content-Type");
    // A single span comes as a plain body, with its Content-Range among the answer's own headers.
    if (type.rfind("multipart/byteranges; boundary=", 0) != 0) {
        checkSlice(answer.Header("Content-Range"), answer.Body);
        return;
    }
    const std::string boundary = type.substr(type.find('=') + 1);
    const std::string& body = answer.Body;
    std::size_t at = 0, parts = 0;
    unsigned long long previous = 0;
    const std::string open = "--" + boundary + "\r\n";
    // `at` stands on a delimiter at each turn. The closing one has "--" instead of a line end
    // after the boundary, so it doesn't match and ends the loop.
    while (body.compare(at, open.size(), open) == 0) {
        const auto head = body.find("\r\n\r\n", at);
        // The line end before a delimiter belongs to the delimiter, so it is left out of the
        // part's bytes. A missing blank line passes npos on to the check below.
        const auto next = head == std::string::npos ? head : body.find("\r\n--" + boundary, head + 4);
        if (next == std::string::npos) Broken("a part does not end", body.substr(at, 200));
        // Ends with the last header's line end, so the search for the end of Content-Range
        // succeeds even if it comes last.
        const std::string headers = body.substr(at + open.size(), head + 2 - at - open.size());
        const auto rangeAt = headers.find("Content-Range: ");
        if (rangeAt == std::string::npos) Broken("a part has no Content-Range", headers);
        const auto [first, last] = checkSlice(headers.substr(rangeAt + 15, headers.find("\r\n", rangeAt) - rangeAt - 15),
                                              body.substr(head + 4, next - head - 4));
        // Sorted, and joined where they touch.
        if (parts > 0 && first <= previous + 1) Broken("parts overlap or touch", headers);
        previous = last;
        ++parts;
        // Skips only the line end, leaving `at` on the dashes of the next delimiter.
        at = next + 2;
    }
    // One span is never sent as multipart, and 16 is MAX_PARTS in server/ContentServer.cpp; the
    // two must change together.
    if (parts < 2 || parts > 16) Broken("a multipart answer has the wrong number of parts", std::to_string(parts));
    if (body.substr(at) != "--" + boundary + "--\r\n") Broken("a multipart answer does not close", body.substr(at, 200));
}

}  // namespace fuzz
