/*
 * Supplies the menu benchmark with a scene to open and data to show in it. One function registers
 * a builder that runs when the scene "menu" loads and hands the built screens to the caller's
 * struct. The other draws pictures, saves them in the media store, then rewrites the content
 * service's lists and id-to-path maps to point at them. Pictures build up over calls through a
 * static count, while the records are replaced on each call.
 */
#include "MenuDemo.h"

#include <cmath>
#include <set>

#include "app/core/GameData.h"
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuStates.h"
#include "app/scenes/MenuScreens.h"
#include "app/storage/MediaStorage.h"
#include "engine/l10n/Localization.h"
#include "engine/object/SceneManager.h"

using engine::SystemLanguage;

namespace {

// A picture of its own for every record: a gradient and a few soft discs, from `seed`.
std::shared_ptr<engine::Texture> Picture(int seed, int w, int h) {
    auto texture = std::make_shared<engine::Texture>(w, h);
    std::uint8_t* p = texture->PixelData();
    const float hue = float((seed * 47) % 360);
    // The cosine keeps a channel between 0.15 and 0.95; the shifts of 0, 120 and 240 degrees
    // spread the three channels around the hue circle.
    auto channel = [](float hue, float shift) { return 0.55f + 0.4f * std::cos((hue + shift) * 3.14159f / 180); };
    const float r = channel(hue, 0), g = channel(hue, 120), b = channel(hue, 240);
    const float cx[3] = {w * 0.3f, w * 0.65f, w * 0.5f}, cy[3] = {h * 0.4f, h * 0.55f, h * 0.8f};
    const float rad[3] = {h * 0.22f, h * 0.18f, h * 0.12f};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            // Falls from 1 at the top row to just above 0.75 at the bottom; each disc covering the
            // pixel then adds 0.18.
            float shade = 0.75f + 0.25f * (1 - float(y) / h);
            for (int i = 0; i < 3; ++i) {
                // The seed only shifts the column: with seed 103, disc 0 takes cx[1] but keeps its
                // own height and radius. A negative seed could index before the array.
                const float dx = x - cx[(i + seed) % 3], dy = y - cy[i];
                if (dx * dx + dy * dy < rad[i] * rad[i]) shade += 0.18f;
            }
            // A bright channel inside a disc can pass 255 (0.95 * 1.18 * 255 is about 286), so it
            // is capped before the narrowing cast.
            p[0] = std::uint8_t(std::min(255.0f, 255 * r * shade));
            p[1] = std::uint8_t(std::min(255.0f, 255 * g * shade));
            p[2] = std::uint8_t(std::min(255.0f, 255 * b * shade));
            p[3] = 255;
        }
    texture->Apply();
    return texture;
}

// Both the saving and the icon maps build their paths here, so a record's path matches its stored
// picture.
std::string PicturePath(const std::string& kind, int i) { return "/storage/media/" + kind + "_" + std::to_string(i) + ".png"; }

void MakePictures(int count, int w, int h) {
    // Shared by all four kinds, so it moves only after the outer loop. After a call with 300, a
    // call with 3 draws nothing; after 3, a call with 300 draws 3 to 299. The size is not tracked:
    // a picture keeps the one it was first made with.
    static int made = 0;
    for (const char* kind : {"game", "lifehack", "exercise", "mat"})
        for (int i = made; i < count; ++i) MediaStorage::SaveTextureFromBinary(PicturePath(kind, i), {}, Picture(i * 4 + kind[0], w, h), "1");
    made = std::max(made, count);
}

const char* const RU_GAMES[] = {"Сундучок", "Лесная тропинка", "Радуга", "Морское дно", "Весёлый огород"};
const char* const RU_HACKS[] = {"Как превратить зарядку в игру", "Коврик в ванной: зачем он нужен", "Пять минут перед сном",
                                "Зарядка с мамой", "Босиком по дому"};
const char* const EN_HACKS[] = {"How to turn exercise into a game", "A mat in the bathroom: what for", "Five minutes before bed",
                                "Exercising with mum", "Barefoot around the house"};
const char* const RU_EXERCISES[] = {"Лягушка-прыгушка", "Цапля на одной ножке", "Гусеница", "Мишка косолапый", "Зайчик"};
const char* const EN_EXERCISES[] = {"Jumping frog", "Heron on one leg", "Caterpillar", "Clumsy bear", "Little bunny"};
const char* const RU_MATS[] = {"Ёжик", "Морская галька", "Лесная тропинка", "Травка", "Черепашка", "Кочки"};
const char* const EN_MATS[] = {"Hedgehog", "Sea pebbles", "Forest path", "Soft grass", "Little turtle", "Bumps"};

template <std::size_t N>
std::string Named(const char* const (&names)[N], int i) {
    // The first of each kind as they are; the rest numbered, so that no two are alike.
    return i < int(N) ? names[i] : std::string(names[i % N]) + " " + std::to_string(i / N + 1);
}

}  // namespace

void RegisterDemoMenu(DemoMenu& menu) {
    // The builder holds `menu` by reference and writes to it on every load, so the struct must
    // outlive the registration.
    engine::SceneManager::Register("menu", [&menu](engine::Scene&) {
        auto built = BuildMenu(MenuScreens());
        auto& builder = built.Builder;
        menu.Games = {built.Find<MainState>()->GameCanvas, builder.GamePanel, builder.langPlate, builder.NoInternet};
        auto& parents = *built.Find<ChooseModeState>();
        menu.Parents = {parents.ChooseModeCanvas, parents.AboutCanvas};
        menu.Mats = {built.Find<MatsState>()->Canvas};
        menu.Lifehacks = {built.Find<LifehacksState>()->Canvas};
        menu.Loading = {builder.LoadingScreen, builder.progressLoading};
        menu.White = &built.White;
    });
}

void FillDemoContent(DataDownloader& content, int perKind, int pictureWidth, int pictureHeight) {
    MakePictures(perKind, pictureWidth, pictureHeight);
    // Read once per call: after a change of language the records keep their old names until this
    // is called again.
    const bool russian = GameData::Language() == SystemLanguage::Russian;
    // Emplacing drops the records of an earlier call, so going from 300 to 3 leaves exactly 3;
    // with a count of 0 the lists are present but empty.
    content.GamesData.emplace();
    content.Lifehacks.emplace();
    content.Exercises.emplace();
    content.Mats.emplace();
    content.GmToIcon.clear();
    content.LhToIcon.clear();
    content.ExToIcon.clear();
    content.MatToIcon.clear();
    for (int i = 0; i < perKind; ++i) {
        const std::string id = std::to_string(i + 1);
        Kerrow::Game game;
        game.id = "g" + id;
        // Games get the Russian name whatever the language; the other three kinds choose by it.
        game.ru_name = Named(RU_GAMES, i);
        game.is_active = true;
        content.GamesData->push_back(game);
        // Ids count from 1 and pictures from 0: "g1" maps to the picture game_0.
        content.GmToIcon[*game.id] = PicturePath("game", i);

        Kerrow::Lifehack hack;
        hack.id = "l" + id;
        hack.name = russian ? Named(RU_HACKS, i) : Named(EN_HACKS, i);
        content.Lifehacks->push_back(hack);
        content.LhToIcon[*hack.id] = PicturePath("lifehack", i);

        Kerrow::Exercise ex;
        ex.id = "e" + id;
        ex.name = russian ? Named(RU_EXERCISES, i) : Named(EN_EXERCISES, i);
        content.Exercises->push_back(ex);
        content.ExToIcon[*ex.id] = PicturePath("exercise", i);

        Kerrow::Mat mat;
        // A mat's id is a plain number, without the letter prefix of the other kinds, and is the
        // map's key as it is.
        mat.id = i + 1;
        mat.name = russian ? Named(RU_MATS, i) : Named(EN_MATS, i);
        content.Mats->push_back(mat);
        content.MatToIcon[mat.id] = PicturePath("mat", i);
    }
}
