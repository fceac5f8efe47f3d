#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

// How long and how much a connection may take.
struct HttpLimits {
    std::size_t MaxHeadBytes = 64 * 1024;
    // From a request's first byte to its last; a request not in by then is answered 408.
    std::chrono::milliseconds RequestTime{30'000};
    // The longest silence in the middle of a request.
    std::chrono::milliseconds ReadPause{10'000};
    // The longest an answer waits for its client to take more of it.
    std::chrono::milliseconds WritePause{5'000};
    // The longest a connection may sit between requests, and how many it may make.
    std::chrono::milliseconds KeepAlive{5'000};
    std::size_t KeepAliveRequests = 100;
    // Open connections; when all are taken, the one that has waited longest without sending a
    // whole request makes room for the new one.
    std::size_t MaxConnections = 512;
    std::size_t Workers = 16;
    // The request bytes held at once over all connections; past it, bodies are read no further
    // until others are answered.
    std::size_t MaxHeldBytes = 64 << 20;
    // After a refusal the connection reads and drops what the client still sends for this long,
    // so that the answer is read before the connection closes.
    std::chrono::milliseconds Linger{2'000};
};

// cpp-httplib's server with connections of our own. httplib gives each connection a worker for
// its whole life, so a few clients that send slowly or sit idle on keep-alive take every worker;
// and its reader holds chunked bodies whole and decodes compressed ones without a limit.
//
// Here one thread accepts and reads every connection without blocking, each request through a
// RequestReader (head, framing, coding and the body cap, which is httplib's payload maximum),
// within the deadlines of HttpLimits. Only a request that has fully arrived goes to a worker,
// which runs httplib's routing and handlers on it and writes the answer; between requests the
// connection goes back to the reading thread. A slow or idle client costs a socket, never a worker.
class HttpServer : public httplib::Server {
public:
    // One line for each request refused before it reached the routes.
    using RefusalLog = std::function<void(const std::string& method, const std::string& target, int status)>;

    explicit HttpServer(HttpLimits limits = {});
    ~HttpServer() override;

    void SetRefusalLog(RefusalLog log) { _refusalLog = std::move(log); }
    const HttpLimits& Limits() const { return _limits; }

    // Binds host:port (0 picks a free port), starts serving and returns the port. Throws
    // std::runtime_error when the address cannot be bound.
    int Start(const std::string& host, int port);
    // Stops serving: open connections are closed, running answers cut; waits for every thread.
    void Stop();

    // The answers a connection that sent `bytes` would get, without a socket (the fuzz targets'
    // way in). Serves only between Start and Stop.
    std::string AnswerWhole(std::string_view bytes);

private:
    struct Connection;
    using Clock = std::chrono::steady_clock;

    void ReadLoop();
    void WorkLoop();
    void Accept();
    bool MakeRoom();
    void Read(Connection& c);
    void Feed(Connection& c, std::string_view bytes);
    void Dispatch(Connection& c);
    void Answer(Connection& c);
    void TakeBack(Connection& c);
    void Refuse(Connection& c, int status, std::string message);
    void Flush(Connection& c);
    void CheckDeadlines(Clock::time_point now);
    int NextTimeout(Clock::time_point now) const;
    bool Paused(const Connection& c) const;
    void Hold(Connection& c, std::size_t bytes);
    // Marks a connection to close; Sweep() closes the marked ones where no reference is held.
    void Drop(Connection& c);
    void Sweep();
    std::size_t BodyCap() const { return payload_max_length_; }

    HttpLimits _limits;
    RefusalLog _refusalLog;
    int _listen = -1;
    int _wake = -1;  // an eventfd: workers hand connections back, Stop() asks the loop to end
    std::atomic<bool> _stopping{false};
    std::thread _reader;
    std::vector<std::thread> _workers;

    // Owned by the reading thread; a connection a worker holds is left alone until it comes back.
    std::unordered_map<int, std::unique_ptr<Connection>> _connections;
    std::atomic<std::size_t> _held{0};
    Clock::time_point _acceptAgain{};

    std::mutex _mutex;
    std::condition_variable _work;
    std::deque<Connection*> _jobs;
    std::vector<Connection*> _done;
    bool _workersStop = false;
};

}  // namespace server
