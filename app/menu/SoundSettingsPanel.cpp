#include <filesystem>

#include "app/core/AppSettings.h"
#include "app/core/GameData.h"
#include "app/menu/DetailLook.h"
#include "app/menu/DetailScreensBuild.h"
#include "app/scenes/ModalParts.h"
#include "engine/log/Log.h"
#include "engine/task/Background.h"

using engine::Anchor;
namespace ui = engine::ui;

namespace {

std::filesystem::path SoundFile(const std::string& name) { return AppSettings::AssetsDir() / "sounds" / name; }

// A sound of assets/sounds; nothing, with the reason logged, when it cannot be read.
std::shared_ptr<engine::AudioClip> LoadSound(const std::string& name) {
    std::string error;
    auto clip = engine::AudioClip::LoadFile(SoundFile(name), error);
    if (!clip) engine::Log::Error("sound {0} is missing: {1}", name, error);
    return clip;
}

// Plays the menu's music in a loop on the source of its object. The music is long: it is
// decoded on a worker the first time, so the menu does not wait for it, and kept for the
// menu's next visits.
class MenuMusic : public engine::Behaviour {
public:
    std::string File;

protected:
    void Start() override { StartTask(Load()); }

private:
    struct Loaded {
        std::shared_ptr<engine::AudioClip> Clip;
        std::string Error;
    };

    static inline std::shared_ptr<engine::AudioClip> _decoded;

    engine::Task<> Load() {
        // A source that was given its music already keeps it.
        if (Source() && Source()->Clip) co_return;
        if (!_decoded) {
            auto job = engine::InBackground([path = SoundFile(File)] {
                Loaded loaded;
                loaded.Clip = engine::AudioClip::LoadFile(path, loaded.Error);
                return loaded;
            });
            Loaded loaded = co_await job;
            if (!loaded.Clip) {
                engine::Log::Error("sound {0} is missing: {1}", File, loaded.Error);
                co_return;
            }
            _decoded = loaded.Clip;
        }
        auto* source = Source();
        if (!source || source->Clip) co_return;
        source->Clip = _decoded;
        source->Play();
    }
    engine::AudioSource* Source() const { return gameObject().GetComponent<engine::AudioSource>(); }
};

constexpr ui::TextStyle LABEL = Styles::HEADING.WithSize(44);

// One volume: a round badge with the icon, the name, and the slider.
engine::Slider& VolumeRow(ui::Parent panel, const std::string& name, const std::string& icon, const ui::Words& label,
                          engine::Color color, float y) {
    auto row = ui::Rect(panel, {.Name = name + "Row", .At = ui::StretchTop(140, y, 60, 60)});
    auto badge = ui::Image(row, {.Name = "Badge", .Color = color, .Radius = 1000, .RaycastTarget = false,
                                 .At = ui::Place(Anchor::Left, {0, 0}, {128, 128})});
    if (auto sprite = ArtSprite("menu/" + icon))
        ui::Image(badge, {.Name = "Icon", .Sprite = sprite, .PreserveAspect = true, .RaycastTarget = false,
                          .At = ui::Stretch(24, 24, 24, 24)});
    ui::Text(row, {.Name = "Label", .Text = label, .At = ui::Place(Anchor::Left, {160, 0}, {280, 110}),
                   .Style = LABEL.WithBestFit().WithMinSize(32)});
    return DetailLook::BigSlider(row, name, color, ui::Place(Anchor::Right, {-30, 0}, {540, 120}), 120).Slider;
}

}  // namespace

ui::ButtonParts BuildSettingsButton(ui::Parent parent, ui::Placement at) {
    return MenuChrome::RoundButton(parent, {.Name = "SettingsButton", .Icon = "icon_settings.png",
                                            .Color = Palette::SOFT_INK, .At = at});
}

SoundSettingsParts BuildSoundSettings(engine::GameObject& menu, engine::Button& settingsButton) {
    // Stays active under every screen, so the greeting and the music go on whatever is shown.
    auto sound = ui::Rect(menu, {.Name = "Sound", .At = ui::Size({0, 0})});
    auto& voice = sound.Object.AddComponent<engine::AudioSource>();
    voice.Group = engine::SoundGroup::Voice;
    auto music = ui::Rect(sound, {.Name = "Music", .At = ui::Size({0, 0})});
    auto& player = music.Object.AddComponent<engine::AudioSource>();
    player.Group = engine::SoundGroup::Music;
    player.Loop = true;
    music.Object.AddComponent<MenuMusic>().File = "menu_music.ogg";

    auto modal = ModalCard(menu, "Settings", {1200, 640});
    auto& panel = modal.Card;
    ui::Text(panel, {.Name = "Title", .Text = ui::Key("menu.settings.title"),
                     .At = ui::StretchTop(MenuChrome::BAR_BUTTON, 40, 60, 220), .Style = Styles::SCREEN_TITLE});
    auto close = MenuChrome::RoundButton(panel, {.Name = "Close", .Icon = "icon_close.png", .Color = Palette::BERRY,
                                                 .At = ui::Place(Anchor::TopRight, {-40, -40},
                                                                 {MenuChrome::BAR_BUTTON, MenuChrome::BAR_BUTTON})});
    auto& musicVolume = VolumeRow(panel, "MusicVolume", "icon_music.png", ui::Key("menu.settings.music"), Palette::TANGERINE, 250);
    auto& voiceVolume = VolumeRow(panel, "VoiceVolume", "icon_voice.png", ui::Key("menu.settings.voice"), Palette::PINK, 430);
    close.Button.OnClick.Add(close.Button, [&settings = modal.Object] { settings.SetActive(false); });

    auto& controller = sound.Object.AddComponent<MusicSettingsController>();
    controller.SettingsButton = &settingsButton;
    controller.Settings = &modal.Object;
    controller.MusicVolume = &musicVolume;
    controller.VoiceVolume = &voiceVolume;
    controller.Player = &player;
    // The greeting plays on the first menu of a run only; later visits need not decode it.
    if (GameData::FistShow) {
        controller.StartClip_en = LoadSound("greeting_en.ogg");
        controller.StartClip_ru = LoadSound("greeting_ru.ogg");
    }
    return {modal.Object, close.Button, controller, player};
}
