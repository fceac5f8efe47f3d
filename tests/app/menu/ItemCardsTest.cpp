/*
 * Checks the cards that the menu's lists make out of content records: shortened titles, pictures
 * and sounds taken from the content tables, the press that opens a record, and the answer to a
 * null record. A test assigns the Content callback and then calls Open, which runs it and fills
 * the lists, so anything the callback sets can be read only after Open. Cards are found by
 * position or by the record's full name. Where a test needs to know how a card looks without a
 * record, it instantiates the template itself.
 */
#include <gtest/gtest.h>

#include "app/menu/DetailScreens.h"
#include "app/menu/ItemCards.h"
#include "app/storage/MediaStorage.h"
#include "engine/log/Log.h"
#include "menu/MenuFixture.h"

namespace {

using ItemCardsTest = MenuFixture;

// A name of exactly 28 units is shown whole; from 29 on, the first 25 and "...". Units are
// UTF-16 units, so a Cyrillic letter counts once though it takes two bytes.
TEST_F(ItemCardsTest, TitlesKeepTwentyEightUnitsAndShortenLongerNames) {
    const std::string fits = "Ходим по дорожке на носочках";  // 28 letters and spaces
    // One unit over the limit, yet four units go: 25 are kept and the dots bring the title back to
    // 28.
    const std::string over = "Ходим по дорожке на носочках!";
    Content = [&](DataDownloader& dd) {
        dd.Lifehacks = std::vector{LifehackRecord("l1", fits), LifehackRecord("l2", over)};
        dd.Exercises = std::vector{ExerciseRecord("e1", fits), ExerciseRecord("e2", over)};
    };
    Open();
    const std::string shortened = "Ходим по дорожке на носоч...";
    for (auto* panel : {lifehacks.LifehackPanel.Get(), parents.ExPanel.Get()}) {
        SCOPED_TRACE(panel->Name());
        // The children are indexed next, so a wrong count has to end the test here.
        ASSERT_EQ(panel->Children().size(), 2u);
        EXPECT_EQ(panel->Children()[0]->Find("Title")->GetComponent<engine::Text>()->GetText(), fits);
        EXPECT_EQ(panel->Children()[1]->Find("Title")->GetComponent<engine::Text>()->GetText(), shortened);
        // The card is still named by the whole name.
        EXPECT_EQ(panel->Children()[1]->Name(), over);
    }
}

TEST_F(ItemCardsTest, ACardShowsThePictureItsTableNamesAndKeepsItsOwnOtherwise) {
    // Declared outside the callback because they are filled while Open runs and compared
    // afterwards.
    std::shared_ptr<engine::Texture> frog, hop, hedgehog;
    Content = [&](DataDownloader& dd) {
        dd.Exercises = std::vector{ExerciseRecord("e1", "Лягушка"), ExerciseRecord("e2", "Цапля")};
        dd.Lifehacks = std::vector{LifehackRecord("l1", "Прыгаем"), LifehackRecord("l2", "Ползём")};
        dd.Mats = std::vector{MatRecord(7, "Ёжик"), MatRecord(8, "Галька")};
        // In each of the three tables only the first record has an entry. The second card of each
        // list is there to show what happens without one.
        dd.ExToIcon = {{"e1", "media/frog.png"}};
        dd.LhToIcon = {{"l1", "media/hop.png"}};
        dd.MatToIcon = {{7, "media/hedgehog.png"}};
        frog = StorePicture("media/frog.png");
        hop = StorePicture("media/hop.png");
        hedgehog = StorePicture("media/hedgehog.png");
    };
    Open();
    auto& holder = *parents.ExPanel;
    auto picture = [](const engine::GameObject& card) { return card.GetComponentInChildren<engine::RawImage>(true)->Texture; };
    struct Row {
        engine::GameObject& Panel;
        const engine::Template& Template;
        std::shared_ptr<engine::Texture> Named;
    };
    for (const Row& row : {Row{*parents.ExPanel, builder->ExerciseHolderPref, frog},
                           Row{*lifehacks.LifehackPanel, builder->LifehackHolderPref, hop},
                           Row{mats.MatContent->gameObject(), builder->MatHolderPref, hedgehog}}) {
        SCOPED_TRACE(row.Template.Name());
        // A card that was never given a record shows the template's own picture. These extra cards
        // all go under the exercise panel, and the checks below read children 0 and 1, which came
        // from the records.
        const auto own = picture(row.Template.Instantiate(holder, "fresh"));
        EXPECT_EQ(picture(*row.Panel.Children()[0]), row.Named);
        EXPECT_EQ(picture(*row.Panel.Children()[1]), own);
    }
}

TEST_F(ItemCardsTest, AMatCardKeepsTheMatsSoundWhenTheTableHasOne) {
    Content = [](DataDownloader& dd) {
        dd.Mats = std::vector{MatRecord(7, "Ёжик"), MatRecord(8, "Галька")};
        dd.MatToAudio = {{7, "media/hedgehog.ogg"}};
        MediaStorage::SaveAudioFromBinary("media/hedgehog.ogg", {},
                                          std::make_shared<engine::AudioClip>(8000, 1, std::vector<std::int16_t>(80)), "1");
    };
    Open();
    auto& content = mats.MatContent->gameObject();
    // The clip is saved as "media/hedgehog.ogg" and asked for here by the bare file name. The next
    // line rules out that both sides are equal merely because both are null.
    EXPECT_EQ(content.Child("Ёжик")->GetComponent<MatItemController>()->Clip, MediaStorage::GetAudio(std::string("hedgehog.ogg")));
    EXPECT_NE(content.Child("Ёжик")->GetComponent<MatItemController>()->Clip, nullptr);
    EXPECT_EQ(content.Child("Галька")->GetComponent<MatItemController>()->Clip, nullptr);
}

TEST_F(ItemCardsTest, PressingACardOpensItsRecordOnTheDetailScreen) {
    Content = [](DataDownloader& dd) {
        dd.Exercises = std::vector{ExerciseRecord("e1", "Лягушка"), ExerciseRecord("e2", "Цапля")};
        dd.Mats = std::vector{MatRecord(7, "Ёжик"), MatRecord(8, "Галька")};
    };
    Open();
    // Both instances are dereferenced below, so the test stops here if either screen is absent.
    ASSERT_TRUE(ExerciseScreenController::Instance && MatScreenController::Instance);
    parents.ChooseModeCanvas->SetActive(true);
    // The second card is pressed here and the first one in the mats' list below, so a press tied
    // to a fixed position in the list would fail one of the two checks.
    ASSERT_TRUE(parents.ExPanel->Child("Цапля")->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(ExerciseScreenController::Instance->Current);
    EXPECT_EQ(ExerciseScreenController::Instance->Current->id, "e2");

    mats.Canvas->SetActive(true);
    ASSERT_TRUE(mats.MatContent->gameObject().Child("Ёжик")->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(MatScreenController::Instance->Current);
    EXPECT_EQ(MatScreenController::Instance->Current->id, 7);
}

// A record that is not there: the card says so, keeps the template's look and has no press.
TEST_F(ItemCardsTest, AnAbsentRecordIsNamedAndItsCardStaysAsMade) {
    Open();
    parents.ChooseModeCanvas->SetActive(true);
    auto& holder = *parents.ExPanel;
    struct Row {
        const engine::Template& Template;
        // The three item controllers are different types. Wrapping the null call in a function
        // lets one loop run them all.
        std::function<void(engine::GameObject&)> SetNothing;
        const char* Error;
    };
    const Row rows[] = {
        {builder->ExerciseHolderPref, [](engine::GameObject& c) { c.GetComponent<ExerciseItemController>()->SetInfo(nullptr); },
         "Exercise is null"},
        {builder->LifehackHolderPref, [](engine::GameObject& c) { c.GetComponent<LifehackItemController>()->SetInfo(nullptr); },
         "Lifehack is null"},
        {builder->MatHolderPref, [](engine::GameObject& c) { c.GetComponent<MatItemController>()->SetInfo(nullptr); },
         "mat is null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Error);
        auto& card = row.Template.Instantiate(holder, "empty");
        // Taken before the null record is set, so that the later comparison shows whether SetInfo
        // touched the picture.
        const auto before = card.GetComponentInChildren<engine::RawImage>(true)->Texture;
        row.SetNothing(card);
        EXPECT_TRUE(h.Logged(row.Error));
        EXPECT_EQ(card.GetComponentInChildren<engine::RawImage>(true)->Texture, before);
        // Removes the error that was just checked, so that anything in the log afterwards comes
        // from the press alone.
        engine::Log::Clear();
        // Press returns true although nothing is bound to the card. The proof that nothing happens
        // is the empty log here and the unset records at the end.
        EXPECT_TRUE(card.GetComponent<engine::Button>()->Press());
        EXPECT_TRUE(h.LogLines().empty()) << "the card has no press";
    }
    EXPECT_FALSE(ExerciseScreenController::Instance->Current);
    EXPECT_FALSE(MatScreenController::Instance->Current);
}

}  // namespace
