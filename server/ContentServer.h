#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace server {

class HttpServer;
struct HttpLimits;

// The development content server: answers the app's content requests from a folder.
//
//   GET /api/languages, /api/game, /api/background-image   -> DIR/api/<name>.json
//   GET /api/{en|ru}/{lifehack|exercise|carpet}           -> DIR/api/<lang>/<name>.json
//   GET /storage/<path>                                   -> DIR/storage/<path>, with byte ranges
//
// Paths arrive percent-decoded; a path that would leave its folder, or names nothing in it,
// answers 404. Every error answer carries {"message": ...}. The server runs on its own threads
// between Start() and Stop(), its connections kept by HttpServer within its limits.
class ContentServer {
public:
    // One line per request ("GET /api/game 200"); the default writes to standard error.
    using RequestLog = std::function<void(std::string_view line)>;

    explicit ContentServer(std::filesystem::path contentDir, RequestLog log = {});
    ContentServer(std::filesystem::path contentDir, RequestLog log, const HttpLimits& limits);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds host:port (port 0 picks a free one), starts serving and returns the bound port.
    // Throws std::runtime_error when the address cannot be bound.
    int Start(const std::string& host, int port);
    // Stops serving and waits for the server's threads; safe to call twice.
    void Stop();

    int Port() const { return _port; }
    const std::filesystem::path& ContentDir() const { return _contentDir; }

    // Other APIs (the feedback API) register their routes here before Start(); the content
    // routes only claim the paths listed above, so they never shadow them.
    httplib::Server& Http();

    // The answers a client that sent `requestBytes` on one connection would get; no socket is
    // involved. Only while the server runs (the fuzz targets drive the server this way).
    std::string Answer(std::string_view requestBytes);

private:
    void AddContentRoutes();

    std::filesystem::path _contentDir;
    RequestLog _log;
    std::unique_ptr<HttpServer> _http;
    int _port = 0;
};

// The file that `relative` (a decoded URL path below `root`) names inside `root`, or nothing
// when it is absent, not a regular file, or would leave `root`: "..", NUL, backslash, an absolute
// path, or a symbolic link pointing out of the folder.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative);

// Content type of a served file by its extension (letter case ignored).
std::string ContentTypeFor(const std::filesystem::path& file);

}  // namespace server
