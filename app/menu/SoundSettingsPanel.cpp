#include "app/menu/SoundSettingsPanel.h"

#include "app/core/GameData.h"
#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/SoundSettings.h"
#include "engine/log/Log.h"

using engine::Anchor;
namespace ui = engine::ui;
using namespace Look;

namespace {

// A sound of assets/sounds; nothing, with the reason logged, when it cannot be read.
std::shared_ptr<engine::AudioClip> LoadSound(const std::string& name) {
    std::string error;
    auto clip = engine::AudioClip::LoadFile(AssetsDir() / "sounds" / name, error);
    if (!clip) engine::Log::Error("sound {0} is missing: {1}", name, error);
    return clip;
}

constexpr ui::TextStyle LABEL = Styles::HEADING.WithSize(44);

// One volume: a round badge with the icon, the name, and the slider.
engine::Slider& VolumeRow(ui::Parent panel, const std::string& name, const std::string& icon, const ui::Words& label,
                          engine::Color color, float y) {
    auto row = ui::Rect(panel, {.Name = name + "Row", .At = ui::StretchTop(140, y, 60, 60)});
    auto badge = ui::Image(row, {.Name = "Badge", .Color = color, .Radius = 1000, .RaycastTarget = false,
                                 .At = ui::Place(Anchor::Left, {0, 0}, {128, 128})});
    if (auto sprite = IconSprite(icon))
        ui::Image(badge, {.Name = "Icon", .Sprite = sprite, .PreserveAspect = true, .RaycastTarget = false,
                          .At = ui::Stretch(24, 24, 24, 24)});
    ui::Text(row, {.Name = "Label", .Text = label, .At = ui::Place(Anchor::Left, {160, 0}, {280, 110}),
                   .Style = LABEL.WithBestFit().WithMinSize(32)});
    return BigSlider(row, name, color, ui::Place(Anchor::Right, {-30, 0}, {540, 120}), 120).Slider;
}

}  // namespace

void InstallSoundSettings(MenuContext& menu) {
    auto modal = ModalPanel(menu.Canvas, "Settings", {1200, 640});
    auto& panel = modal.Card;
    ui::Text(panel, {.Name = "Title", .Text = ui::Key("menu.settings.title"), .At = ui::StretchTop(BAR_BUTTON, 40, 60, 220),
                     .Style = Styles::SCREEN_TITLE});
    auto close = RoundButton(panel, {.Name = "Close", .Icon = "close", .Color = Palette::BERRY, .Anchor = Anchor::TopRight,
                                     .Position = {-MARGIN, -MARGIN}});
    auto& musicVolume = VolumeRow(panel, "MusicVolume", "music", ui::Key("menu.settings.music"), Palette::TANGERINE, 250);
    auto& voiceVolume = VolumeRow(panel, "VoiceVolume", "voice", ui::Key("menu.settings.voice"), Palette::PINK, 430);
    close.Button.OnClick.Add(close.Button, [&settings = modal.Object] { settings.SetActive(false); });

    auto& controller = menu.Voice.gameObject().AddComponent<MusicSettingsController>();
    controller.SettingsButton = menu.SettingsButton;
    controller.Settings = &modal.Object;
    controller.MusicVolume = &musicVolume;
    controller.VoiceVolume = &voiceVolume;
    controller.Player = &menu.Music;
    // The greeting plays on the first menu of a run only; later visits need not decode it.
    if (GameData::FistShow) {
        controller.StartClip_en = LoadSound("greeting_en.ogg");
        controller.StartClip_ru = LoadSound("greeting_ru.ogg");
    }
}
