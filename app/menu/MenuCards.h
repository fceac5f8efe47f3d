#pragma once
#include <vector>

#include "engine/object/Math.h"
#include "engine/object/Template.h"

// The cards the menu's builder copies for its lists. A card whose record has no picture keeps
// the placeholder picture it is made with.

// The cells of the menu's grids.
inline constexpr engine::Vec2 GAME_CARD{520, 440};
inline constexpr engine::Vec2 MAT_CARD{400, 400};

// A game: its picture and name on a big card; the card is pressed as a whole.
engine::Template GameCardTemplate();
// The games to come, "Soon1" to "Soon3": a faded picture and a "Soon" ribbon; a press opens
// nothing, the card answers it (SoonCard).
std::vector<engine::Template> SoonCardTemplates();
// Wide cards, one a row: a picture on the left, the name on the right.
engine::Template ExerciseCardTemplate();
engine::Template LifehackCardTemplate();
// A mat: its picture and name.
engine::Template MatCardTemplate();
