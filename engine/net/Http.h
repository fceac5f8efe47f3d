#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

struct HttpSettings {
    // Giving up on a server that does not accept the connection.
    double ConnectTimeoutSeconds = 10;
    // A transfer that moves less than StallBytesPerSecond for StallSeconds is aborted; there is
    // no overall limit, so big files on slow links still arrive.
    long StallSeconds = 30;
    long StallBytesPerSecond = 1;
    // An answer bigger than this is cut off as a failure rather than filling memory.
    std::size_t MaxBodyBytes = std::size_t(512) << 20;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One field of a multipart form; a file field carries a file name, a content type and bytes.
struct FormField {
    std::string Name;
    std::string Value;
    bool IsFile = false;
    std::string FileName;
    std::string ContentType;
    std::vector<std::uint8_t> Data;

    static FormField Text(std::string name, std::string value) {
        FormField f;
        f.Name = std::move(name);
        f.Value = std::move(value);
        return f;
    }
    static FormField File(std::string name, std::string fileName, std::string contentType, std::vector<std::uint8_t> data) {
        return {std::move(name), "", true, std::move(fileName), std::move(contentType), std::move(data)};
    }
};

struct HttpState;

// An HTTP request driven by the frame loop. Made, then sent (awaiting it sends it too); a task
// that awaits it resumes in the frame in which it finished. The result tells a network failure
// (no connection, refused, timed out, bad address) from an HTTP error status (400 and above)
// from success. Dropping the last copy of an unfinished request aborts it.
class HttpRequest {
public:
    // Addresses built from server data: only http and https are allowed.
    static HttpRequest Get(const std::string& url, HttpHeaders headers = {});
    static HttpRequest PostForm(const std::string& url, std::vector<FormField> fields, HttpHeaders headers = {});
    // A file:// read of a file inside the private storage folder; any other path fails.
    static HttpRequest GetStorageFile(const std::filesystem::path& path);

    HttpRequest& Send();
    void Abort();

    bool IsDone() const;
    bool IsNetworkError() const;
    bool IsHttpError() const;
    bool Succeeded() const { return IsDone() && !IsNetworkError() && !IsHttpError(); }
    long ResponseCode() const;
    // The transport's error text, or the status line of an HTTP error.
    const std::string& Error() const;
    std::string Text() const;
    const std::vector<std::uint8_t>& Bytes() const;
    std::vector<std::uint8_t> TakeBytes();
    // Whether the failure was a connect failure or a time-out (the server is unreachable or
    // not answering), as opposed to an error of this one request.
    bool ServerUnreachable() const;

    struct Awaiter {
        std::shared_ptr<HttpState> State;
        bool await_ready() const noexcept;
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::Park(detail::RecordOf(h), h, Wait{WaitKind::Signal, 0, 0, DoneCheck()});
        }
        std::function<bool()> DoneCheck() const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await();

private:
    struct Owner;
    explicit HttpRequest(std::shared_ptr<Owner> owner) : _owner(std::move(owner)) {}
    std::shared_ptr<Owner> _owner;
};

// The client as a whole. Its transfers move on in every frame and while the frame loop sleeps:
// from its first request on it is a frame service and the loop's waiter.
class Http {
public:
    static HttpSettings& Settings();
    // Aborts everything in flight and closes the connections kept for reuse.
    static void Shutdown();
    // Percent-encodes a path for a URL, keeping "/" and the characters that need no escape.
    static std::string EncodePath(const std::string& path);
};

}  // namespace engine
