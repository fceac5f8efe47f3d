#include "app/feedback/FeedbackRecords.h"

#include <algorithm>

namespace Kerrow {

CommentResponse CommentResponse::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson CommentResponse::ToJson() const { return WriteRecord(*this, Fields); }

Promocode Promocode::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Promocode::ToJson() const { return WriteRecord(*this, Fields); }

Answer Answer::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Answer::ToJson() const { return WriteRecord(*this, Fields); }

namespace {

// Counts the values of a JSON text without building them, and stops at the first one over the
// limit: an answer within the body cap can still hold millions of tiny values, each of which
// would cost far more as a parsed value than its few bytes of text.
struct ValueCounter : engine::Json::json_sax_t {
    std::size_t Values = 0;
    bool Malformed = false;
    bool Count() { return ++Values <= MAX_ANSWER_VALUES; }
    bool null() override { return Count(); }
    bool boolean(bool) override { return Count(); }
    bool number_integer(number_integer_t) override { return Count(); }
    bool number_unsigned(number_unsigned_t) override { return Count(); }
    bool number_float(number_float_t, const string_t&) override { return Count(); }
    bool string(string_t&) override { return Count(); }
    bool binary(binary_t&) override { return Count(); }
    bool start_object(std::size_t) override { return Count(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return Count(); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const engine::Json::exception&) override {
        Malformed = true;
        return false;
    }
};

}  // namespace

template <class T>
T ParseAnswerText(const std::string& text) {
    ValueCounter counter;
    // Text that does not parse is left to the parser below, whose error says where and why.
    if (!Json::sax_parse(text, &counter) && !counter.Malformed)
        throw engine::JsonError("the answer holds more than " + std::to_string(MAX_ANSWER_VALUES) + " values");
    // A server's answer can be anything; nlohmann's parse error carries the reason.
    const Json j = Json::parse(text);
    return T::FromJson(j);
}

template <class T>
ReadAnswer<T> TryParseAnswerText(const std::string& text) {
    ReadAnswer<T> read;
    try {
        read.Record = ParseAnswerText<T>(text);
    } catch (const std::exception& e) {
        read.Error = e.what();
    }
    return read;
}

bool IsPlainText(const std::string& text, std::size_t maxBytes) {
    return !text.empty() && text.size() <= maxBytes &&
           std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

StoredReview ReadStoredReview(const ReadAnswer<CommentResponse>& read) {
    StoredReview stored;
    if (!read.Record) {
        stored.Error = read.Error.empty() ? "no answer" : read.Error;
        return stored;
    }
    const auto& answer = *read.Record;
    if (!answer.photo || answer.photo->empty())
        stored.Error = "the answer has no photo";
    else if (!IsPlainText(answer.user.value_or(""), MAX_CREDENTIAL_BYTES))
        stored.Error = "the answer's user is missing or not plain text";
    else if (!IsPlainText(answer.token.value_or(""), MAX_CREDENTIAL_BYTES))
        stored.Error = "the answer's token is missing or not plain text";
    if (!stored.Error.empty()) return stored;
    stored.User = *answer.user;
    stored.Token = *answer.token;
    return stored;
}

template CommentResponse ParseAnswerText<CommentResponse>(const std::string&);
template Promocode ParseAnswerText<Promocode>(const std::string&);
template Answer ParseAnswerText<Answer>(const std::string&);
template ReadAnswer<CommentResponse> TryParseAnswerText<CommentResponse>(const std::string&);
template ReadAnswer<Promocode> TryParseAnswerText<Promocode>(const std::string&);
template ReadAnswer<Answer> TryParseAnswerText<Answer>(const std::string&);

}  // namespace Kerrow
