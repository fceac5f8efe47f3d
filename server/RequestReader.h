#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// Reads one HTTP/1.1 request off a connection's bytes as they arrive, before any of it reaches the
// HTTP library: the head within its limit, then the body however it is framed (Content-Length or
// chunked) and coded (gzip or deflate), counted against the body cap as it comes, so nothing
// past the cap is ever held. The library's own reader holds a chunked body whole and decodes a
// gzip body without a limit; here it gets the request already read: the head without the framing
// and coding headers, a Content-Length of the decoded body, and that body.
//
// Refused requests carry the status to answer with; the connection closes after that answer.
class RequestReader {
public:
    struct Limits {
        std::size_t MaxHeadBytes = 64 * 1024;
        std::size_t MaxBodyBytes = 8 << 20;  // decoded; the wire bytes of a coded body too
    };
    enum class Progress { NeedMore, Complete, Refused };

    explicit RequestReader(Limits limits);

    // The connection's next bytes. Bytes past the end of the request are kept for the next one.
    Progress Take(std::string_view bytes);
    Progress State() const { return _progress; }

    // Whether a byte of this request has come (a connection with none is idle).
    bool Started() const { return _started; }
    // Whether the head is in and the body is being read.
    bool ReadingBody() const;
    // True once, when the head asked for "100-continue" and a body is to come.
    bool TakeContinue();
    // What this request holds in memory: the bytes not yet parsed, the body, the request.
    std::size_t HeldBytes() const { return _in.size() + _body.size() + _request.size(); }

    // Complete: the request as the library is to read it; taken once.
    std::string TakeRequest();
    // Complete: the bytes that came after the request; the next request begins with them.
    std::string TakeLeftover();
    // Refused: the status and the reason.
    int RefusalStatus() const { return _status; }
    const std::string& RefusalMessage() const { return _message; }
    // The request line's method and target once the head is in (for the log).
    const std::string& Method() const { return _method; }
    const std::string& Target() const { return _target; }

private:
    enum class Phase { Head, LengthBody, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };
    enum class Coding { Identity, Deflate };

    Progress Advance();
    Progress ReadHead();
    Progress ParseHead(std::string_view head);
    Progress ReadRequestLine(std::string_view line);
    Progress Finish();
    Progress Refuse(int status, std::string message);

    Limits _limits;
    Progress _progress = Progress::NeedMore;
    Phase _phase = Phase::Head;
    Coding _coding = Coding::Identity;
    bool _started = false;
    bool _framed = false;  // the head gave a Content-Length or chunked
    bool _wantsContinue = false;
    std::size_t _scanFrom = 0;
    std::size_t _trailerBytes = 0;
    std::uint64_t _remaining = 0;
    std::string _in;
    std::string _requestLine;
    std::string _kept;  // the header lines handed on as they came
    std::string _body;
    std::string _request;
    std::string _method, _target;
    int _status = 0;
    std::string _message;
};

// The answer to a request refused before it reached the library: {"message": ...}, and the
// connection closes after it.
std::string RefusalAnswer(int status, const std::string& message);
const char* ReasonPhrase(int status);

// Whether a Range header's value is a byte-range set as HTTP writes it (`bytes=0-99,200-`,
// `bytes=-500`), within the bounds the server takes: at most 64 ranges, numbers of at most 18
// digits. Any other Range is ignored, as HTTP allows, so the answer is the whole file.
bool IsByteRangeSet(std::string_view value);

}  // namespace server
