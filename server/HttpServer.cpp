/*
 * Serves HTTP with one thread that polls the sockets and a fixed set of workers that run httplib's
 * handlers. Bytes go from Read through Feed into a RequestReader; a complete request passes
 * through Dispatch and _jobs to WorkLoop and Answer, and the connection returns through _done, the
 * eventfd and TakeBack. A bad or late request is refused by the reading thread itself. _mutex
 * guards both queues and _workersStop, and a connection changes threads only by way of those
 * queues. Closing takes two steps, Drop and then Sweep, so that connections can be marked while
 * the map is being walked.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "server/RequestReader.h"

namespace server {

namespace {

struct Peer {
    std::string RemoteIp;
    int RemotePort = 0;
    std::string LocalIp;
    int LocalPort = 0;
};

// For a family other than IPv4 and IPv6 the text stays empty and port is left as the caller set
// it. Ports arrive in network byte order: the bytes 1F 90 become 8080.
std::string IpOf(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

// What httplib reads a request from and writes its answer to: the request as the reading thread
// took it in (httplib never reads the socket), and the connection's socket for the answer, each
// wait for room bounded by the write pause. Without a socket (fd -1) the answer is kept.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(int fd, std::string request, std::chrono::milliseconds writePause, Peer peer)
        : _fd(fd), _request(std::move(request)), _writePause(writePause), _peer(std::move(peer)) {}

    bool is_readable() const override { return _offset < _request.size(); }
    bool is_writable() const override { return _fd < 0 || (!_failed && WaitWritable()); }

    ssize_t read(char* ptr, size_t size) override {
        // _offset never passes the size, so the subtraction cannot wrap. Once everything is read n
        // is 0, which httplib takes as the end of the input.
        const std::size_t n = std::min(size, _request.size() - _offset);
        std::memcpy(ptr, _request.data() + _offset, n);
        _offset += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (_fd < 0) {
            _written.append(ptr, size);
            return static_cast<ssize_t>(size);
        }
        std::size_t sent = 0;
        // The socket is non-blocking, so a large answer goes out in pieces: send until the
        // kernel's buffer is full, wait for room, go on. The write pause bounds each wait, not the
        // whole answer.
        while (sent < size && !_failed) {
            const ssize_t n = ::send(_fd, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!WaitWritable()) _failed = true;
            } else {
                _failed = true;
            }
        }
        // Bytes already sent are reported even when the write then failed. If 60 of 100 bytes went
        // out before the wait ran too long, this returns 60; the next call skips the loop, because
        // _failed stays set, and returns -1.
        return sent > 0 ? static_cast<ssize_t>(sent) : (_failed ? -1 : 0);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = _peer.RemoteIp;
        port = _peer.RemotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = _peer.LocalIp;
        port = _peer.LocalPort;
    }
    socket_t socket() const override { return _fd; }

    bool Failed() const { return _failed; }
    const std::string& Written() const { return _written; }

private:
    bool WaitWritable() const {
        pollfd p{_fd, POLLOUT, 0};
        int n;
        // An interrupted poll starts over with the full pause.
        do n = ::poll(&p, 1, static_cast<int>(_writePause.count()));
        while (n < 0 && errno == EINTR);
        // Zero means the pause ran out. A socket in error or hung up counts as not writable even
        // if POLLOUT is set with it, so write gives up instead of trying again.
        return n > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }

    int _fd;
    std::string _request;
    std::size_t _offset = 0;
    std::chrono::milliseconds _writePause;
    Peer _peer;
    // Set once and never cleared: after one failed write nothing more is sent, and Answer has the
    // connection closed.
    bool _failed = false;
    std::string _written;
};

}  // namespace

// Owned by _connections through a unique_ptr, so its address holds when the map rehashes; the
// queues rely on that for their plain pointers. While it is Busy the worker uses Request, Answered
// and CloseAfter, and the reading thread must leave those alone.
struct HttpServer::Connection {
    // Reading covers both waiting for a request and taking one in. Busy lasts from Dispatch to
    // TakeBack. Lingering follows a refusal and ends only in closing.
    enum class State { Reading, Busy, Lingering };

    int Fd = -1;
    Peer Address;
    State Now = State::Reading;
    std::unique_ptr<RequestReader> Reader;
    Clock::time_point Since;      // accepted, or last answered: the wait for a whole request began
    Clock::time_point FirstByte;  // of the request being read
    Clock::time_point LastByte;
    Clock::time_point LingerUntil;
    std::string Output;    // the reading thread's own bytes to send: "100 Continue", a refusal
    std::string Request;   // for the worker
    std::string Leftover;  // what came after the request: the start of the next one
    // Requests answered so far on this connection, compared with KeepAliveRequests in Answer.
    std::size_t Answered = 0;
    std::size_t Held = 0;  // this connection's part of _held
    bool CloseAfter = false;
    // Keeps Flush from shutting the sending side down twice.
    bool ShutWrite = false;
    bool Gone = false;
};

HttpServer::HttpServer(HttpLimits limits) : _limits(limits) {
    // No content route takes a body; the feedback API raises this to its upload's size.
    set_payload_max_length(64 * 1024);
    // httplib writes these into its Keep-Alive header; the reading thread keeps them.
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(_limits.KeepAlive).count());
    set_keep_alive_max_count(_limits.KeepAliveRequests);
    set_write_timeout(_limits.WritePause);
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Start(const std::string& host, int port) {
    if (_reader.joinable()) throw std::logic_error("the server is already running");
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    // Kept apart from svr_sock_ because Stop invalidates that one first and still needs the
    // descriptor to close it.
    _listen = svr_sock_;
    // httplib listens with a backlog of 5: a burst of new clients would wait for SYN retries.
    ::listen(_listen, SOMAXCONN);
    ::fcntl(_listen, F_SETFL, ::fcntl(_listen, F_GETFL) | O_NONBLOCK);
    _wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_wake < 0) throw std::runtime_error("no eventfd for the server");
    // Both flags may still be set from an earlier Stop. They are cleared before any thread starts,
    // or the new threads would end at once.
    _stopping = false;
    _workersStop = false;
    for (std::size_t i = 0; i < _limits.Workers; ++i) _workers.emplace_back([this] { WorkLoop(); });
    _reader = std::thread([this] { ReadLoop(); });
    return bound;
}

// The order matters. The reading thread ends first, and on its way out shuts down the sockets of
// busy connections, so that workers stuck in a write fail quickly. Then the workers are joined,
// and only then are connections freed, since workers hold pointers to them. A second call returns
// at once, as when the destructor follows an explicit Stop.
void HttpServer::Stop() {
    if (!_reader.joinable()) return;
    _stopping = true;
    // httplib's answers in progress look at its socket to see that the server stops.
    svr_sock_ = INVALID_SOCKET;
    const std::uint64_t one = 1;
    // Wakes the poll, which may be waiting without a timeout.
    [[maybe_unused]] auto written = ::write(_wake, &one, sizeof one);
    _reader.join();
    {
        std::lock_guard lock(_mutex);
        _workersStop = true;
    }
    _work.notify_all();
    for (auto& worker : _workers) worker.join();
    _workers.clear();
    for (auto& [fd, connection] : _connections) ::close(fd);
    _connections.clear();
    _jobs.clear();
    _done.clear();
    _held = 0;
    ::shutdown(_listen, SHUT_RDWR);
    ::close(_listen);
    ::close(_wake);
    _listen = _wake = -1;
}

// Only bodies are held back; heads are still read past the limit, each bounded by MaxHeadBytes.
bool HttpServer::Paused(const Connection& c) const {
    return c.Now == Connection::State::Reading && c.Reader && c.Reader->ReadingBody() && _held >= _limits.MaxHeldBytes;
}

void HttpServer::ReadLoop() {
    std::vector<pollfd> fds;
    while (!_stopping) {
        auto now = Clock::now();
        fds.clear();
        // Slots 0 and 1 are fixed, the eventfd and the listening socket, which is why the
        // connections start at index 2 below.
        fds.push_back({_wake, POLLIN, 0});
        // While accepting is put off the listening socket is not polled for input; a client still
        // waiting there would make every poll return at once.
        fds.push_back({_listen, static_cast<short>(now >= _acceptAgain ? POLLIN : 0), 0});
        for (const auto& [fd, c] : _connections) {
            if (c->Now == Connection::State::Busy) continue;
            short events = 0;
            if (!c->Output.empty()) events |= POLLOUT;
            if (c->Now == Connection::State::Lingering || !Paused(*c)) events |= POLLIN;
            fds.push_back({fd, events, 0});
        }
        if (::poll(fds.data(), fds.size(), NextTimeout(now)) < 0 && errno != EINTR) break;

        // Connections first: the accepts below may reuse the number of one closed here.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            auto it = _connections.find(fds[i].fd);
            if (it == _connections.end()) continue;
            Connection& c = *it->second;
            if (fds[i].revents & POLLOUT) Flush(c);
            // POLLHUP and POLLERR are reported without being asked for. Read lets recv find out
            // what happened. Flush may just have dropped the connection, hence the check of Gone.
            if (!c.Gone && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) Read(c);
        }
        Sweep();
        if (fds[0].revents & POLLIN) {
            std::uint64_t count;
            // Resets the counter, so one wake-up can stand for several workers. It must come
            // before the swap: a worker that adds to _done after the swap then writes a fresh
            // count, and the next poll sees it.
            [[maybe_unused]] auto got = ::read(_wake, &count, sizeof count);
            std::vector<Connection*> done;
            {
                std::lock_guard lock(_mutex);
                // The list is taken out so that TakeBack runs without the lock. TakeBack can reach
                // Dispatch, which locks the same mutex and would deadlock.
                done.swap(_done);
            }
            for (Connection* c : done) TakeBack(*c);
            Sweep();
        }
        if (fds[1].revents & POLLIN) Accept();
        // Checked after reading, so bytes that arrived in this round count before a deadline is
        // judged.
        CheckDeadlines(Clock::now());
        Sweep();
    }
    // Answers being written are cut, so the workers end at once.
    for (const auto& [fd, c] : _connections)
        if (c->Now == Connection::State::Busy) ::shutdown(fd, SHUT_RDWR);
}

// The time until the nearest deadline, in milliseconds for poll, or -1 when there is none. Busy
// connections have no deadline here; their workers wake the loop through the eventfd.
int HttpServer::NextTimeout(Clock::time_point now) const {
    auto next = Clock::time_point::max();
    if (now < _acceptAgain) next = _acceptAgain;
    for (const auto& [fd, c] : _connections) {
        if (c->Now == Connection::State::Busy) continue;
        if (c->Now == Connection::State::Lingering)
            next = std::min(next, c->LingerUntil);
        else if (c->Reader && c->Reader->Started())
            next = std::min({next, c->FirstByte + _limits.RequestTime, c->LastByte + _limits.ReadPause});
        else
            next = std::min(next, c->Since + _limits.KeepAlive);
    }
    if (next == Clock::time_point::max()) return -1;
    // The cast rounds down, so one is added to avoid waking just before the deadline: 0.4 ms left
    // becomes 0 + 1 = 1 ms. A deadline already past also gives 1, and 5000 ms left is cut to 1000.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
    return static_cast<int>(std::clamp<long long>(wait, 1, 1000));
}

void HttpServer::Accept() {
    // At most 64 clients a round, so that a burst does not keep the open connections waiting. The
    // rest stay in the backlog and the next poll reports them.
    for (int i = 0; i < 64; ++i) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(_listen, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            // Out of descriptors: close one to take the next, or look again shortly.
            if ((errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) && !MakeRoom())
                _acceptAgain = Clock::now() + std::chrono::milliseconds(100);
            // Also reached when nobody is left to accept, and after MakeRoom freed a descriptor;
            // the waiting client is then taken in the next round.
            return;
        }
        if (_connections.size() >= _limits.MaxConnections && !MakeRoom()) {
            // Every connection is being answered: this one is told to come back.
            const std::string answer = RefusalAnswer(503, "the server is busy; try again");
            [[maybe_unused]] auto sent = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto c = std::make_unique<Connection>();
        c->Fd = fd;
        c->Address.RemoteIp = IpOf(address, c->Address.RemotePort);
        sockaddr_storage local{};
        socklen_t localLength = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
            c->Address.LocalIp = IpOf(local, c->Address.LocalPort);
        c->Since = Clock::now();
        // The number cannot belong to an older entry, because Sweep closes a descriptor and erases
        // its entry together.
        _connections[fd] = std::move(c);
    }
}

// Closes one connection that no worker holds, and returns false when there is none. It sweeps at
// once, which frees every connection marked so far, so a caller must not keep a reference to any
// connection across this call.
bool HttpServer::MakeRoom() {
    // A connection finishing a refusal goes first; then the one that has waited longest for a
    // whole request: an idle keep-alive client, or one sending its request slowly.
    Connection* victim = nullptr;
    for (const auto& [fd, c] : _connections) {
        if (c->Gone || c->Now == Connection::State::Busy) continue;
        if (c->Now == Connection::State::Lingering) {
            victim = c.get();
            break;
        }
        if (!victim || c->Since < victim->Since) victim = c.get();
    }
    if (!victim) return false;
    Drop(*victim);
    Sweep();
    return true;
}

void HttpServer::Read(Connection& c) {
    std::array<char, 64 * 1024> buffer;
    // Up to 16 reads of 64 KiB, 1 MiB in all, before other connections get their turn. What is
    // left stays in the socket, and poll reports it again.
    for (int round = 0; round < 16 && !c.Gone; ++round) {
        // Checked before each read, since the Feed just done may have handed the connection to a
        // worker or filled the memory allowance.
        if (c.Now == Connection::State::Busy || Paused(c)) return;
        const ssize_t n = ::recv(c.Fd, buffer.data(), buffer.size(), 0);
        if (n > 0) {
            // After a refusal what still comes is dropped.
            if (c.Now == Connection::State::Reading) Feed(c, std::string_view(buffer.data(), std::size_t(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // The client closed, or the connection broke: in the middle of a request there is nobody
        // left to answer.
        Drop(c);
        return;
    }
}

// Gives the bytes to the request being read and acts on the outcome. The connection may be Busy,
// Lingering or marked Gone afterwards, so callers must look at its state before they go on with
// it.
void HttpServer::Feed(Connection& c, std::string_view bytes) {
    // Made only when bytes arrive, so an idle connection has no reader. The body cap is the one in
    // force at this moment.
    if (!c.Reader) c.Reader = std::make_unique<RequestReader>(RequestReader::Limits{_limits.MaxHeadBytes, BodyCap()});
    const bool started = c.Reader->Started();
    const auto progress = c.Reader->Take(bytes);
    const auto now = Clock::now();
    // Set only by the bytes that start a request; later ones move LastByte alone, so a slow
    // trickle cannot put off the RequestTime deadline.
    if (!started && c.Reader->Started()) c.FirstByte = now;
    c.LastByte = now;
    Hold(c, c.Reader->HeldBytes());
    switch (progress) {
        case RequestReader::Progress::NeedMore:
            if (c.Reader->TakeContinue()) {
                c.Output += "HTTP/1.1 100 Continue\r\n\r\n";
                Flush(c);
            }
            return;
        case RequestReader::Progress::Complete: return Dispatch(c);
        case RequestReader::Progress::Refused: return Refuse(c, c.Reader->RefusalStatus(), c.Reader->RefusalMessage());
    }
}

void HttpServer::Dispatch(Connection& c) {
    c.Request = c.Reader->TakeRequest();
    c.Leftover = c.Reader->TakeLeftover();
    c.Reader.reset();
    // The request stays counted while the worker answers it; TakeBack gives the bytes back.
    Hold(c, c.Request.size() + c.Leftover.size());
    // Everything is settled before the push below. Once the lock is released a worker may already
    // be answering, so nothing here may touch the connection after that.
    c.Now = Connection::State::Busy;
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(&c);
    }
    _work.notify_one();
}

// The message is taken by value because callers pass text from c.Reader, which is destroyed before
// the answer is built.
void HttpServer::Refuse(Connection& c, int status, std::string message) {
    if (_refusalLog) {
        const std::string method = c.Reader && !c.Reader->Method().empty() ? c.Reader->Method() : "-";
        const std::string target = c.Reader && !c.Reader->Target().empty() ? c.Reader->Target() : "-";
        _refusalLog(method, target, status);
    }
    c.Reader.reset();
    Hold(c, 0);
    // Appended, because an unsent part of a "100 Continue" may still be ahead of it.
    c.Output += RefusalAnswer(status, message);
    // Must be set before Flush, which shuts the sending side down only for a lingering connection.
    c.Now = Connection::State::Lingering;
    c.LingerUntil = Clock::now() + _limits.Linger;
    Flush(c);
}

void HttpServer::Flush(Connection& c) {
    while (!c.Output.empty()) {
        const ssize_t n = ::send(c.Fd, c.Output.data(), c.Output.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.Output.erase(0, std::size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            Drop(c);
            return;
        }
    }
    // Only when the last byte of the refusal is handed to the kernel is the sending side closed.
    // The client then sees the end of the answer, while Read goes on draining what it sends.
    if (c.Now == Connection::State::Lingering && !c.ShutWrite) {
        ::shutdown(c.Fd, SHUT_WR);
        c.ShutWrite = true;
    }
}

// Runs on the reading thread once a worker is done: closes the connection or makes it ready for
// the next request.
void HttpServer::TakeBack(Connection& c) {
    c.Now = Connection::State::Reading;
    if (c.CloseAfter || _stopping) {
        Drop(c);
        return;
    }
    c.Since = Clock::now();
    Hold(c, 0);
    // A client may send its next request before the answer to the last (pipelining).
    if (!c.Leftover.empty()) {
        // Moved to a local first: Feed can reach Dispatch, which assigns c.Leftover anew while the
        // view passed in would still point into it.
        const std::string next = std::move(c.Leftover);
        c.Leftover.clear();
        Feed(c, next);
    }
}

// Refuse and Drop only mark or change a connection and never erase it, so the map can be walked
// here.
void HttpServer::CheckDeadlines(Clock::time_point now) {
    for (const auto& [fd, c] : _connections) {
        if (c->Gone || c->Now == Connection::State::Busy) continue;
        if (c->Now == Connection::State::Lingering) {
            if (now >= c->LingerUntil) Drop(*c);
            continue;
        }
        if (c->Reader && c->Reader->Started()) {
            // A body held back for want of memory is the server's silence, not the client's.
            if (Paused(*c)) c->LastByte = now;
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(_limits.RequestTime).count();
            // This limit runs on even while the body is held back; only the ReadPause clock is put
            // off. With the defaults, a paused request is still refused after 30 s.
            if (now - c->FirstByte >= _limits.RequestTime)
                Refuse(*c, 408, "the request did not arrive within " + std::to_string(seconds) + " s");
            else if (now - c->LastByte >= _limits.ReadPause)
                Refuse(*c, 408, "the request stopped arriving");
        } else if (now - c->Since >= _limits.KeepAlive) {
            // No request has begun, so the connection closes without an answer.
            Drop(*c);
        }
    }
}

// Replaces this connection's share, so that _held stays the sum of all Held values. With _held 100
// and a share of 40, Hold(c, 60) gives 160 and then 120.
void HttpServer::Hold(Connection& c, std::size_t bytes) {
    _held += bytes;
    _held -= c.Held;
    c.Held = bytes;
}

void HttpServer::Drop(Connection& c) { c.Gone = true; }

// Closes and frees the marked connections. A Busy one is never marked, so no pointer in _jobs or
// _done is left dangling.
void HttpServer::Sweep() {
    for (auto it = _connections.begin(); it != _connections.end();) {
        if (!it->second->Gone) {
            ++it;
            continue;
        }
        Hold(*it->second, 0);
        ::close(it->first);
        it = _connections.erase(it);
    }
}

void HttpServer::WorkLoop() {
    for (;;) {
        Connection* c = nullptr;
        {
            std::unique_lock lock(_mutex);
            _work.wait(lock, [this] { return _workersStop || !_jobs.empty(); });
            // Reached with an empty queue only when stopping, so requests already queued are still
            // worked off before the thread ends.
            if (_jobs.empty()) return;
            c = _jobs.front();
            _jobs.pop_front();
        }
        Answer(*c);
        {
            std::lock_guard lock(_mutex);
            // Added before the eventfd is written, so that the loop finds the connection when it
            // wakes. From here on the worker must not touch it.
            _done.push_back(c);
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(_wake, &one, sizeof one);
    }
}

void HttpServer::Answer(Connection& c) {
    RequestStream stream(c.Fd, std::move(c.Request), _limits.WritePause, c.Address);
    c.Request = {};
    // With a limit of 100, the 100th request finds Answered at 99, and 99 + 1 reaches it. httplib
    // is told beforehand, so that its answer can announce the close.
    const bool last = c.Answered + 1 >= _limits.KeepAliveRequests || _stopping;
    bool closed = false;
    bool ok = false;
    try {
        ok = process_request(stream, last, closed, nullptr);
    } catch (...) {
        ok = false;
    }
    ++c.Answered;
    c.CloseAfter = !ok || closed || last || stream.Failed();
}

std::string HttpServer::AnswerWhole(std::string_view bytes) {
    std::string answers;
    std::string rest(bytes);
    // Takes pipelined requests one after another, at most 16. Each pass gets a new reader and
    // starts with what the last one left over.
    for (int i = 0; i < 16; ++i) {
        RequestReader reader({_limits.MaxHeadBytes, BodyCap()});
        const auto progress = reader.Take(rest);
        if (progress == RequestReader::Progress::NeedMore) {
            // Nothing more can arrive here, so a request begun but unfinished gets its 408 at
            // once, while input that starts no request gets no answer.
            if (reader.Started()) answers += RefusalAnswer(408, "the request did not arrive whole");
            break;
        }
        if (progress == RequestReader::Progress::Refused) {
            answers += RefusalAnswer(reader.RefusalStatus(), reader.RefusalMessage());
            break;
        }
        rest = reader.TakeLeftover();
        // With fd -1 the stream collects the answer in Written() instead of sending it.
        RequestStream stream(-1, reader.TakeRequest(), _limits.WritePause, Peer{"127.0.0.1", 0, "127.0.0.1", 0});
        bool closed = false;
        process_request(stream, false, closed, nullptr);
        answers += stream.Written();
        if (closed || rest.empty()) break;
    }
    return answers;
}

}  // namespace server
