#include "server/ContentServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "server/HttpServer.h"
#include "server/RequestReader.h"

namespace fs = std::filesystem;

namespace server {

namespace {

constexpr const char* JSON_TYPE = "application/json; charset=utf-8";

// Files are streamed in pieces of this size, so a video range never sits whole in memory.
constexpr std::size_t CHUNK_BYTES = 64 * 1024;

// The JSON documents of the content API; each route maps its matched path to a file.
constexpr std::array<const char*, 2> API_ROUTES = {
    R"(/api/(languages|game|background-image))",
    R"(/api/((?:en|ru)/(?:lifehack|exercise|carpet)))",
};

bool IsInside(const fs::path& root, const fs::path& file) {
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

void WriteStderr(std::string_view line) {
    // One write per line, so lines of concurrent requests never interleave.
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// What an answer from a file is made of: pieces of the file and, between the parts of a
// multipart answer, the text of their headers.
struct Piece {
    std::string Text;
    std::uint64_t First = 0;   // of the file, when Text is empty
    std::uint64_t Length = 0;  // of the file, when Text is empty
    std::uint64_t Size() const { return Text.empty() ? Length : Text.size(); }
};

struct Span {
    std::uint64_t First, Last;  // inclusive
};

// More parts than this (after joining those that touch) and the whole file is the answer, as
// HTTP allows: a request for many tiny ranges must not cost more than the file.
constexpr std::size_t MAX_PARTS = 16;

// The byte spans that `ranges` (as httplib parsed a valid Range header) ask of a file of `size`
// bytes, sorted, with those that overlap or touch joined; empty when none is satisfiable.
std::vector<Span> Satisfiable(const httplib::Ranges& ranges, std::uint64_t size) {
    std::vector<Span> spans;
    for (const auto& [first, last] : ranges) {
        if (size == 0) break;
        if (first < 0) {
            // The last N bytes; "-0" asks for nothing.
            if (last <= 0) continue;
            spans.push_back({size - std::min<std::uint64_t>(std::uint64_t(last), size), size - 1});
        } else if (std::uint64_t(first) < size) {
            const std::uint64_t end = last < 0 ? size - 1 : std::min<std::uint64_t>(std::uint64_t(last), size - 1);
            spans.push_back({std::uint64_t(first), end});
        }
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.First < b.First; });
    std::vector<Span> joined;
    for (const auto& span : spans) {
        if (!joined.empty() && span.First <= joined.back().Last + 1)
            joined.back().Last = std::max(joined.back().Last, span.Last);
        else
            joined.push_back(span);
    }
    return joined;
}

std::string ContentRange(const Span& span, std::uint64_t size) {
    return "bytes " + std::to_string(span.First) + "-" + std::to_string(span.Last) + "/" + std::to_string(size);
}

std::string NewBoundary() {
    std::random_device random;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string boundary = "zavikom-";
    for (int i = 0; i < 24; ++i) boundary += HEX[random() % 16];
    return boundary;
}

// Streams the pieces of an answer from the file, a chunk at a time, so a video range never sits
// whole in memory.
void ServePieces(const fs::path& file, std::vector<Piece> pieces, const std::string& type, httplib::Response& res) {
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (!*stream) {
        res.status = 404;
        return;
    }
    std::uint64_t total = 0;
    for (const auto& piece : pieces) total += piece.Size();
    if (total == 0) {
        // httplib sends no Content-Length for an empty provider.
        res.set_content("", type);
        return;
    }
    res.set_content_provider(
        std::size_t(total), type,
        [stream, pieces = std::move(pieces)](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::uint64_t start = 0;
            for (const auto& piece : pieces) {
                const auto size = piece.Size();
                if (offset >= start + size) {
                    start += size;
                    continue;
                }
                const std::uint64_t at = offset - start;
                const std::size_t n = std::size_t(std::min<std::uint64_t>({size - at, length, CHUNK_BYTES}));
                if (!piece.Text.empty()) return sink.write(piece.Text.data() + at, n);
                std::vector<char> buffer(n);
                stream->clear();
                stream->seekg(std::streamoff(piece.First + at));
                stream->read(buffer.data(), std::streamsize(n));
                const auto got = std::size_t(stream->gcount());
                if (got == 0) return false;
                return sink.write(buffer.data(), got);
            }
            return false;
        });
}

// A file whole, one part of it, or several parts as multipart/byteranges, as the request's
// ranges ask; 416 when none of them is inside the file.
void ServeFile(const httplib::Request& req, const fs::path& file, std::uint64_t size, httplib::Response& res) {
    const std::string type = ContentTypeFor(file);
    res.set_header("Accept-Ranges", "bytes");
    // The parts are made here: httplib's own multipart ranges give a file answer a size of 0.
    const auto requested = req.ranges;
    const_cast<httplib::Request&>(req).ranges.clear();
    auto spans = Satisfiable(requested, size);
    if (requested.empty() || spans.size() > MAX_PARTS) {
        res.status = 200;
        return ServePieces(file, {Piece{"", 0, size}}, type, res);
    }
    if (spans.empty()) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    res.status = 206;
    if (spans.size() == 1) {
        res.set_header("Content-Range", ContentRange(spans[0], size));
        return ServePieces(file, {Piece{"", spans[0].First, spans[0].Last - spans[0].First + 1}}, type, res);
    }
    const std::string boundary = NewBoundary();
    std::vector<Piece> pieces;
    for (const auto& span : spans) {
        pieces.push_back({"--" + boundary + "\r\nContent-Type: " + type + "\r\nContent-Range: " + ContentRange(span, size) + "\r\n\r\n"});
        pieces.push_back({"", span.First, span.Last - span.First + 1});
        pieces.push_back({"\r\n"});
    }
    pieces.push_back({"--" + boundary + "--\r\n"});
    ServePieces(file, std::move(pieces), "multipart/byteranges; boundary=" + boundary, res);
}

// The body of an error answer that has none of its own.
std::string ErrorMessage(int status) {
    switch (status) {
        case 400: return "the request is malformed";
        case 404: return "there is nothing at this address";
        case 405: return "this address does not take that method";
        case 413: return "the request is too large";
        case 414: return "the address is too long";
        case 416: return "the range is outside the file";
        default: return std::string(ReasonPhrase(status));
    }
}

}  // namespace

std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    fs::path file = root;
    std::size_t start = 0;
    while (start <= relative.size()) {
        auto end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const auto segment = relative.substr(start, end - start);
        if (segment == "..") return std::nullopt;
        if (!segment.empty() && segment != ".") file /= std::string(segment);
        start = end + 1;
    }

    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    // The lexical checks keep the path below the folder; this one catches links that point out.
    const auto realRoot = fs::canonical(root, error);
    if (error) return std::nullopt;
    const auto realFile = fs::canonical(file, error);
    if (error || !IsInside(realRoot, realFile)) return std::nullopt;
    return realFile;
}

std::string ContentTypeFor(const fs::path& file) {
    static const std::vector<std::pair<std::string, std::string>> TYPES = {
        {".json", JSON_TYPE},     {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},  {".svg", "image/svg+xml"},     {".webp", "image/webp"},
        {".gif", "image/gif"},    {".mp4", "video/mp4"},         {".webm", "video/webm"},
        {".ogg", "audio/ogg"},    {".wav", "audio/wav"},         {".mp3", "audio/mpeg"},
        {".txt", "text/plain; charset=utf-8"}, {".html", "text/html; charset=utf-8"},
    };
    const auto extension = Lower(file.extension().string());
    for (const auto& [ext, type] : TYPES) {
        if (ext == extension) return type;
    }
    return "application/octet-stream";
}

ContentServer::ContentServer(fs::path contentDir, RequestLog log) : ContentServer(std::move(contentDir), std::move(log), HttpLimits{}) {}

ContentServer::ContentServer(fs::path contentDir, RequestLog log, const HttpLimits& limits)
    : _contentDir(std::move(contentDir)),
      _log(log ? std::move(log) : RequestLog(WriteStderr)),
      _http(std::make_unique<HttpServer>(limits)) {
    _http->set_tcp_nodelay(true);
    // httplib's default also sets SO_REUSEPORT, which lets a second server share a busy port
    // and take half its connections; a busy port should be an error instead.
    _http->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Only files are answered in parts; httplib would otherwise cut JSON answers by the Range
    // header too, errors included. The request object is httplib's own, mutable one.
    _http->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        if (!req.path.starts_with("/storage/")) const_cast<httplib::Request&>(req).ranges.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // httplib's own refusals (a broken multipart body, a form over its limit, an address too
    // long) and the routes' bare 404s get the {"message"} body every error answer promises
    // (HttpServer's own refusals have theirs). An error is never a slice.
    // "Handled" has httplib finish the answer as a route's (its Content-Length among it).
    _http->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
        const_cast<httplib::Request&>(req).ranges.clear();
        if (res.body.empty() && !res.content_provider_) {
            const auto body = nlohmann::json{{"message", ErrorMessage(res.status)}}.dump();
            res.set_content(body, "application/json");
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    AddContentRoutes();
    _http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        std::string path = req.path;
        // A hostile path must not write control bytes to the terminal.
        std::replace_if(path.begin(), path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        std::string line = req.method + " " + path + " " + std::to_string(res.status);
        if (auto range = req.get_header_value("Range"); !range.empty()) line += " (" + range + ")";
        _log(line);
    });
    _http->SetRefusalLog([this](const std::string& method, const std::string& target, int status) {
        std::string line = method + " " + target.substr(0, target.find('?')) + " " + std::to_string(status);
        std::replace_if(line.begin(), line.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        _log(line);
    });
}

ContentServer::~ContentServer() { Stop(); }

void ContentServer::AddContentRoutes() {
    const auto apiDir = _contentDir / "api";
    for (const char* pattern : API_ROUTES) {
        _http->Get(pattern, [apiDir](const httplib::Request& req, httplib::Response& res) {
            const auto file = ResolveInside(apiDir, req.matches[1].str() + ".json");
            std::ifstream in;
            if (file) in.open(*file, std::ios::binary);
            if (!in.is_open()) {
                res.status = 404;
                return;
            }
            const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            res.set_content(body, JSON_TYPE);
        });
    }

    const auto storageDir = _contentDir / "storage";
    _http->Get(R"(/storage/(.*))", [storageDir](const httplib::Request& req, httplib::Response& res) {
        const auto file = ResolveInside(storageDir, req.matches[1].str());
        if (!file) {
            res.status = 404;
            return;
        }
        std::error_code error;
        const auto size = fs::file_size(*file, error);
        if (error) {
            res.status = 404;
            return;
        }
        ServeFile(req, *file, size, res);
    });
}

int ContentServer::Start(const std::string& host, int port) {
    _port = 0;
    _port = _http->Start(host, port);
    return _port;
}

void ContentServer::Stop() { _http->Stop(); }

httplib::Server& ContentServer::Http() { return *_http; }

std::string ContentServer::Answer(std::string_view requestBytes) { return _http->AnswerWhole(requestBytes); }

}  // namespace server
