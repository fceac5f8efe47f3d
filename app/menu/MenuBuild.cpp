#include "app/menu/MenuBuild.h"

#include "app/menu/MainMenuBuilder.h"
#include "app/scenes/SceneParts.h"

const std::vector<std::string>& MenuArt() {
    static const std::vector<std::string> files = {
        "download_background.png",  "logo_en.png",           "logo_ru.png",           "menu/card_placeholder.png",
        "menu/soon_1.png",          "menu/soon_2.png",       "menu/soon_3.png",       "menu/mascot.png",
        "menu/icon_home.png",       "menu/icon_back.png",    "menu/icon_close.png",   "menu/icon_settings.png",
        "menu/icon_parents.png",    "menu/icon_mats.png",    "menu/icon_language.png", "menu/icon_share.png",
        "menu/icon_review.png",     "menu/icon_play.png",    "menu/icon_email.png",   "menu/icon_messenger.png",
        "menu/icon_vk.png",         "menu/icon_youtube.png", "menu/icon_ok.png",      "menu/icon_exercises.png",
        "menu/icon_lifehacks.png",  "menu/icon_lock.png",
    };
    return files;
}

MainMenuBuilder& AddMainMenuBuilder(engine::GameObject& menu, const GamesScreenParts& games, const MatsScreenParts& mats,
                                    const LifehacksScreenParts& lifehacks, const ParentsScreenParts& parents,
                                    const LoadingScreenParts& loading) {
    auto& builder = menu.AddComponent<MainMenuBuilder>();
    builder.NoInternet = games.NoInternet;
    builder.Background = games.Background;
    builder.GameHolderPref = GameCardTemplate();
    builder.SoonGameGolderPrefs = SoonCardTemplates();
    builder.GamePanel = games.GamePanel;
    builder.ExerciseHolderPref = ExerciseCardTemplate();
    builder.ExContent = parents.ExContent;
    builder.ExPanel = parents.ExPanel;
    builder.LifehackHolderPref = LifehackCardTemplate();
    builder.LifehackContent = lifehacks.LifehackContent;
    builder.LifehackPanel = lifehacks.LifehackPanel;
    builder.MatHolderPref = MatCardTemplate();
    builder.MatContent = mats.MatContent;
    builder.LoadingScreen = loading.LoadingScreen;
    builder.logo = games.logo;
    builder.logo_ru = ArtSprite("logo_ru.png");
    builder.logo_en = ArtSprite("logo_en.png");
    builder.progressLoading = loading.progressLoading;
    builder.InstagramLink = games.InstagramLink;
    builder.VKLink = games.VKLink;
    builder.YoutubeLink = games.YoutubeLink;
    builder.OKLink = games.OKLink;
    builder.Share = games.Share;
    builder.ReviewButton = games.ReviewButton;
    builder.langPlate = games.langPlate;
    builder.EN = games.EN;
    builder.RU = games.RU;
    return builder;
}
