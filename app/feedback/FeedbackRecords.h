#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/records/Records.h"

// The three answers of the feedback API, read as tolerantly as the content records: a missing
// key leaves a member empty, a number where text is expected becomes that number's text.
namespace Kerrow {

// What the server keeps of an uploaded review. `token` is a credential: it goes to the
// preference store and nowhere else.
struct CommentResponse {
    Text description;
    Text token;
    Text user;
    Text updated_at;
    Text created_at;
    std::int32_t id = 0;
    List<Photo> photo;

    static constexpr auto Fields = Describe("comment",
        Field("description", &CommentResponse::description),
        Field("token", &CommentResponse::token),
        Field("user", &CommentResponse::user),
        Field("updated_at", &CommentResponse::updated_at),
        Field("created_at", &CommentResponse::created_at),
        Field("id", &CommentResponse::id),
        Field("photo", &CommentResponse::photo));

    static CommentResponse FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const CommentResponse&) const = default;
};

// The promo code of an approved review; absent or null while the review waits.
struct Promocode {
    Text promocode;

    static constexpr auto Fields = Describe("promocode", Field("promocode", &Promocode::promocode));

    static Promocode FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Promocode&) const = default;
};

// Whether the address may write a review.
struct Answer {
    bool check = false;

    static constexpr auto Fields = Describe("answer", Field("check", &Answer::check));

    static Answer FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Answer&) const = default;
};

// The most values (texts, numbers, objects, lists...) an answer may hold; a real one holds a few
// dozen.
inline constexpr std::size_t MAX_ANSWER_VALUES = 10000;

// Reads one answer; throws engine::JsonError or a JSON parse error with the reason when the text
// is not such a record (an empty body or a bare null included: an answer must say something), and when it
// holds more than MAX_ANSWER_VALUES values.
template <class T>
T ParseAnswerText(const std::string& text);

// An answer as a worker thread read it: the record, or why it could not be read.
template <class T>
struct ReadAnswer {
    std::optional<T> Record;
    std::string Error;
};
template <class T>
ReadAnswer<T> TryParseAnswerText(const std::string& text);

// Whether `text` is something the form may keep, put in a request and show: not empty, at most
// `maxBytes`, without control characters.
bool IsPlainText(const std::string& text, std::size_t maxBytes);
// The longest promo code the form shows; a real one is a dozen letters.
inline constexpr std::size_t MAX_PROMOCODE_BYTES = 256;

// What the form keeps of an upload's answer: the user and token of the review the server
// stored, or why the answer names none. Both go into the preference store, a request's address
// and the log, so each must be plain text (no control characters) of at most
// MAX_CREDENTIAL_BYTES; and the review must have its photo.
inline constexpr std::size_t MAX_CREDENTIAL_BYTES = 1024;
struct StoredReview {
    std::string User;
    std::string Token;
    // Empty when the answer names a stored review.
    std::string Error;
};
StoredReview ReadStoredReview(const ReadAnswer<CommentResponse>& read);

}  // namespace Kerrow
