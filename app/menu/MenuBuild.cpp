#include "app/menu/MenuBuild.h"

#include "app/menu/MainMenuBuilder.h"
#include "app/scenes/SceneParts.h"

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
