#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

struct HttpSettings {
    // Giving up on a server that does not accept the connection.
    double ConnectTimeoutSeconds = 10;
    // A transfer that moves less than StallBytesPerSecond for StallSeconds is aborted.
    long StallSeconds = 30;
    long StallBytesPerSecond = 1;
    // Every request ends within this, whatever the server does (trickles, never closes,
    // redirects): a server that sends a byte now and then is not stalled, yet never done.
    double RequestSeconds = 30;
    // An answer bigger than this is cut off as a failure rather than filling memory (a request
    // may set a smaller cap of its own).
    std::size_t MaxBodyBytes = std::size_t(512) << 20;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte of `text` but what RFC 3986 calls unreserved (ASCII letters and
// digits, "-", ".", "_", "~"), whatever the locale: a value for a URL's query, or one segment
// of its path. Only those bytes mean the same to every server and program that reads it.
std::string PercentEncode(std::string_view text);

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

    // Before Send: an answer over `bytes` fails (announced or as it arrives, counted after
    // decompression); a cap above the client's MaxBodyBytes has no effect.
    HttpRequest& SetMaxBody(std::size_t bytes);
    // Before Send: the request ends within `seconds` (if sooner than the client's limit).
    HttpRequest& SetTimeLimit(double seconds);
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
    // Whether no connection could be made at all (refused, no such host, the connect timed
    // out); a server that connected and then stalled is not counted.
    bool CouldNotConnect() const;
    // Whether the request ran out of time: its overall limit, its stall limit or its connect.
    bool TimedOut() const;
    // Whether the answer was refused for being over the body cap.
    bool TooLarge() const;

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
    // Percent-encodes a path for a URL: each segment as PercentEncode does, the "/" between them kept.
    static std::string EncodePath(const std::string& path);
};

}  // namespace engine
