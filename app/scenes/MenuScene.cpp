#include "app/scenes/MenuScreens.h"
#include "app/scenes/SceneParts.h"
#include "engine/time/Time.h"

// The menu: its shared parts, then every screen, each installing itself.
void BuildMenuScene(engine::Scene&) {
    // A game puts the time scale back as it leaves; should one not, the menu's delayed calls and
    // waits, which run on game time, still go on.
    engine::Time::SetTimeScale(1);
    BuildMenu(MenuScreens());
}
