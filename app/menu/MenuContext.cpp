#include "app/menu/MenuContext.h"

#include "app/look/Art.h"
#include "app/look/Shapes.h"
#include "app/menu/MainMenuBuilder.h"
#include "engine/log/Log.h"
#include "engine/task/Background.h"

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// Plays the menu's music in a loop on the source of its object. The music is long: it is
// decoded on a worker the first time, so the menu does not wait for it, and kept for the menu's
// next visits.
class MenuMusic : public engine::Behaviour {
public:
    std::string File;
    engine::Ref<engine::AudioSource> Source;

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
        if (Source->Clip) co_return;
        if (!_decoded) {
            auto job = engine::InBackground([path = AssetsDir() / "sounds" / File] {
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
        if (Source->Clip) co_return;
        Source->Clip = _decoded;
        Source->Play();
    }
};

}  // namespace

MenuContext MenuContext::Create() {
    auto& canvas = Look::AppCanvas("Menu");
    // The content's own picture replaces the sky of the start screens once it has one.
    const auto sky = ArtSprite("download_background.png");
    auto& background = ui::RawImage(canvas, {.Name = "Background", .Texture = sky ? sky->Texture : PlainTexture(Palette::SKY),
                                             .At = ui::Stretch()})
                           .Image;
    auto white = ui::Image(canvas, {.Name = "White", .Color = Palette::CREAM, .At = ui::Stretch()});
    white.Object.SetActive(false);

    // Stays active under every screen, so the greeting and the music go on whatever is shown.
    auto sound = ui::Rect(canvas, {.Name = "Sound", .At = ui::Size({0, 0})});
    auto& voice = sound.Object.AddComponent<engine::AudioSource>();
    voice.Group = engine::SoundGroup::Voice;
    auto music = ui::Rect(sound, {.Name = "Music", .At = ui::Size({0, 0})});
    auto& player = music.Object.AddComponent<engine::AudioSource>();
    player.Group = engine::SoundGroup::Music;
    player.Loop = true;
    auto& tune = music.Object.AddComponent<MenuMusic>();
    tune.File = "menu_music.ogg";
    tune.Source = &player;

    auto& builder = canvas.AddComponent<MainMenuBuilder>();
    builder.Background = &background;

    // The machine and its controller come first on their object, so that the machine finds the
    // states the screens add after them.
    auto& states = GameObject::Create("StateMachine");
    auto& machine = states.AddComponent<StateMachine>();
    auto& controller = states.AddComponent<StateMachineController>();
    return MenuContext{canvas, background, white.Object, states, machine, controller, builder, voice, player, {}, {}};
}

MenuContext BuildMenu(const std::vector<MenuInstaller>& installers) {
    auto menu = MenuContext::Create();
    for (MenuInstaller install : installers) install(menu);
    return menu;
}

const std::vector<std::string>& MenuArt() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out = {"download_background.png", "logo_en.png", "logo_ru.png", "menu/card_placeholder.png",
                                        "menu/soon_1.png", "menu/soon_2.png", "menu/soon_3.png", "menu/mascot.png"};
        for (const char* icon : {"home", "back", "close", "settings", "parents", "mats", "language", "share", "review", "play",
                                 "email", "messenger", "vk", "youtube", "ok", "exercises", "lifehacks", "lock"})
            out.push_back(IconFile(icon));
        return out;
    }();
    return files;
}
