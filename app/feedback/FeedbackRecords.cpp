#include "app/feedback/FeedbackRecords.h"

namespace Kerrow {

CommentResponse CommentResponse::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson CommentResponse::ToJson() const { return WriteRecord(*this, Fields); }

Promocode Promocode::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Promocode::ToJson() const { return WriteRecord(*this, Fields); }

Answer Answer::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Answer::ToJson() const { return WriteRecord(*this, Fields); }

template <class T>
T ParseAnswerText(const std::string& text) {
    // A server's answer can be anything; nlohmann's parse error carries the reason.
    const Json j = Json::parse(text);
    return T::FromJson(j);
}

template CommentResponse ParseAnswerText<CommentResponse>(const std::string&);
template Promocode ParseAnswerText<Promocode>(const std::string&);
template Answer ParseAnswerText<Answer>(const std::string&);

}  // namespace Kerrow
