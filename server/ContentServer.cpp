#include "server/ContentServer.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace server {

namespace {

constexpr const char* JSON_TYPE = "application/json; charset=utf-8";

// Enough workers that a few open keep-alive connections (the app keeps up to five list
// requests and a video stream in flight) never starve a new one.
constexpr std::size_t WORKER_THREADS = 16;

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

// Streams a file (or the requested part of it) without reading it whole.
void ServeFile(const fs::path& file, std::uintmax_t size, httplib::Response& res) {
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (!*stream) {
        res.status = 404;
        return;
    }
    res.set_header("Accept-Ranges", "bytes");
    res.set_content_provider(
        std::size_t(size), ContentTypeFor(file),
        [stream](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::vector<char> buffer(std::min(length, CHUNK_BYTES));
            stream->clear();
            stream->seekg(std::streamoff(offset));
            stream->read(buffer.data(), std::streamsize(buffer.size()));
            const auto got = std::size_t(stream->gcount());
            if (got == 0) return false;
            return sink.write(buffer.data(), got);
        });
}

// Whether every requested range starts inside a file of `size` bytes.
bool RangesSatisfiable(const httplib::Ranges& ranges, std::uintmax_t size) {
    return std::all_of(ranges.begin(), ranges.end(), [size](const httplib::Range& range) {
        const auto [first, last] = range;
        if (first == -1) return last > 0 && size > 0;  // the last N bytes
        return std::uintmax_t(first) < size;
    });
}

// httplib slices the body by the ranges as they were asked for, so "bytes=0-999999" of a small
// file would promise bytes that are not there. A range that runs past the end means "to the
// end"; the request object is httplib's own, mutable one, handed to handlers as const.
void ClampRangesTo(const httplib::Request& req, std::uintmax_t size) {
    auto& ranges = const_cast<httplib::Ranges&>(req.ranges);
    for (auto& [first, last] : ranges) {
        if (first != -1 && last != -1 && std::uintmax_t(last) >= size) last = -1;
        if (first == -1 && std::uintmax_t(last) > size) last = ssize_t(size);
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

ContentServer::ContentServer(fs::path contentDir, RequestLog log)
    : _contentDir(std::move(contentDir)),
      _log(log ? std::move(log) : RequestLog(WriteStderr)),
      _http(std::make_unique<httplib::Server>()) {
    _http->new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
    _http->set_tcp_nodelay(true);
    // httplib's default also sets SO_REUSEPORT, which lets a second server share a busy port
    // and take half its connections; a busy port should be an error instead.
    _http->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    _http->set_keep_alive_max_count(1000);
    _http->set_keep_alive_timeout(10);
    AddContentRoutes();
    _http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        std::string path = req.path;
        // A hostile path must not write control bytes to the terminal.
        std::replace_if(path.begin(), path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        std::string line = req.method + " " + path + " " + std::to_string(res.status);
        if (auto range = req.get_header_value("Range"); !range.empty()) line += " (" + range + ")";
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
        if (!req.ranges.empty() && !RangesSatisfiable(req.ranges, size)) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(size));
            return;
        }
        ClampRangesTo(req, size);
        ServeFile(*file, size, res);
    });
}

int ContentServer::Start(const std::string& host, int port) {
    if (_thread.joinable()) throw std::logic_error("the content server is already running");
    _port = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    if (_port <= 0) {
        _port = 0;
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    // The socket listens from here on, so clients may connect before the thread accepts. But
    // httplib's stop() only works once its loop runs, so wait for that: a Stop() right after
    // Start() would otherwise leave the loop running and the join waiting forever.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    _thread = std::thread([this, ended] {
        _http->listen_after_bind();
        *ended = true;
    });
    while (!_http->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _port;
}

void ContentServer::Stop() {
    if (!_thread.joinable()) return;
    _http->stop();
    _thread.join();
}

}  // namespace server
