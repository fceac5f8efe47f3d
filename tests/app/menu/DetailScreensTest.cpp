/*
 * Opens the menu's detail screens for mats, exercises and lifehacks and checks what they show,
 * play and log. A test stores pictures and sounds, enters their paths in the content tables, hands
 * a record to a screen controller's UpdateInfo and then reads texts, textures and active flags.
 * The tables are filled before UpdateInfo, because the checks right after it expect the stored
 * media to be in place. Buttons are pressed by their path in the scene, so renaming an object
 * there breaks these tests. A null record is expected to leave an error in the log and the screens
 * unchanged.
 */
#include <gtest/gtest.h>

#include "DetailMenu.h"
#include "app/core/GameData.h"
#include "app/core/ServerAddress.h"
#include "app/games/AudioPlayer.h"
#include "engine/log/Log.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/Scene.h"
#include "engine/ui/Controls.h"

namespace {

// The description is built from the name, so a check on both texts shows that they came from the
// same record: "Cloud" gives "Cloud wakes the feet up."
Kerrow::Mat MatRecord(int id, const std::string& name) {
    Kerrow::Mat mat;
    mat.id = id;
    mat.name = name;
    mat.description = name + " wakes the feet up.";
    return mat;
}

Kerrow::Exercise ExerciseRecord(const std::string& id, const std::string& name) {
    Kerrow::Exercise exercise;
    exercise.id = id;
    exercise.name = name;
    exercise.description = "Squat down like a little frog.";
    exercise.need = "Two mats";
    return exercise;
}

// Null counts as not shown, so a false result means that the object is either absent or inactive.
bool Shown(engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

class DetailScreens : public DetailMenu {
protected:
    void SetUp() override { OpenMenu(); }
    // The mat's name plays on a voice object of its own, the newest one.
    engine::AudioSource* MatVoice() {
        // Overwritten on every match, so the source found latest in scene and root order wins;
        // destroyed objects are passed over. The result stays null until some voice object exists,
        // so a caller has to allow for that.
        engine::AudioSource* last = nullptr;
        for (auto* scene : engine::ObjectSystem::LoadedScenes())
            for (const auto& root : scene->Roots())
                if (root->Name() == AudioPlayer::OBJECT_NAME && !root->IsDestroyed())
                    if (auto* source = root->GetComponent<engine::AudioSource>()) last = source;
        return last;
    }
};

TEST_F(DetailScreens, AMatOpensWithItsNamePictureAndSoundAndItsPicturePlaysTheSoundAgain) {
    const auto picture = StorePicture("images/mats/hedgehog.png");
    StoreSound("audio/mats/hedgehog.ogg", 1);
    Content().MatToIcon[7] = "images/mats/hedgehog.png";
    Content().MatToAudio[7] = "audio/mats/hedgehog.ogg";
    // At 52 characters this is longer than the 51-character exercise name that gets cut further
    // down, so a whole title here shows that mat titles are not shortened.
    const auto hedgehog = MatRecord(7, "A hedgehog with a very long name that is shown whole");

    MatScreenController::Instance->UpdateInfo(&hedgehog);
    EXPECT_TRUE(Shown(&mat->Object));
    EXPECT_FALSE(Shown(games));
    EXPECT_EQ(mat->Screen.Title->GetText(), "A hedgehog with a very long name that is shown whole");
    EXPECT_EQ(mat->Screen.Description->GetText(), "A hedgehog with a very long name that is shown whole wakes the feet up.");
    EXPECT_EQ(mat->Screen.Icon->Texture, picture);
    // An ASSERT, because the lines after it dereference the pointer.
    ASSERT_NE(MatVoice(), nullptr);
    EXPECT_EQ(MatVoice()->Group, engine::SoundGroup::Voice);
    EXPECT_TRUE(MatVoice()->IsPlaying());

    // Waits until the sound has run out, so that the playing seen after the press is a new start
    // and not the first run still going.
    h.Advance(1.5);
    EXPECT_FALSE(MatVoice()->IsPlaying());
    ASSERT_TRUE(h.Press("Menu/MatCanvas/Body/MatButton"));
    EXPECT_TRUE(MatVoice()->IsPlaying());

    // Back to the catalogue and home, through the state's buttons.
    ASSERT_TRUE(h.Press("Menu/MatCanvas/Back"));
    EXPECT_FALSE(Shown(&mat->Object));
    EXPECT_TRUE(Shown(mats));
}

TEST_F(DetailScreens, AMatWithoutTableEntriesShowsTheDefaultPictureAndStaysQuiet) {
    StorePicture("images/mats/hedgehog.png");
    StoreSound("audio/mats/hedgehog.ogg", 1);
    Content().MatToIcon[7] = "images/mats/hedgehog.png";
    Content().MatToAudio[7] = "audio/mats/hedgehog.ogg";
    const auto hedgehog = MatRecord(7, "Hedgehog"), cloud = MatRecord(8, "Cloud");
    // The hedgehog is opened first to give the screen a picture and a sound. Only then can the
    // cloud show that nothing of the previous mat is left behind.
    MatScreenController::Instance->UpdateInfo(&hedgehog);
    // Lets the hedgehog's sound end; still running, it could be mistaken for a sound of the cloud
    // in the last check.
    h.Advance(1.5);

    MatScreenController::Instance->UpdateInfo(&cloud);
    EXPECT_EQ(mat->Screen.Title->GetText(), "Cloud");
    // The expected texture is whatever the storage returns for a path nothing was stored under, so
    // the test does not depend on which picture that is.
    EXPECT_EQ(mat->Screen.Icon->Texture, MediaStorage::GetImage(std::string("not in the store")));
    EXPECT_TRUE(h.Logged("empty audio"));
    ASSERT_TRUE(h.Press("Menu/MatCanvas/Body/MatButton"));
    EXPECT_FALSE(MatVoice()->IsPlaying());
}

TEST_F(DetailScreens, NoVoicesAtVoiceVolumeZero) {
    StoreSound("audio/mats/hedgehog.ogg", 1);
    Content().MatToAudio[7] = "audio/mats/hedgehog.ogg";
    // Has to come before UpdateInfo, since opening the screen is what starts the voice.
    GameData::SetVoiceVolume(0);
    const auto hedgehog = MatRecord(7, "Hedgehog");
    MatScreenController::Instance->UpdateInfo(&hedgehog);
    EXPECT_TRUE(Shown(&mat->Object));
    // Both outcomes are accepted: no voice object was made, or one was made and is not playing.
    EXPECT_TRUE(!MatVoice() || !MatVoice()->IsPlaying());
    // The volume is set through a static function and not on an object of the fixture, so it is
    // put back by hand. The checks above are EXPECTs, so a failure there does not skip this line.
    GameData::SetVoiceVolume(1);
}

TEST_F(DetailScreens, AbsentRecordsAreLoggedAndLeaveTheScreensAsTheyWere) {
    MatScreenController::Instance->UpdateInfo(nullptr);
    LifehackScreenController::Instance->UpdateInfo(nullptr);
    ExerciseScreenController::Instance->UpdateInfo(nullptr);
    std::vector<std::string> missing;
    // Keeps just the lines that end in "is null", so other errors in the log do not matter. The
    // list is then compared whole, which also fixes the order of the three messages to the order
    // of the calls.
    for (const auto& line : h.Errors())
        if (line.ends_with("is null")) missing.push_back(line);
    EXPECT_EQ(missing, (std::vector<std::string>{"mat is null", "Lifehack is null", "Exercise is null"}));
    EXPECT_TRUE(Shown(games));
    EXPECT_FALSE(MatScreenController::Instance->Current.has_value());
}

// An exercise with three photos, the last one opened.
class ExercisePhotos : public DetailScreens {
protected:
    void SetUp() override {
        DetailScreens::SetUp();
        // Stored in the same order as the table entry below, so photos[i] is the texture expected
        // at position i.
        for (const char* name : {"frog-1.jpg", "frog-2.jpg", "frog-3.jpg"}) photos.push_back(StorePicture("images/photos/" + std::string(name)));
        Content().ExToPhotos["21"] = {"images/photos/frog-1.jpg", "images/photos/frog-2.jpg", "images/photos/frog-3.jpg"};
        icon = StorePicture("images/covers/frog.png");
        Content().ExToIcon["21"] = "images/covers/frog.png";
        frog = ExerciseRecord("21", "Frog jumps over the hill and back to the pond again");
        // Comes last, when photos, cover and tables are ready. Each test of this fixture therefore
        // starts with the frog's screen already open.
        ExerciseScreenController::Instance->UpdateInfo(&frog);
    }
    std::shared_ptr<engine::Texture> Holder() const { return exercise->Screen.BigPhotoHolder->Texture; }

    std::vector<std::shared_ptr<engine::Texture>> photos;
    std::shared_ptr<engine::Texture> icon;
    // A member and not a local of SetUp, so the pointer given to UpdateInfo stays valid during the
    // test body.
    Kerrow::Exercise frog;
};

TEST_F(ExercisePhotos, OpenWithTheirTextsAndTheFirstPhoto) {
    EXPECT_TRUE(Shown(&exercise->Object));
    // 39 characters are kept in front of the dots, so this 51-character name loses its last 12.
    EXPECT_EQ(exercise->Screen.Title->GetText(), "Frog jumps over the hill and back to th...");
    EXPECT_EQ(exercise->Screen.Description->GetText(), "Squat down like a little frog.");
    EXPECT_EQ(exercise->Screen.Tools->GetText(), "Two mats");
    EXPECT_EQ(exercise->Screen.SmallPic->Texture, icon);
    EXPECT_EQ(Holder(), photos[0]);

    // The photos open over the screen and close again.
    EXPECT_FALSE(Shown(&exercise->BigPhotoCanvas));
    ASSERT_TRUE(h.Press("Menu/ExerciseCanvas/Body/MorePics"));
    EXPECT_TRUE(Shown(&exercise->BigPhotoCanvas));
    ASSERT_TRUE(h.Press("Menu/BigPhotoCanvas/CloseMorePics"));
    EXPECT_FALSE(Shown(&exercise->BigPhotoCanvas));
}

TEST_F(ExercisePhotos, NextFromTheLastShowsTheFirstAndPrevFromTheFirstShowsTheLast) {
    ASSERT_TRUE(h.Press("Menu/ExerciseCanvas/Body/MorePics"));
    // `shows` is an index into photos. From photo 0 the walk goes 2, 0, 1, 2, 0, so it crosses the
    // ends once backwards and twice forwards.
    const struct {
        const char* button;
        int shows;
        const char* logged;
    } steps[] = {
        {"Menu/BigPhotoCanvas/PrevPhoto", 2, "Prev image!"},
        {"Menu/BigPhotoCanvas/NextPhoto", 0, "Next image!"},
        {"Menu/BigPhotoCanvas/NextPhoto", 1, "Next image!"},
        {"Menu/BigPhotoCanvas/NextPhoto", 2, "Next image!"},
        {"Menu/BigPhotoCanvas/NextPhoto", 0, "Next image!"},
    };
    for (const auto& step : steps) {
        // Taken anew for each step, so that a "Next image!" from an earlier step cannot satisfy
        // the check.
        const std::size_t before = engine::Log::LineCount();
        ASSERT_TRUE(h.Press(step.button)) << step.button;
        EXPECT_EQ(Holder(), photos[step.shows]) << step.button;
        EXPECT_TRUE(engine::Log::Contains(step.logged, before)) << step.button;
    }
}

TEST_F(ExercisePhotos, TheNextExerciseWithoutPhotosOrPictureHidesThePhotosButton) {
    const auto heron = ExerciseRecord("22", "Heron");
    ExerciseScreenController::Instance->UpdateInfo(&heron);
    EXPECT_FALSE(exercise->MorePics.gameObject().ActiveSelf());
    EXPECT_FALSE(exercise->MorePics.Interactable);
    EXPECT_EQ(exercise->Screen.SmallPic->Texture, MediaStorage::GetImage(std::string("not in the store")));
    const std::size_t before = engine::Log::LineCount();
    // Called on the screen directly, as the button that leads to the photos is hidden here. With
    // no photos both calls have to return without a message.
    exercise->Screen.Next();
    exercise->Screen.Prev();
    EXPECT_FALSE(engine::Log::Contains("image!", before));

    // One photo: next and previous have nowhere to go.
    Content().ExToPhotos["22"] = {"images/photos/frog-2.jpg"};
    ExerciseScreenController::Instance->UpdateInfo(&heron);
    EXPECT_TRUE(exercise->MorePics.gameObject().ActiveSelf());
    EXPECT_TRUE(exercise->MorePics.Interactable);
    exercise->Screen.Next();
    exercise->Screen.Prev();
    // photos[1] is frog-2.jpg, while the frog's own gallery opened on photos[0]. The holder must
    // have been filled again for the heron.
    EXPECT_EQ(Holder(), photos[1]);
    // `before` still marks the spot ahead of the first pair of calls, so this check covers all
    // four.
    EXPECT_FALSE(engine::Log::Contains("image!", before));
}

TEST_F(DetailScreens, ALifehackShowsItsShortenedTitleAndCoverAndLogsItsSource) {
    const auto cover = StorePicture("images/lifehacks/morning-thumbnail.jpg");
    Content().LhToCover["11"] = "images/lifehacks/morning-thumbnail.jpg";
    Kerrow::Lifehack morning;
    morning.id = "11";
    // 35 letters come out as 31 and the dots. The exercise title above keeps 39, so the two
    // screens have limits of their own.
    morning.name = std::string(35, 'a');
    Kerrow::Video video;
    video.path = "videos/morning.mp4";
    morning.video = std::vector<Kerrow::Video>{video};
    LifehackScreenController::Instance->UpdateInfo(&morning);

    EXPECT_TRUE(Shown(&lifehack->Object));
    EXPECT_EQ(lifehack->Screen.Title->GetText(), std::string(31, 'a') + "...");
    // The source is the server's address, "/storage/" and the video's path, joined in that order.
    EXPECT_TRUE(h.Logged("Lifehack [11] source: " + ServerAddress::Get() + "/storage/videos/morning.mp4"));
    EXPECT_EQ(lifehack->Screen.Video->Texture, cover);
    EXPECT_FALSE(lifehack->Screen.Slider->Interactable);

    // Without a cover the screen's own picture shows.
    Kerrow::Lifehack bare;
    bare.id = "12";
    bare.name = "Barefoot";
    LifehackScreenController::Instance->UpdateInfo(&bare);
    EXPECT_TRUE(h.Logged("Lifehack [12] source: "));
    EXPECT_EQ(lifehack->Screen.Video->Texture, lifehack->Screen.PrevievTexture);
    // Without this check the comparison above would also pass with both textures null.
    EXPECT_NE(lifehack->Screen.PrevievTexture, nullptr);
}

TEST_F(DetailScreens, TheDownloadButtonSaysTheVideoIsLoading) {
    Kerrow::Lifehack morning;
    morning.id = "11";
    morning.name = "Morning";
    LifehackScreenController::Instance->UpdateInfo(&morning);
    // Switched on by the test itself, so the press does not depend on whether the screen offers a
    // download for this record, which has no video.
    lifehack->Screen.Download->SetActive(true);
    ASSERT_TRUE(h.Press("Menu/LifehackCanvas/Download"));
    EXPECT_FALSE(lifehack->Screen.Download->ActiveSelf());
    // Russian for "Loading the video: 0%".
    EXPECT_EQ(lifehack->Screen.LoadingText->GetText(), "Загружаем видео: 0%");
}

}  // namespace
