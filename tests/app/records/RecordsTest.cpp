/*
 * Checks that content records survive a trip through JSON, and that the reader is lenient about
 * loose values but strict about broken ones. The typed suite builds a sample from a record's own
 * field description, writes it, reads it back and compares both the values and the key order. The
 * other tests feed hand-written JSON to the record and list parsers, where an absent value, an
 * empty list and an error are three different results. Log text is part of the contract too, as a
 * list cut at its cap must say so.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ServerAddress.h"
#include "app/records/RecordFields.h"
#include "app/records/Records.h"
#include "engine/log/Log.h"

using namespace Kerrow;

namespace {

Video MakeVideo(std::string path) {
    Video v;
    v.path = std::move(path);
    return v;
}

// A record filled through its own description, every member with a value of its own, so a
// member that is lost or mixed up on the way through shows as a difference. Lists also hold an
// empty record, which must come back empty.
template <class T>
T Sample();

// The text carries its key and a running number, so two text members of one record can't swap
// unnoticed: a first member "name" becomes "name 1".
void Fill(Text& text, std::string_view key, int& next) { text = std::string(key) + " " + std::to_string(next++); }
void Fill(std::int32_t& number, std::string_view, int& next) { number = next++; }
void Fill(bool& flag, std::string_view, int&) { flag = true; }
// The added 0.1 gives the number a fraction that binary floats can't hold exactly, so a writer
// that rounds badly or drops the fraction shows as a difference.
void Fill(float& number, std::string_view, int& next) { number = static_cast<float>(next++) + 0.1f; }
// Calls Sample for the element type, which is why Sample is declared ahead of these overloads. The
// nested record counts from 1 again, and the outer counter doesn't move.
template <class T>
void Fill(List<T>& list, std::string_view, int&) { list = std::vector<T>{Sample<T>(), T{}}; }
template <class T>
void Fill(std::optional<T>& record, std::string_view, int&) { record = Sample<T>(); }

template <class T>
T Sample() {
    T record;
    int next = 1;
    // The comma fold runs left to right, so numbers are handed out in the order of the
    // description. The member's type picks the Fill overload, and a member of a type without one
    // fails to compile.
    std::apply([&](const auto&... field) { (Fill(record.*field.Pointer, field.Key, next), ...); }, T::Fields.Fields);
    return record;
}

template <class T>
class RecordRoundTripTest : public ::testing::Test {};
using RecordKinds = ::testing::Types<Pivot, Cover, Image, Audio, Photo, Preview, Video, Game, Exercise, Lifehack, Mat, Background, Model>;
// Runs the typed test below once for each record kind; a new kind is covered as soon as it joins
// the list.
TYPED_TEST_SUITE(RecordRoundTripTest, RecordKinds);

// The same record before and after it gained a member.
struct Sticker {
    Text name;
    std::int32_t count = 0;

    static constexpr auto Fields = Describe("sticker", Field("name", &Sticker::name), Field("count", &Sticker::count));
};

struct ShinySticker {
    Text name;
    bool shiny = false;
    std::int32_t count = 0;

    // The new member sits between the old two, so appending it at the end on writing would break
    // the expected text.
    static constexpr auto Fields = Describe("sticker",
        Field("name", &ShinySticker::name),
        Field("shiny", &ShinySticker::shiny),
        Field("count", &ShinySticker::count));
};

}  // namespace

TYPED_TEST(RecordRoundTripTest, ReadWriteReadKeepsEveryMemberInTheListedOrder) {
    const TypeParam sample = Sample<TypeParam>();
    // Without this, a Fill that did nothing would let the round trip pass by comparing two default
    // records.
    ASSERT_NE(sample, TypeParam{});
    const std::string text = sample.ToJson().dump();
    const TypeParam back = TypeParam::FromJson(Json::parse(text));
    EXPECT_EQ(back, sample) << text;
    // Writing the record a second time must give the same bytes, so nothing drifts over repeated
    // saves.
    EXPECT_EQ(back.ToJson().dump(), text);

    // The ordered parser keeps keys as they stand in the text, which lets the written order be
    // compared with the description's.
    const OrderedJson parsed = OrderedJson::parse(text);
    std::vector<std::string> written;
    for (auto& member : parsed.items()) written.push_back(member.key());
    const auto keys = TypeParam::Fields.Keys();
    EXPECT_EQ(written, std::vector<std::string>(keys.begin(), keys.end())) << text;
}

TEST(RecordsTest, AFieldAddedToADescriptionIsBothReadAndWritten) {
    // The keys come in another order than described, the count is text, and "shiny" is unknown to
    // Sticker. Reading must turn "2" into the number 2 and skip the unknown key; writing follows
    // the description.
    const Json sent = Json::parse(R"({"count": "2", "shiny": true, "name": "star"})");
    const Sticker before = ReadRecord(sent, Sticker::Fields);
    EXPECT_EQ(WriteRecord(before, Sticker::Fields).dump(), R"({"name":"star","count":2})");

    const ShinySticker after = ReadRecord(sent, ShinySticker::Fields);
    EXPECT_TRUE(after.shiny);
    EXPECT_EQ(WriteRecord(after, ShinySticker::Fields).dump(), R"({"name":"star","shiny":true,"count":2})");
    // A key that is absent leaves the member at its default, here false.
    EXPECT_FALSE(ReadRecord(Json::parse(R"({"name": "star"})"), ShinySticker::Fields).shiny);
    try {
        // The message names the record by the first argument of Describe, not by its C++ type.
        ReadRecord(Json::array(), ShinySticker::Fields);
        ADD_FAILURE() << "an array is not a sticker";
    } catch (const engine::JsonError& e) {
        EXPECT_STREQ(e.what(), "sticker is not an object");
    }
}

TEST(RecordsTest, LifehackUrlNeedsExactlyOneVideo) {
    ServerAddress::Set("http://content.test/");
    Lifehack l;
    // No list, an empty list and two videos all give an empty address; a lone video gives the
    // server address, "storage/" and its path.
    EXPECT_EQ(l.getUrl(), "");
    l.video = std::vector<Video>{};
    EXPECT_EQ(l.getUrl(), "");
    l.video = std::vector<Video>{MakeVideo("videos/a.mp4"), MakeVideo("videos/b.mp4")};
    EXPECT_EQ(l.getUrl(), "");
    l.video = std::vector<Video>{MakeVideo("videos/a.mp4")};
    EXPECT_EQ(l.getUrl(), "http://content.test/storage/videos/a.mp4");
}

TEST(RecordsTest, ReadsTolerantly) {
    const auto mats = ParseList<Mat>(R"([
        {"id": 7, "name": "Ёжик", "extra": {"deep": [1, 2]}, "images": [{"id": 1, "path": "m/a.png"}]},
        {"id": "8", "weight": 2.0, "description": null},
        {}
    ])");
    ASSERT_TRUE(mats);
    ASSERT_EQ(mats->size(), 3u);
    EXPECT_EQ((*mats)[0].id, 7);
    EXPECT_EQ((*mats)[0].name, "Ёжик");
    EXPECT_EQ((*mats)[0].images->at(0).path, "m/a.png");
    EXPECT_FALSE((*mats)[0].images->at(0).pivot);
    EXPECT_FALSE((*mats)[0].audio) << "a missing list stays null";
    // The id arrives as the text "8", the weight as 2.0 and the description as null; they read as
    // 8, 2 and no value.
    EXPECT_EQ((*mats)[1].id, 8);
    EXPECT_EQ((*mats)[1].weight, 2);
    EXPECT_FALSE((*mats)[1].description);
    EXPECT_EQ((*mats)[2], Mat{});

    // ids are often sent as numbers where the record keeps text
    const auto games = ParseList<Game>(R"([{"id": 12, "ru_name": "Сундучок", "is_active": true, "preview": []},
                                           {"id": 1.5, "is_active": 0}])");
    ASSERT_TRUE(games);
    EXPECT_EQ((*games)[0].id, "12");
    EXPECT_TRUE((*games)[0].is_active);
    // An empty list that was sent stays a list, distinct from one that was missing.
    EXPECT_TRUE((*games)[0].preview && (*games)[0].preview->empty());
    EXPECT_EQ((*games)[1].id, "1.5");
    EXPECT_FALSE((*games)[1].is_active);
}

TEST(RecordsTest, AListKeepsItsFirstRecordsUpToTheCap) {
    // Within the body cap a list can hold millions of tiny records; those past the cap are
    // never built, and the cut is logged. A broken text past the cap still does not parse.
    for (std::size_t count : {MAX_LIST_RECORDS, MAX_LIST_RECORDS + 1, std::size_t(30000)}) {
        SCOPED_TRACE(count);
        std::string text = "[";
        // The id of a record equals its index, so the last id kept proves that the front of the
        // list survived.
        for (std::size_t i = 0; i < count; ++i) text += i ? ",{\"id\":\"" + std::to_string(i) + "\"}" : "{\"id\":\"0\"}";
        text += "]";
        // Clears the cut message of the previous count, or the check below would find it again.
        engine::Log::Clear();
        const auto games = ParseList<Game>(text);
        ASSERT_TRUE(games);
        EXPECT_EQ(games->size(), std::min(count, MAX_LIST_RECORDS));
        EXPECT_EQ(games->back().id, std::to_string(games->size() - 1));
        EXPECT_EQ(engine::Log::Contains("records is cut to its first"), count > MAX_LIST_RECORDS);
        // The closing bracket becomes a comma, leaving the array open after the last record.
        text.back() = ',';
        EXPECT_ANY_THROW(ParseList<Game>(text));
    }
}

TEST(RecordsTest, EmptyAndNullTextsGiveNoListWhileBadJsonThrows) {
    for (auto text : {"", "  ", "null"}) EXPECT_FALSE(ParseList<Exercise>(text)) << '"' << text << '"';
    EXPECT_TRUE(ParseList<Exercise>("[]") && ParseList<Exercise>("[]")->empty());
    // Both parsers must reject these texts, so some carry a fault for each: "preview" and
    // "is_active" for a game, "images" and "weight" for a mat. The id 99999999999 exceeds the
    // 32-bit limit of 2147483647.
    for (auto text : {"[", "{}", "[1]", R"([{"id": {}}])", R"([{"preview": "x", "images": "x"}])",
                      R"([{"is_active": "maybe", "weight": "heavy"}])",
                      R"([{"preview": [{"id": 99999999999}], "images": [{"id": 99999999999}]}])", "<html>"}) {
        EXPECT_ANY_THROW(ParseList<Game>(text));
        EXPECT_ANY_THROW(ParseList<Mat>(text)) << text;
    }
    EXPECT_FALSE(ParseRecord<Background>("null"));
    EXPECT_ANY_THROW(ParseRecord<Background>("[]"));
}

TEST(RecordsTest, AModelWrittenAndReadBackIsEqualWithEveryMemberInOrder) {
    Model m;
    Game g;
    g.id = "1";
    g.ru_name = "Лесная тропинка";
    g.created_at = "2024-01-01";
    g.updated_at = "2024-02-02";
    g.is_active = true;
    g.preview = std::vector<Preview>{Preview{3, "games/forest.png", Pivot{"5", "6"}}};
    m.Games = std::vector<Game>{g};
    Lifehack l;
    l.id = "lh";
    l.version = 1.1f;
    l.video = std::vector<Video>{Video{"v1", "videos/a.mp4", "thumbs/a.jpg", Pivot{"lh", std::nullopt}}};
    l.cover = std::vector<Cover>{Cover{4, "icons/a.png", std::nullopt}};
    m.Lifehacks = std::vector<Lifehack>{l};
    Exercise e;
    e.images = std::vector<Image>{Image{1, "a.png", {}}, Image{2, "b.png", {}}};
    m.Exercises = std::vector<Exercise>{e};
    // The inner Pivot{} is present but has no values, and must not come back as a missing pivot.
    m.Background = Background{9, 10, "c", "u", Image{11, "bg/back.jpg", Pivot{}}};

    const std::string text = m.ToJson().dump();
    // Searching backwards from position 0 can match just at the start, so this tests the prefix.
    EXPECT_EQ(text.rfind(R"({"Games":[{"id":"1","ru_name":)", 0), 0u) << text;
    // A list that was not set is still written, as null, so the keys stay complete.
    EXPECT_NE(text.find(R"("Mats":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("version":1.1,)"), std::string::npos) << "floats are written short";
    EXPECT_NE(text.find(R"("pivot":{"lifehack_id":"lh","file_id":null})"), std::string::npos);
    const auto back = ParseRecord<Model>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
}
