/*
 * Stops the lifehack's video; without a player, or when nothing plays, does nothing.
 */
#include "app/menu/DetailScreens.h"

void LifehackScreenController::StopVideo() {
    if (Player && Player->IsPlaying()) Player->Stop();
}
