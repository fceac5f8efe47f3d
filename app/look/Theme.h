#pragma once
#include "engine/object/Math.h"
#include "engine/ui/Build.h"

// The look every screen of the app shares: one palette, the corners, and the text styles.
// A screen names these rather than writing a colour or a size of its own, so ten screens stay
// one app.

namespace Palette {
using engine::Color;

// The grounds: a clear sky (the start screens and the little worlds), a cream backdrop behind
// the menu's screens, white cards.
inline constexpr Color SKY = Color::Rgb(0xBFE9FF);
inline constexpr Color CREAM = Color::Rgb(0xFFF8E7);
inline constexpr Color WHITE = Color::Rgb(0xFFFFFF);

// The controls: bright, warm, friendly, each colour a kind of button the child learns. Most are
// deep enough for white words (3:1 at least, for the bold labels of buttons); the two light
// ones, the tangerine and the sun yellow, carry ink instead (LabelOn below).
inline constexpr Color TANGERINE = Color::Rgb(0xFF9F1C);
inline constexpr Color ORANGE = Color::Rgb(0xE0661F);
inline constexpr Color BERRY = Color::Rgb(0xE94F64);
inline constexpr Color BLUE = Color::Rgb(0x2F80ED);
inline constexpr Color TEAL = Color::Rgb(0x0E9384);
inline constexpr Color PINK = Color::Rgb(0xE0457B);
inline constexpr Color PURPLE = Color::Rgb(0x9B5DE5);
inline constexpr Color YELLOW = Color::Rgb(0xFFD23F);
inline constexpr Color GREEN = Color::Rgb(0x2F9E44);
// Words and frames; SOFT_INK for what matters less and for a control that is off.
inline constexpr Color INK = Color::Rgb(0x2B2D42);
inline constexpr Color SOFT_INK = Color::Rgb(0x5C5F7A);
// A panel lets a little of what is behind it through.
inline constexpr Color PANEL = Color::Rgb(0xFFFFFF, 0.92f);
// The empty part of a track or a bar.
inline constexpr Color MIST = Color::Rgb(0xE4E7F2);
// The ground of a text field.
inline constexpr Color FROST = Color::Rgb(0xF1F3FA);
// A warm light ground, for a picture in a frame.
inline constexpr Color BUTTER = Color::Rgb(0xFFF3C4);
// The soft shadow under a card or a button, drawn a little lower than it.
inline constexpr Color SHADOW = Color::Rgb(0x2B2D42, 0.18f);
// The same shade as a solid colour, under a card on a white or frosted panel: cheaper to draw
// on a list that scrolls.
inline constexpr Color CARD_SHADOW = Color::Rgb(0xD6DAE6);
// Dims what is behind a panel that opens over a screen, so that the panel is all one looks at.
inline constexpr Color VEIL = Color::Rgb(0x2B2D42, 0.6f);
// Nothing at all: a control that takes touches without being seen, a highlight that is off.
inline constexpr Color CLEAR = Color::Rgb(0xFFFFFF, 0);
// The video's position slider on the dark bar under the picture: its empty part and the part
// played, each letting the bar through.
inline constexpr Color VIDEO_TRACK = Color::Rgb(0xFFFFFF, 0.3f);
inline constexpr Color VIDEO_PLAYED = Color::Rgb(0x7BD389, 0.55f);

namespace Contrast {
// The fifth root by Newton's steps, for the sRGB curve's power of 2.4 in a constant expression.
constexpr double Root5(double y) {
    if (y <= 0) return 0;
    double x = 1;
    for (int i = 0; i < 40; ++i) x -= (x * x * x * x * x - y) / (5 * x * x * x * x);
    return x;
}
constexpr double Linear(float channel) {
    if (channel <= 0.04045f) return channel / 12.92;
    const double v = (channel + 0.055) / 1.055;
    return v * v * Root5(v * v);  // v^2.4
}
// Relative luminance (WCAG 2).
constexpr double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
constexpr double Ratio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}
}  // namespace Contrast

// The colour of the words (and the glyph) on a button of colour `face`: white where it stands
// out at 3:1, the least a bold label needs; ink on the light faces.
constexpr Color LabelOn(Color face) { return Contrast::Ratio(face, WHITE) >= 3.0 ? WHITE : INK; }
static_assert(LabelOn(GREEN) == WHITE && LabelOn(TEAL) == WHITE && LabelOn(PINK) == WHITE && LabelOn(ORANGE) == WHITE);
static_assert(LabelOn(YELLOW) == INK && LabelOn(TANGERINE) == INK);
}  // namespace Palette

// Corner radii, in canvas units.
namespace Corners {
inline constexpr int BUTTON = 28;
inline constexpr int PANEL = 40;
inline constexpr int CARD = 36;
// The frame of a picture inside a card.
inline constexpr int PICTURE = 24;
}  // namespace Corners

namespace Styles {
using engine::TextAnchor;
using engine::ui::TextStyle;

// The start-up screens, on the sky and the cream card.
inline constexpr TextStyle TITLE{.Size = 64, .Bold = true, .Color = Palette::INK};
inline constexpr TextStyle CAPTION{.Size = 44, .Color = Palette::INK};
// White words on a berry notice: bold, as white on berry stands out enough only for bold words.
inline constexpr TextStyle NOTICE{.Size = 40, .Bold = true, .Color = Palette::WHITE};

// The label of a button: bold white, shrinking to fit a long word.
inline constexpr TextStyle BUTTON = engine::ui::BUTTON_LABEL;
inline constexpr TextStyle BIG_BUTTON = BUTTON.WithSize(60);

// On the panels.
inline constexpr TextStyle PANEL_TITLE{
    .Size = 56, .Bold = true, .Color = Palette::INK, .Align = TextAnchor::MiddleLeft, .BestFit = true};
inline constexpr TextStyle HEADING{.Size = 40, .Bold = true, .Color = Palette::INK, .Align = TextAnchor::MiddleLeft};
inline constexpr TextStyle BODY{.Size = 36, .Color = Palette::INK, .Align = TextAnchor::MiddleLeft, .BestFit = true};
// A line of a list.
inline constexpr TextStyle ITEM = BODY.WithSize(32);
// A quieter line under a control.
inline constexpr TextStyle NOTE{.Size = 34, .Color = Palette::SOFT_INK, .Align = TextAnchor::MiddleLeft};
// A number beside a control, lined up on the right.
inline constexpr TextStyle VALUE{.Size = 36, .Bold = true, .Color = Palette::INK, .Align = TextAnchor::MiddleRight};
// A score or a count that stands on its own.
inline constexpr TextStyle SCORE{.Size = 32, .Bold = true, .Color = Palette::INK, .Align = TextAnchor::MiddleLeft};
// The title of a screen of the menu, in its title bar.
inline constexpr TextStyle SCREEN_TITLE{
    .Size = 72, .Bold = true, .Color = Palette::INK, .Align = TextAnchor::MiddleLeft, .BestFit = true, .MinSize = 40};
// Words a parent reads on a panel of the menu; they wrap and stay readable on a phone.
inline constexpr TextStyle READING{.Size = 44, .Color = Palette::INK, .Align = TextAnchor::UpperLeft, .BestFit = true,
                                   .MinSize = 32};
// Words on a progress bar.
inline constexpr TextStyle BAR_LABEL{.Size = 28, .Bold = true, .Color = Palette::INK};
// The name under a card's picture.
inline constexpr TextStyle CARD_TITLE = BUTTON.WithSize(30).WithColor(Palette::INK);
// Words that must be read at a glance from arm's length, such as the gate's number.
inline constexpr TextStyle BIG_WORDS{.Size = 84, .Bold = true, .Color = Palette::INK, .BestFit = true, .MinSize = 48};
// Digits typed on a keypad, one line.
inline constexpr TextStyle BIG_DIGITS{.Size = 120, .Bold = true, .Color = Palette::INK, .Wrap = false};
// The digit on a keypad key.
inline constexpr TextStyle KEYPAD = BUTTON.WithSize(72);
// The name under a big card of the menu, at most two lines.
inline constexpr TextStyle BIG_CARD_TITLE = BUTTON.WithSize(44).WithColor(Palette::INK).WithMinSize(32);
// The name beside the picture of a wide card.
inline constexpr TextStyle WIDE_CARD_TITLE = BIG_CARD_TITLE.WithSize(48).WithAlign(TextAnchor::MiddleLeft);
// The word under a round button.
inline constexpr TextStyle BUTTON_CAPTION{
    .Size = 34, .Bold = true, .Color = Palette::INK, .BestFit = true, .MinSize = 32, .Wrap = false};
}  // namespace Styles
