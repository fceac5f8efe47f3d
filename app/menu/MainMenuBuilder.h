#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/records/Records.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Template.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

// Fills the menu once, when it opens: the game cards with the "soon" cards after them, the
// lifehack and exercise lists, the mats and the background; wires the games screen's fixed
// buttons; and shows the loading screen while a game's scene loads.
class MainMenuBuilder : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> NoInternet;
    engine::Ref<engine::RawImage> Background;
    engine::Template GameHolderPref;
    std::vector<engine::Template> SoonGameGolderPrefs;
    engine::Ref<engine::GameObject> GamePanel;
    engine::Template ExerciseHolderPref;
    engine::Ref<engine::RectTransform> ExContent;
    engine::Ref<engine::GameObject> ExPanel;
    engine::Template LifehackHolderPref;
    engine::Ref<engine::RectTransform> LifehackContent;
    engine::Ref<engine::GameObject> LifehackPanel;
    engine::Template MatHolderPref;
    engine::Ref<engine::RectTransform> MatContent;
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::Image> logo;
    std::shared_ptr<engine::Sprite> logo_ru, logo_en;
    engine::Ref<engine::Image> progressLoading;
    engine::Ref<engine::Button> InstagramLink, VKLink, YoutubeLink, OKLink;
    engine::Ref<engine::Button> Share;
    engine::Ref<engine::Button> ReviewButton;
    engine::Ref<engine::GameObject> langPlate;
    engine::Ref<engine::Button> EN, RU;

    // The games screen is where a child plays, so its links out, its share and its feedback
    // button open only past the parental gate: the gate's screen sets this to its Ask, which
    // calls `onPassed` (while `owner` lives) once a grown-up has answered. A menu without the
    // gate (a test's) leaves those buttons doing nothing, and says so.
    std::function<void(const engine::Lifetime& owner, std::function<void()> onPassed)> ThroughGate;

    // Takes the outward links from the settings.
    MainMenuBuilder();

    void SetLanguage(int lan);
    // Shares the app (AppShare.h), as the parents' screen does.
    void ShareApp();
    void SpawnGameItems(const Kerrow::List<Kerrow::Game>& games);
    void SpawnLhItems(const Kerrow::List<Kerrow::Lifehack>& lifehacks);
    void SpawnExItems(const Kerrow::List<Kerrow::Exercise>& exercises);
    void SpawnMatItems(const Kerrow::List<Kerrow::Mat>& mats);
    // Shows the cached picture of that name behind the menu; nothing for no name.
    void ChangeBackground(const std::string& background);
    // How many cells of the grid's width, its gaps between them, fit its rectangle; at least 1.
    std::int32_t CountColumns(const engine::GridLayout* grid) const;
    engine::Task<> LoadSceneProgress(std::shared_ptr<engine::SceneLoadOperation> op);

protected:
    void Start() override;

private:
    // The reference card: only its proportion is used, one full-width card per row.
    engine::Vec2 _exCellSize{1400, 250};
    std::string _inst, _vk, _youtube, _ok;

    void OpenGame(const std::string& name);
    // Runs `action` once a grown-up has passed the gate.
    void ForGrownUps(std::function<void()> action);
    // Sizes the cells of a one-card-a-row list to its width and makes its content as tall as
    // its `count` cards.
    void FitList(engine::GameObject& panel, engine::RectTransform& content, std::size_t count) const;
};
