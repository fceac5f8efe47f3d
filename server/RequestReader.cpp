/*
 * Turns a connection's bytes into one complete request through a small state machine: Take buffers
 * what arrives, and Advance runs the current phase until it lacks bytes, finishes or refuses. The
 * head is parsed as a whole and decides whether a counted body, a chunked body or no body follows;
 * Finish then decodes the body and writes the request out anew. The phases share _in and erase
 * from its front what they have used, so what is left at completion belongs to the next request. A
 * refusal is final for the object. The free functions build the answer to a refusal and judge
 * Range values.
 */
#include "server/RequestReader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

namespace server {
namespace {

// A chunk's size line with its extensions; real clients send a few bytes.
constexpr std::size_t MAX_CHUNK_LINE = 1024;

// The lambda takes each byte as unsigned char because std::tolower is undefined for the negative
// values a plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Strips spaces and tabs only, so a stray CR or LF is not hidden. The result points into the
// caller's text and lives no longer than it does.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Letters, digits and the punctuation HTTP allows in a token. A space is not among them, so "Host
// : x" is refused for its name rather than read as "Host".
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

// The emptiness test is needed because std::all_of is true for an empty range. Signs and blanks
// fail too, so "+5" is not a number here.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The comma-separated codings of a header, lower case, empty items dropped.
void AddCodings(std::string_view value, std::vector<std::string>& codings) {
    // Items are appended, so a header given on several lines builds one list in order. "gzip, ,
    // Chunked" adds "gzip" and "chunked". The last item sets end to the size and start to one past
    // it, which ends the loop.
    std::size_t start = 0;
    while (start <= value.size()) {
        auto end = value.find(',', start);
        if (end == std::string_view::npos) end = value.size();
        const auto item = Trim(value.substr(start, end - start));
        if (!item.empty()) codings.push_back(Lower(item));
        start = end + 1;
    }
}

}  // namespace

RequestReader::RequestReader(Limits limits) : _limits(limits) {}

// Size lines, chunk ends and trailers count as body here, not just the data itself.
bool RequestReader::ReadingBody() const {
    return _progress == Progress::NeedMore && _phase != Phase::Head && _phase != Phase::Done;
}

// When the whole body came along with the head, the request is already Complete and this stays
// false: there is nothing left to invite.
bool RequestReader::TakeContinue() {
    if (!_wantsContinue || !ReadingBody()) return false;
    _wantsContinue = false;
    return true;
}

// Bytes given after a refusal are dropped. An empty piece does not mark the request as started,
// but it still runs Advance over what is buffered.
RequestReader::Progress RequestReader::Take(std::string_view bytes) {
    if (_progress == Progress::Refused) return _progress;
    if (!bytes.empty()) _started = true;
    // Appending comes before the Complete test so that bytes arriving after a finished request are
    // still kept for TakeLeftover.
    _in.append(bytes);
    if (_progress == Progress::Complete) return _progress;
    return _progress = Advance();
}

std::string RequestReader::TakeRequest() { return std::move(_request); }

std::string RequestReader::TakeLeftover() { return std::move(_in); }

// Sets everything but _progress: Take stores the returned value there, so each caller has to pass
// the result straight up. clear() alone keeps the body's capacity, hence the shrink_to_fit.
RequestReader::Progress RequestReader::Refuse(int status, std::string message) {
    _status = status;
    _message = std::move(message);
    _in.clear();
    _body.clear();
    _body.shrink_to_fit();
    _phase = Phase::Done;
    return Progress::Refused;
}

// Each pass handles one phase; a break goes on to the next phase with the bytes at hand, so a
// single Take can carry a request from head to end. A chunked body circles through ChunkSize,
// ChunkData and ChunkEnd until a zero size leads to Trailers.
RequestReader::Progress RequestReader::Advance() {
    for (;;) {
        switch (_phase) {
            case Phase::Head: {
                const auto progress = ReadHead();
                // NeedMore has two meanings here. With the phase still Head, the head is
                // incomplete; with the phase moved on, the head was accepted and the body bytes
                // already in _in are read next.
                if (progress != Progress::NeedMore || _phase == Phase::Head) return progress;
                break;
            }
            case Phase::LengthBody:
            case Phase::ChunkData: {
                // With 100 bytes remaining and 130 buffered, this takes 100 and leaves 30 for the
                // next phase; with 40 buffered it takes 40 and waits for 60. A Content-Length of 0
                // takes nothing and finishes at once.
                const auto take = std::size_t(std::min<std::uint64_t>(_remaining, _in.size()));
                _body.append(_in, 0, take);
                _in.erase(0, take);
                _remaining -= take;
                if (_remaining > 0) return Progress::NeedMore;
                if (_phase == Phase::LengthBody) return Finish();
                _phase = Phase::ChunkEnd;
                break;
            }
            case Phase::ChunkEnd:
                // Both bytes must be there before they are judged, or a CRLF split between two
                // pieces would be refused.
                if (_in.size() < 2) return Progress::NeedMore;
                if (_in.compare(0, 2, "\r\n") != 0) return Refuse(400, "a chunk of the body does not end where its size says");
                _in.erase(0, 2);
                _phase = Phase::ChunkSize;
                break;
            case Phase::ChunkSize: {
                const auto end = _in.find("\r\n");
                if (end == std::string::npos) {
                    // Bounds the wait for a line end; without it, a size line that never ends
                    // would make _in grow on and on.
                    if (_in.size() > MAX_CHUNK_LINE) return Refuse(400, "a chunk's size line is too long");
                    return Progress::NeedMore;
                }
                // This view points into _in, so everything needed from the line must be read
                // before the erase below.
                std::string_view line(_in.data(), end);
                // Leading zeros are allowed; what is left must fit the cap, so 16 digits will do.
                std::size_t digits = 0;
                while (digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[digits]))) ++digits;
                const auto rest = line.substr(digits);
                // Only a blank or a semicolon may follow the digits: "1a;name=x" is read as 1a and
                // its extension ignored, while "1g" is refused.
                if (digits == 0 || (!rest.empty() && rest.front() != ';' && rest.front() != ' ' && rest.front() != '\t'))
                    return Refuse(400, "a chunk's size is not a hexadecimal number");
                auto hex = line.substr(0, digits);
                while (hex.size() > 1 && hex.front() == '0') hex.remove_prefix(1);
                // Fifteen hexadecimal digits stay below 2^60, so stoull cannot throw and adding
                // the size to the body's length below cannot wrap. "0001a" has become "1a" by now,
                // which gives 26.
                if (hex.size() > 15) return Refuse(413, "the body is larger than " + std::to_string(_limits.MaxBodyBytes) + " bytes");
                const std::uint64_t size = std::stoull(std::string(hex), nullptr, 16);
                _in.erase(0, end + 2);
                if (size == 0) {
                    _phase = Phase::Trailers;
                    break;
                }
                // The announced size is checked before any of the chunk's data is taken. With
                // 8388600 bytes held and the default cap of 8388608, a chunk of 8 still fits and
                // one of 9 does not.
                if (_body.size() + size > _limits.MaxBodyBytes)
                    return Refuse(413, "the body is larger than " + std::to_string(_limits.MaxBodyBytes) + " bytes");
                _remaining = size;
                _phase = Phase::ChunkData;
                break;
            }
            case Phase::Trailers: {
                // Trailer fields are read past and dropped: nothing here uses them.
                const auto end = _in.find("\r\n");
                if (end == std::string::npos) {
                    // The unfinished line is counted together with the finished ones, so neither
                    // many short fields nor one endless field gets past the limit.
                    if (_trailerBytes + _in.size() > _limits.MaxHeadBytes) return Refuse(431, "the body's trailer is too large");
                    return Progress::NeedMore;
                }
                _trailerBytes += end + 2;
                if (_trailerBytes > _limits.MaxHeadBytes) return Refuse(431, "the body's trailer is too large");
                _in.erase(0, end + 2);
                // An empty line ends the trailer. Without trailer fields it comes directly after
                // the zero chunk's line, and the request finishes here on the first pass.
                if (end == 0) return Finish();
                break;
            }
            case Phase::Done: return _progress;
        }
    }
}

RequestReader::Progress RequestReader::ReadHead() {
    // An empty line or two before a request is tolerated, as HTTP asks of servers.
    if (_scanFrom == 0) {
        // Comparing at the very end of _in is allowed and just finds no match, and skip moves only
        // over bytes that matched, so the position cannot run past the end.
        std::size_t skip = 0;
        while (_in.compare(skip, 2, "\r\n") == 0) skip += 2;
        if (skip > 8) return Refuse(400, "the request begins with empty lines");
        _in.erase(0, skip);
    }
    // The search resumes near where it last stopped, so a head arriving in small pieces is not
    // scanned from its start each time.
    const auto end = _in.find("\r\n\r\n", _scanFrom);
    if (end == std::string::npos) {
        if (_in.size() > _limits.MaxHeadBytes)
            return Refuse(431, "the request's head is larger than " + std::to_string(_limits.MaxHeadBytes) + " bytes");
        // Up to three bytes of the four-byte terminator may already be here. If 100 bytes end in
        // CR LF CR, the next search starts at 97 and finds the terminator once the LF comes.
        _scanFrom = _in.size() >= 3 ? _in.size() - 3 : 0;
        return Progress::NeedMore;
    }
    // The test above covers only a head without its end; one that arrives complete in a single
    // piece is measured here.
    if (end + 4 > _limits.MaxHeadBytes)
        return Refuse(431, "the request's head is larger than " + std::to_string(_limits.MaxHeadBytes) + " bytes");
    // The copy keeps the last line's CRLF, so ParseHead finds a line end after each line. It must
    // be a copy, as _in is erased next.
    const std::string head = _in.substr(0, end + 2);
    _in.erase(0, end + 4);
    return ParseHead(head);
}

// Headers about framing, coding and expectation are interpreted and left out; the others go to
// _kept unchanged. NeedMore means the head was accepted and _phase now names the body's first
// phase, while a request without a body goes straight to Finish.
RequestReader::Progress RequestReader::ParseHead(std::string_view head) {
    bool haveLength = false;
    std::string length;
    std::vector<std::string> transfer, content;
    bool first = true;
    while (!head.empty()) {
        const auto end = head.find("\r\n");
        const auto line = head.substr(0, end);
        head.remove_prefix(end + 2);
        // A lone CR or LF is where two readers of the same bytes would see different requests.
        if (line.find_first_of("\r\n") != std::string_view::npos) return Refuse(400, "a line of the head holds a bare CR or LF");
        if (first) {
            first = false;
            if (const auto refusal = ReadRequestLine(line); refusal != Progress::NeedMore) return refusal;
            continue;
        }
        // The line cannot be empty here, so front() is valid: an empty line would have been the
        // end of the head that ReadHead looked for.
        if (line.front() == ' ' || line.front() == '\t') return Refuse(400, "folded header lines are not taken");
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return Refuse(400, "a header line has no name");
        const auto name = line.substr(0, colon);
        if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return IsTokenChar(c); }))
            return Refuse(400, "a header's name is not a token");
        const auto value = Trim(line.substr(colon + 1));
        const auto key = Lower(name);
        if (key == "content-length") {
            // A repeated length must match as text: "5" twice passes, "5" and "05" do not, nor
            // does "5, 5" in one line. Two different lengths would leave the body's end in doubt.
            if (!IsDigits(value) || (haveLength && value != length)) return Refuse(400, "the Content-Length is not one number");
            haveLength = true;
            length = value;
        } else if (key == "transfer-encoding") {
            AddCodings(value, transfer);
        } else if (key == "content-encoding") {
            AddCodings(value, content);
        } else if (key == "expect") {
            // The header is not handed on, because the invitation is given through TakeContinue
            // before the library sees the request.
            if (Lower(value) != "100-continue") return Refuse(417, "only \"Expect: 100-continue\" is understood");
            _wantsContinue = true;
        } else if (key == "range" && !IsByteRangeSet(value)) {
            // Ignored, as HTTP allows: the answer is the whole file.
        } else {
            _kept.append(line);
            _kept.append("\r\n");
        }
    }

    const std::string tooLarge = "the body is larger than " + std::to_string(_limits.MaxBodyBytes) + " bytes";
    // "identity" means no coding, so "identity, gzip" counts as gzip alone.
    std::erase(content, "identity");
    if (content.size() > 1) return Refuse(415, "a body in more than one content coding is not taken");
    if (content.size() == 1) {
        if (content[0] != "gzip" && content[0] != "x-gzip" && content[0] != "deflate")
            return Refuse(415, "the content coding \"" + content[0] + "\" is not taken; gzip and deflate are");
        // One value serves both names, since zlib tells the wrappers apart in Finish.
        _coding = Coding::Deflate;
    }
    if (!transfer.empty()) {
        // The list must be exactly one "chunked"; "gzip, chunked" or "chunked" twice gets 501.
        if (transfer != std::vector<std::string>{"chunked"}) return Refuse(501, "only the chunked transfer coding is taken");
        if (haveLength) return Refuse(400, "a request gives both a Content-Length and a transfer coding");
        _framed = true;
        _phase = Phase::ChunkSize;
        return Progress::NeedMore;
    }
    if (haveLength) {
        _framed = true;
        // "0042" becomes "42". For "000" the search gives npos, which substr would throw on; the
        // min turns it into the length, leaving an empty text that is read as 0 below.
        const auto digits = length.substr(std::min(length.find_first_not_of('0'), length.size()));
        // Fifteen decimal digits fit 64 bits with room to spare, so stoull cannot throw.
        if (digits.size() > 15) return Refuse(413, tooLarge);
        _remaining = digits.empty() ? 0 : std::stoull(digits);
        if (_remaining > _limits.MaxBodyBytes) return Refuse(413, tooLarge);
        _phase = Phase::LengthBody;
        return Progress::NeedMore;
    }
    // No framing: a request without a body, whatever its method.
    return Finish();
}

RequestReader::Progress RequestReader::ReadRequestLine(std::string_view line) {
    // Checked here as httplib checks it, so that httplib never answers a request line it half
    // read: a line it refuses after reading "HEAD" from it would get an answer with a length
    // and no body.
    static constexpr std::string_view METHODS[] = {"GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};
    const auto space = line.find(' ');
    // The case without a first space is set apart because npos + 1 wraps to 0 and would search
    // from the start again.
    const auto second = space == std::string_view::npos ? space : line.find(' ', space + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return Refuse(400, "the request line is not METHOD TARGET HTTP/1.1");
    // The parts are stored before the version and method are checked, so that the log can name
    // them for requests refused further down.
    _requestLine = line;
    _method = line.substr(0, space);
    _target = line.substr(space + 1, second - space - 1);
    const auto version = line.substr(second + 1);
    // The fragment is cut off before counting question marks: "/a?b#c?d" counts one and passes,
    // "/a?b?c" counts two and is refused.
    const auto path = std::string_view(_target).substr(0, _target.find('#'));
    if (_target.empty() || (version != "HTTP/1.1" && version != "HTTP/1.0") || std::count(path.begin(), path.end(), '?') > 1)
        return Refuse(400, "the request line is not METHOD TARGET HTTP/1.1");
    // The comparison is case-sensitive, so "get" is answered with 501.
    if (std::find(std::begin(METHODS), std::end(METHODS), std::string_view(_method)) == std::end(METHODS))
        return Refuse(501, "the method " + _method + " is not served");
    return Progress::NeedMore;
}

// Decodes the body if needed and joins request line, kept headers, new length and body. An empty
// body is left as it is whatever its coding, since there is no stream in it to read.
RequestReader::Progress RequestReader::Finish() {
    if (_coding == Coding::Deflate && !_body.empty()) {
        // zlib's automatic header detection takes both the gzip and the zlib wrapping; a body of
        // several gzip members (as `cat a.gz b.gz` makes) is read member after member.
        z_stream stream{};
        if (inflateInit2(&stream, 15 + 32) != Z_OK) return Refuse(500, "the body cannot be decoded");
        // zlib reads straight from _body, so _body must not change until inflateEnd.
        stream.next_in = reinterpret_cast<Bytef*>(_body.data());
        stream.avail_in = static_cast<uInt>(_body.size());
        std::string decoded;
        std::array<char, 64 * 1024> buffer;
        int rc = Z_OK;
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            rc = inflate(&stream, Z_NO_FLUSH);
            const std::size_t produced = buffer.size() - stream.avail_out;
            // Output is counted before it is appended, so decoded itself stays within the cap.
            // With the default cap, 128 full buffers are exactly 8388608 bytes and one more byte
            // is refused.
            if (decoded.size() + produced > _limits.MaxBodyBytes) {
                inflateEnd(&stream);
                return Refuse(413, "the body is larger than " + std::to_string(_limits.MaxBodyBytes) + " bytes once decoded");
            }
            decoded.append(buffer.data(), produced);
            if (rc == Z_STREAM_END) {
                if (stream.avail_in == 0) break;
                // The reset keeps the input position, so the next member is read from where this
                // one ended. Trailing bytes that are no valid member make the whole body fail.
                inflateReset(&stream);
                continue;
            }
            // Z_OK with no room used up and no input left means the body stopped mid-stream.
            if (rc != Z_OK || (stream.avail_in == 0 && stream.avail_out != 0)) break;
        }
        inflateEnd(&stream);
        // Broken data, a cut stream and a bad later member all meet here, because each leaves the
        // loop with something other than Z_STREAM_END.
        if (rc != Z_STREAM_END) return Refuse(400, "the body's content coding is broken");
        _body.swap(decoded);
    }
    _request.reserve(_requestLine.size() + _kept.size() + _body.size() + 64);
    _request.append(_requestLine).append("\r\n").append(_kept);
    // The length is that of the decoded body. A framed request with an empty body still says 0,
    // while one that came without framing gets no length.
    if (_framed || !_body.empty()) _request.append("Content-Length: " + std::to_string(_body.size()) + "\r\n");
    _request.append("\r\n").append(_body);
    // The body now lives in _request, and keeping both would count it twice in HeldBytes. _in
    // stays for TakeLeftover.
    _body.clear();
    _body.shrink_to_fit();
    _phase = Phase::Done;
    return Progress::Complete;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 422: return "Unprocessable Content";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        // A code without its own case gets a phrase for its class: 418 gives "Client Error", 502
        // "Server Error".
        default: return status < 500 ? "Client Error" : "Server Error";
    }
}

std::string RefusalAnswer(int status, const std::string& message) {
    // The message can quote bytes the client sent, such as the method, and these need not be
    // UTF-8. The replace handler substitutes them where the default one would throw.
    const std::string body = nlohmann::json{{"message", message}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

bool IsByteRangeSet(std::string_view value) {
    // Stricter than HTTP's grammar where the library's own parser is: no space before a comma or
    // after "bytes=", and no empty items, so that every set taken here parses there too.
    if (!value.starts_with("bytes=")) return false;
    value.remove_prefix(6);
    int count = 0;
    std::size_t start = 0;
    // The <= lets an empty item after a last comma be seen, so "bytes=0-1," is refused, and so is
    // a bare "bytes=".
    while (start <= value.size()) {
        auto end = value.find(',', start);
        if (end == std::string_view::npos) end = value.size();
        auto spec = value.substr(start, end - start);
        start = end + 1;
        // Blanks are skipped from the second item on: "bytes=0-1, 5-9" passes, "bytes= 0-1" does
        // not.
        if (count > 0) {
            while (!spec.empty() && (spec.front() == ' ' || spec.front() == '\t')) spec.remove_prefix(1);
        }
        if (++count > 64) return false;
        // The first dash splits the item; another one lands in the second number and fails the
        // digit test, as in "1-2-3".
        const auto dash = spec.find('-');
        if (dash == std::string_view::npos) return false;
        const auto first = spec.substr(0, dash), last = spec.substr(dash + 1);
        // Eighteen digits stay below the limit of long long, so stoll cannot throw.
        const auto number = [](std::string_view n) { return IsDigits(n) && n.size() <= 18; };
        // "-500" has no first number and needs the second, so a lone "-" is refused.
        if (first.empty()) {
            if (!number(last)) return false;  // a suffix: the last N bytes
        } else {
            if (!number(first) || (!last.empty() && !number(last))) return false;
            // "200-" has an open end and skips this test; "5-5" is one byte and passes, "9-5" is
            // refused.
            if (!last.empty() && std::stoll(std::string(last)) < std::stoll(std::string(first))) return false;
        }
    }
    return true;
}

}  // namespace server
