/*
 * Gathers the installers of the menu's screens into one list, which BuildMenuScene passes to
 * BuildMenu.
 */
#include "app/scenes/MenuScreens.h"

#include "app/exercises/ExercisesScreen.h"
#include "app/feedback/ReviewScreen.h"
#include "app/gate/AgeCheckScreen.h"
#include "app/menu/ExerciseScreen.h"
#include "app/menu/GamesScreen.h"
#include "app/menu/LanguageScreen.h"
#include "app/menu/LifehackScreen.h"
#include "app/menu/LifehacksScreen.h"
#include "app/menu/LoadingScreen.h"
#include "app/menu/MatScreen.h"
#include "app/menu/MatsScreen.h"
#include "app/menu/ParentsScreen.h"
#include "app/menu/SharePanelScreen.h"
#include "app/menu/SoundSettingsPanel.h"

const std::vector<MenuInstaller>& MenuScreens() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Position matters: a screen moved up the list is drawn under those that now follow it.
    static const std::vector<MenuInstaller> screens = {
        InstallGamesScreen,    InstallParentsScreen,   InstallLanguageScreen, InstallMatsScreen,
        InstallMatScreen,      InstallLifehacksScreen, InstallLifehackScreen, InstallExerciseScreen,
        InstallExercisePlayer, InstallReviewScreen,    InstallLoadingScreen,  InstallSoundSettings,
        InstallSharePanel,     InstallAgeCheck,
    };
    return screens;
}
