#include "support/RawHttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace rawhttp {

namespace {

using Clock = std::chrono::steady_clock;

int Remaining(Clock::time_point until) {
    return int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()));
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string Answer::Header(std::string_view name) const {
    const std::string head = Lower(Head), key = "\r\n" + Lower(name) + ":";
    const auto at = head.find(key);
    if (at == std::string::npos) return "";
    const auto start = Head.find_first_not_of(' ', at + key.size());
    return Head.substr(start, Head.find("\r\n", start) - start);
}

Connection::Connection(int port) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (_fd < 0 || ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
}

Connection::~Connection() {
    if (_fd >= 0) ::close(_fd);
}

bool Connection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

std::size_t Connection::SendWhileListening(std::string_view head, const std::vector<std::string>& pieces, std::size_t repeat) {
    if (!Send(head)) return 0;
    std::size_t sent = 0;
    for (std::size_t r = 0; r < repeat; ++r) {
        for (const auto& piece : pieces) {
            std::string_view rest = piece;
            while (!rest.empty()) {
                pollfd p{_fd, POLLIN | POLLOUT, 0};
                if (::poll(&p, 1, 5000) <= 0) return sent;
                if (p.revents & (POLLIN | POLLHUP | POLLERR)) return sent;  // an answer, or the end
                const ssize_t n = ::send(_fd, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
                if (n <= 0) return sent;
                rest.remove_prefix(std::size_t(n));
                sent += std::size_t(n);
            }
        }
    }
    return sent;
}

Answer Connection::Read(std::chrono::milliseconds wait) {
    Answer answer;
    const auto until = Clock::now() + wait;
    bool ended = false;
    auto more = [&] {
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, Remaining(until)) <= 0) return false;
        char buffer[65536];
        const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ended = true;
            return false;
        }
        _pending.append(buffer, std::size_t(n));
        return true;
    };
    std::size_t end;
    // A "100 Continue" comes before the answer proper.
    for (;;) {
        while ((end = _pending.find("\r\n\r\n")) == std::string::npos)
            if (!more()) return answer;
        if (_pending.compare(0, 12, "HTTP/1.1 100") != 0) break;
        _pending.erase(0, end + 4);
    }
    answer.Head = _pending.substr(0, end + 2);
    _pending.erase(0, end + 4);
    answer.Status = std::atoi(answer.Head.c_str() + 9);
    const std::string length = answer.Header("Content-Length");
    const std::size_t size = length.empty() ? 0 : std::stoull(length);
    while (_pending.size() < size)
        if (!more()) break;
    answer.Body = _pending.substr(0, size);
    _pending.erase(0, std::min(size, _pending.size()));
    if (Lower(answer.Header("Connection")) == "close") answer.Closed = ClosedWithin(wait);
    return answer;
}

bool Connection::ClosedWithin(std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    for (;;) {
        pollfd p{_fd, POLLIN, 0};
        if (::poll(&p, 1, Remaining(until)) <= 0) return false;
        char buffer[65536];
        const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n <= 0) return true;
        _pending.append(buffer, std::size_t(n));
    }
}

Answer Exchange(int port, std::string_view request, std::chrono::milliseconds wait) {
    Connection connection(port);
    connection.Send(request);
    return connection.Read(wait);
}

std::string Multipart(const std::vector<std::vector<std::string>>& fields) {
    std::string body;
    for (const auto& field : fields) {
        body += "--zavikom-test\r\nContent-Disposition: form-data; name=\"" + field.at(0) + "\"";
        if (field.size() > 2) body += "; filename=\"" + field[2] + "\"\r\nContent-Type: " + field.at(3);
        body += "\r\n\r\n" + field.at(1) + "\r\n";
    }
    return body + "--zavikom-test--\r\n";
}

std::string Compress(std::string_view bytes, bool gzip) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Chunked(std::string_view bytes, std::size_t piece) {
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const auto part = bytes.substr(at, piece);
        std::string size;
        for (std::size_t n = part.size(); n; n >>= 4) size.insert(size.begin(), HEX[n & 15]);
        out += size + "\r\n" + std::string(part) + "\r\n";
    }
    return out + "0\r\n\r\n";
}

}  // namespace rawhttp
