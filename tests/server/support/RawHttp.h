#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// HTTP spoken byte by byte on a socket of 127.0.0.1, for the requests a library client will not
// send: malformed heads, chunked and compressed bodies, clients that trickle or sit idle.
namespace rawhttp {

struct Answer {
    int Status = 0;  // 0 when no answer came
    std::string Head;
    std::string Body;
    bool Closed = false;  // the server closed the connection after the answer
    std::string Header(std::string_view name) const;
};

class Connection {
public:
    explicit Connection(int port);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Send(std::string_view bytes);
    // Sends `body` piece by piece while watching for an early answer, as a client streaming an
    // upload does; stops at the first answer or when the server closes. Returns the bytes sent.
    std::size_t SendWhileListening(std::string_view head, const std::vector<std::string>& pieces, std::size_t repeat);
    // One answer, read within `wait`; Status 0 when none came.
    Answer Read(std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    // Whether the server has closed the connection (within `wait`).
    bool ClosedWithin(std::chrono::milliseconds wait);
    int Fd() const { return _fd; }

private:
    int _fd = -1;
    std::string _pending;
};

// One request on a fresh connection and its answer.
Answer Exchange(int port, std::string_view request, std::chrono::milliseconds wait = std::chrono::milliseconds(5000));

// A multipart/form-data body with the boundary "zavikom-test".
std::string Multipart(const std::vector<std::vector<std::string>>& fields);
constexpr const char* MULTIPART_TYPE = "multipart/form-data; boundary=zavikom-test";

// gzip (or zlib, for HTTP's "deflate") of `bytes`.
std::string Compress(std::string_view bytes, bool gzip = true);
// A chunked body of `bytes` in pieces of `piece` bytes.
std::string Chunked(std::string_view bytes, std::size_t piece);

}  // namespace rawhttp
