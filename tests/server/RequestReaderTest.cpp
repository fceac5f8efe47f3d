// The reader every request passes before the HTTP library sees it: framing, coding and the body
// cap, and what it hands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "server/RequestReader.h"
#include "support/RawHttp.h"

using server::RequestReader;
using Progress = RequestReader::Progress;

namespace {

constexpr std::size_t CAP = 1000;

RequestReader Reader() { return RequestReader({256, CAP}); }

// The request as the library is to read it, fed at once and then a byte at a time: both must
// hand on the same.
std::string Read(const std::string& bytes, std::string* leftover = nullptr) {
    auto whole = Reader();
    EXPECT_EQ(whole.Take(bytes), Progress::Complete) << bytes;
    auto trickled = Reader();
    for (char c : bytes) trickled.Take(std::string(1, c));
    EXPECT_EQ(trickled.State(), Progress::Complete);
    const std::string request = whole.TakeRequest();
    EXPECT_EQ(trickled.TakeRequest(), request);
    if (leftover) *leftover = whole.TakeLeftover();
    return request;
}

// A chunked body's end ("0\r\n\r\n") with a trailer field before its last line.
std::string WithTrailer(std::string chunked) { return chunked.insert(chunked.size() - 2, "Trailer: x\r\n"); }

TEST(RequestReader, HandsOnEachFramingAndCodingAsAPlainBodyWithItsLength) {
    const std::string body = "email=a%40b.cd&text=" + std::string(300, 'x');
    const std::string head = "POST /api/comment HTTP/1.1\r\nHost: h\r\n";
    const std::string expected = head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    struct Case {
        const char* what;
        std::string request;
    };
    const Case cases[] = {
        {"a length", head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body},
        {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n" + rawhttp::Chunked(body, 7)},
        {"chunked, with extensions and a trailer",
         head + "Transfer-Encoding: Chunked\r\n\r\n64;name=value\r\n" + body.substr(0, 100) + "\r\n" +
             WithTrailer(rawhttp::Chunked(body.substr(100), 50))},
        {"gzip", head + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(rawhttp::Compress(body).size()) +
                     "\r\n\r\n" + rawhttp::Compress(body)},
        {"deflate, chunked", head + "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                 rawhttp::Chunked(rawhttp::Compress(body, false), 10)},
        {"two gzip members", head + "Content-Encoding: x-gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                 rawhttp::Chunked(rawhttp::Compress(body.substr(0, 50)) + rawhttp::Compress(body.substr(50)), 64)},
        {"an empty line before it, and 100-continue asked",
         "\r\n" + head + "Expect: 100-continue\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.request), expected) << c.what;

    // No body at all: the head as it came.
    EXPECT_EQ(Read("GET /api/game HTTP/1.1\r\nHost: h\r\n\r\n"), "GET /api/game HTTP/1.1\r\nHost: h\r\n\r\n");
}

TEST(RequestReader, KeepsWhatFollowsARequestForTheNext) {
    std::string leftover;
    const std::string second = "GET /b HTTP/1.1\r\n\r\n";
    EXPECT_EQ(Read("POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc" + second, &leftover),
              "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(leftover, second);
}

TEST(RequestReader, AsksFor100ContinueOnceABodyIsToCome) {
    auto reader = Reader();
    reader.Take("POST /a HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 3\r\n\r\n");
    EXPECT_TRUE(reader.TakeContinue());
    EXPECT_FALSE(reader.TakeContinue());
    EXPECT_EQ(reader.Take("abc"), Progress::Complete);
    EXPECT_EQ(reader.TakeRequest().find("Expect"), std::string::npos);
}

TEST(RequestReader, RefusesWhatItCannotReadOrHoldBeforeHoldingIt) {
    const std::string post = "POST /a HTTP/1.1\r\n";
    const std::string big(CAP + 1, 'x');
    // Each compresses to far less than the cap.
    const std::string bomb = rawhttp::Compress(std::string(CAP * 50, '\0'));
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"a request line of one word", "HEAD\r\n\r\n", 400},
        {"a request line of four words", "GET / HTTP/1.1 x\r\n\r\n", 400},
        {"another version", "GET / HTTP/2\r\n\r\n", 400},
        {"two queries", "GET /a?b?c HTTP/1.1\r\n\r\n", 400},
        {"a method not served", "BREW /pot HTTP/1.1\r\n\r\n", 501},
        {"a head over its limit", "GET /" + std::string(300, 'a') + " HTTP/1.1\r\n\r\n", 431},
        {"a head over its limit, never ended", "GET /" + std::string(300, 'a'), 431},
        {"a length over the cap", post + "Content-Length: 1001\r\n\r\n", 413},
        {"a chunked body over the cap", post + "Transfer-Encoding: chunked\r\n\r\n" + rawhttp::Chunked(big, 100), 413},
        {"one chunk over the cap", post + "Transfer-Encoding: chunked\r\n\r\nffffffffffff\r\n", 413},
        {"a gzip body over the cap once decoded",
         post + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n\r\n" + bomb, 413},
        {"a broken gzip body", post + "Content-Encoding: gzip\r\nContent-Length: 5\r\n\r\nhello", 400},
        {"a gzip body cut short",
         post + "Content-Encoding: gzip\r\nContent-Length: 10\r\n\r\n" + rawhttp::Compress("hello there").substr(0, 10), 400},
        {"a content coding not taken", post + "Content-Encoding: br\r\nContent-Length: 1\r\n\r\nx", 415},
        {"two content codings", post + "Content-Encoding: gzip, gzip\r\nContent-Length: 1\r\n\r\nx", 415},
        {"a transfer coding not taken", post + "Transfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"a length and chunked", post + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"two lengths", post + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400},
        {"a length not a number", post + "Content-Length: 3 \"x\"\r\n\r\n", 400},
        {"a chunk size not a number", post + "Transfer-Encoding: chunked\r\n\r\nxyz\r\n", 400},
        {"a chunk longer than its size", post + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", 400},
        {"an expectation not understood", post + "Expect: 200-ok\r\n\r\n", 417},
        {"a bare LF in the head", "GET / HTTP/1.1\r\nA: b\nContent-Length: 5\r\n\r\n", 400},
        {"a folded header line", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", 400},
        {"a space in a header's name", "GET / HTTP/1.1\r\nContent-Length : 5\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        // Fed as a connection gets it, in pieces: refused as the bytes come, never holding
        // more than the cap and one piece.
        constexpr std::size_t PIECE = 64;
        auto reader = Reader();
        std::size_t held = 0;
        for (std::size_t at = 0; at < c.request.size() && reader.State() == Progress::NeedMore; at += PIECE) {
            reader.Take(std::string_view(c.request).substr(at, PIECE));
            held = std::max(held, reader.HeldBytes());
        }
        EXPECT_EQ(reader.State(), Progress::Refused) << c.what;
        EXPECT_EQ(reader.RefusalStatus(), c.status) << c.what;
        EXPECT_FALSE(reader.RefusalMessage().empty()) << c.what;
        EXPECT_LE(held, CAP + PIECE) << c.what;
    }
}

TEST(RequestReader, PassesOnlyRangesTheLibraryReadsAsHttpMeansThem) {
    struct Case {
        const char* range;
        bool kept;
    };
    const Case cases[] = {
        {"bytes=0-99", true},   {"bytes=-500", true},       {"bytes=100-", true},   {"bytes=0-0, 5-9,\t20-", true},
        {"bytes=9-5", false},   {"bytes=-", false},         {"bytes=", false},      {"items=0-9", false},
        {"bytes=0-9 ,5-6", false}, {"bytes= 0-9", false},   {"bytes=0-9,", false},  {"bytes=1-2-3", false},
        {"bytes=0-1234567890123456789", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(server::IsByteRangeSet(c.range), c.kept) << c.range;
        const std::string request = Read(std::string("GET /storage/a HTTP/1.1\r\nRange: ") + c.range + "\r\n\r\n");
        EXPECT_EQ(request.find("Range:") != std::string::npos, c.kept) << c.range;
    }
    std::string many = "bytes=0-0";
    for (int i = 1; i < 65; ++i) many += "," + std::to_string(i) + "-" + std::to_string(i);
    EXPECT_FALSE(server::IsByteRangeSet(many));
}

}  // namespace
