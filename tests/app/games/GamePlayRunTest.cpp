#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/games/GameSceneParts.h"
#include "support/AppSession.h"
#include "support/DemoServer.h"
#include "support/RunApp.h"

namespace {

struct Play {
    const GameScene::GameTable* Game;
    std::string Card;  // the game's card in the menu: its ru_name
    std::string Language;
    std::string Size;
};

std::string Name(const Play& p) { return p.Game->Scene + "_" + p.Language + "_" + p.Size; }

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Where the pictures of each stage stay after the run, to be looked at.
std::filesystem::path ShotsDir(const Play& p) {
    auto dir = std::filesystem::path(ZAVIKOM_BINARY_DIR) / "screens" / "games" / Name(p);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class GamePlayRun : public ::testing::TestWithParam<Play> {};

// The program with the demo content plays a whole game as a child would, through its script:
// the card in the menu, the start tip, each animal and its right mats by their paths, the bear
// when it comes out, the finish and home; sped up four times, since a play-through lasts minutes.
TEST_P(GamePlayRun, PlaysTheGameToItsEndAndComesBackToTheMenu) {
    const Play& play = GetParam();
    DemoServer server;
    ASSERT_GT(server.Port(), 0);
    const auto data = FreshDir("game-run");
    const auto shots = ShotsDir(play);
    int shot = 0;
    {
        AppSession app({"--headless", "--size", play.Size, "--data-dir", data.string(), "--server", server.Base(),
                        "--script", "-"});
        auto Do = [&](const std::string& command) { app.Send(command); };
        auto Ask = [&](const std::string& command) {
            app.Send(command);
            return app.ReadLine(40).value_or("<no answer>");
        };
        auto Shot = [&](const std::string& stage) {
            ++shot;
            const std::string number = (shot < 10 ? "0" : "") + std::to_string(shot) + "-";
            Do("screenshot \"" + (shots / (number + stage + ".png")).string() + "\"");
        };
        // A touch that comes while the game is still busy is not a pick: touch again until the
        // animal's panel comes.
        auto PickAnimal = [&](const std::string& animal) {
            for (int tries = 0; tries < 60; ++tries) {
                Do("click World/" + animal);
                Do("wait 0.2");
                if (Ask("print-active World/" + animal + "/MatCanvas") == "yes") return true;
            }
            return false;
        };

        Do("wait-active LanguageScreen 20");
        Do(std::string("click ") + (play.Language == "ru" ? "RU" : "EN"));
        Do("wait-scene menu 30");
        Do("wait-log \"OnEnterState MainState\"");
        Do("click \"" + play.Card + "\"");
        Do("wait-scene " + play.Game->Scene + " 30");
        Do("speed 4");
        Do("wait 0.3");
        Shot("greeting");
        Do("wait-active World/StartTip 30");
        Do("wait 0.3");
        Shot("start-tip");
        Do("click World/StartTip/Card/Go");
        Do("wait 1");
        Shot("animals");
        for (std::size_t i = 0; i < play.Game->Animals.size(); ++i) {
            const auto& animal = play.Game->Animals[i];
            SCOPED_TRACE(animal.Name);
            // Back in sight once the last one's exercise is over; the bear only when it comes out.
            Do("wait-active World/" + animal.Name + " 60");
            if (i + 1 == play.Game->Animals.size()) Shot("bear-comes-out");
            ASSERT_TRUE(PickAnimal(animal.Name)) << app.Err();
            Do("wait 1.2");
            Shot(animal.Id + "-mats");
            if (i == 0) {
                Do("click GameUI/PauseButton");
                Do("wait 0.3");
                Shot("paused");
                Do("click GameUI/PauseButton");
            }
            for (const auto& mat : animal.RightMats) {
                Do("click World/" + animal.Name + "/MatCanvas/" + mat);
                // Its flight to the animal (a second of game time) holds the next touch back.
                Do("wait 0.45");
            }
            Do("wait-log \"training like a " + animal.Name + "\" 40");
            Do("wait 1.2");
            Shot(animal.Id + "-exercise");
        }
        Do("wait-active GameUI/FinishTip 60");
        Do("wait 0.5");
        Shot("finish");
        Do("click GameUI/FinishTip/Card/FinishHome");
        Shot("loading");
        Do("wait-scene menu 30");
        Do("wait-log \"OnEnterState MainState\"");
        Do("wait 0.5");
        Shot("menu");
        Do("quit");
        EXPECT_EQ(app.Finish(60), 0) << app.Err();
    }
    const std::string log = Slurp(data / "zavikom.log");
    std::size_t at = 0;
    for (const auto& animal : play.Game->Animals) {
        const std::string line = "training like a " + animal.Name;
        const auto found = log.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " in order";
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(log.find("Choose another animal!"), std::string::npos);
    EXPECT_EQ(log.find("here 1"), std::string::npos) << "only right mats were picked";
    for (int i = 1; i <= shot; ++i) {
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(shots))
            found |= entry.path().filename().string().rfind((i < 10 ? "0" : "") + std::to_string(i) + "-", 0) == 0;
        EXPECT_TRUE(found) << "stage " << i;
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Games, GamePlayRun,
                         ::testing::Values(Play{&GameScene::TestGameTable(), "Сундучок", "en", "1920x1080"},
                                           Play{&GameScene::TestGameTable(), "Сундучок", "ru", "960x540"},
                                           Play{&GameScene::TestGameTable(), "Сундучок", "en", "1024x768"},
                                           Play{&GameScene::TestGameTable(), "Сундучок", "ru", "1080x1080"},
                                           Play{&GameScene::Game2Table(), "Лесная тропинка", "en", "960x540"},
                                           Play{&GameScene::Game2Table(), "Лесная тропинка", "ru", "1920x1080"},
                                           Play{&GameScene::Game2Table(), "Лесная тропинка", "ru", "1024x768"},
                                           Play{&GameScene::Game2Table(), "Лесная тропинка", "en", "1080x1080"}),
                         [](const auto& info) { return Name(info.param); });

// A child taps the fox's three mats one after another, quicker than each one flies to the fox:
// none of the taps is lost, each mat flies in its turn, and the exercise follows.
TEST(GameMatTaps, RightMatsTappedWhileAnotherFliesAllFlyInTurn) {
    DemoServer server;
    ASSERT_GT(server.Port(), 0);
    const auto data = FreshDir("game-taps");
    const auto& fox = GameScene::TestGameTable().Animals.front();
    {
        AppSession app({"--headless", "--size", "1920x1080", "--data-dir", data.string(), "--server", server.Base(), "--script", "-"});
        auto Do = [&](const std::string& command) { app.Send(command); };
        Do("wait-active LanguageScreen 20");
        Do("click EN");
        Do("wait-scene menu 30");
        Do("wait-log \"OnEnterState MainState\"");
        Do("click \"Сундучок\"");
        Do("wait-scene TestGame 30");
        Do("wait-active World/StartTip 30");
        Do("click World/StartTip/Card/Go");
        Do("wait 0.5");
        Do("click World/" + fox.Name);
        Do("wait-active World/" + fox.Name + "/MatCanvas 10");
        // The panel at rest, then the taps, a fifth of a second apart: the first mat's flight
        // lasts a second.
        Do("wait 3.2");
        for (const auto& mat : fox.RightMats) {
            Do("click World/" + fox.Name + "/MatCanvas/" + mat);
            Do("wait 0.2");
        }
        Do("wait-log \"training like a " + fox.Name + "\" 15");
        Do("quit");
        EXPECT_EQ(app.Finish(60), 0) << app.Err();
    }
    // Each tap heard as it came, and each mat taken in its turn.
    const std::string log = Slurp(data / "zavikom.log");
    std::size_t at = 0;
    for (const auto& mat : fox.RightMats) {
        at = log.find(mat + " pressed", at);
        EXPECT_NE(at, std::string::npos) << mat;
    }
    EXPECT_NE(log.find("training like a " + fox.Name), std::string::npos);
    std::filesystem::remove_all(data);
}

}  // namespace
