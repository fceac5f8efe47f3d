#include "app/menu/MainMenuBuilder.h"

#include "app/content/Content.h"
#include "app/core/AppSettings.h"
#include "app/core/DataInit.h"
#include "app/core/GameData.h"
#include "app/menu/AppShare.h"
#include "app/menu/ItemCards.h"
#include "app/menu/StateMachine.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Links.h"
#include "engine/ui/Canvas.h"

using engine::GameObject;
using engine::Log;
using engine::SystemLanguage;
using engine::Vec2;

namespace {

// The size a rectangle has by its anchors within its parents', up to the canvas. The menu is
// filled before its first layout and partly on screens that are hidden, which the layout passes
// over, so the sizes it needs are worked out the way the layout will work them out.
Vec2 SizeByAnchors(const GameObject& object) {
    if (!object.Parent()) {
        if (auto* canvas = object.GetComponent<engine::Canvas>()) return canvas->Size();
    }
    const Vec2 parent = object.Parent() ? SizeByAnchors(*object.Parent()) : engine::Canvas::ScreenSize();
    auto* rect = object.GetComponent<engine::RectTransform>();
    // A plain object in a UI tree passes its parent's rectangle on.
    if (!rect) return parent;
    return {(rect->AnchorMax.x - rect->AnchorMin.x) * parent.x + rect->SizeDelta.x,
            (rect->AnchorMax.y - rect->AnchorMin.y) * parent.y + rect->SizeDelta.y};
}

float ParentHeight(const engine::RectTransform& rect) {
    const GameObject* parent = rect.gameObject().Parent();
    return parent ? SizeByAnchors(*parent).y : engine::Canvas::ScreenSize().y;
}

}  // namespace

MainMenuBuilder::MainMenuBuilder() {
    const OutwardLinks& links = AppSettings::Links();
    _inst = links.Messenger;
    _vk = links.VK;
    _youtube = links.YouTube;
    _ok = links.OK;
}

void MainMenuBuilder::Start() {
    logo->Sprite = GameData::Language() == SystemLanguage::Russian ? logo_ru : logo_en;
    EN->OnClick.Add(*this, [this] { SetLanguage(SystemLanguage::English); });
    RU->OnClick.Add(*this, [this] { SetLanguage(SystemLanguage::Russian); });
    if (!Content::Connected()) NoInternet->SetActive(true);

    // A list whose card was never given is left empty, and said so.
    if (!GameHolderPref)
        Log::Error("GamePrefab is null");
    else
        SpawnGameItems(Content::Games());
    if (!LifehackHolderPref)
        Log::Error("LifehackPrefab is null");
    else
        SpawnLhItems(Content::Lifehacks());
    // The parents' screen lists the exercises, so that each one's detail can be opened.
    if (!ExerciseHolderPref)
        Log::Error("ExercisePrefab is null");
    else
        SpawnExItems(Content::Exercises());
    if (!MatHolderPref)
        Log::Error("MatPrefab is null");
    else
        SpawnMatItems(Content::Mats());

    auto openLink = [this](engine::Button& button, const std::string& url) {
        button.OnClick.Add(*this, [this, url] { ForGrownUps([url] { engine::Links::Open(url); }); });
    };
    openLink(*InstagramLink, _inst);
    openLink(*VKLink, _vk);
    openLink(*YoutubeLink, _youtube);
    openLink(*OKLink, _ok);
    Share->OnClick.Add(*this, [this] { ForGrownUps([this] { ShareApp(); }); });
    ReviewButton->OnClick.Add(*this, [this] { ForGrownUps([] { StateMachineController::Instance->SwitchToReview(); }); });

    ChangeBackground(Content::Background());
}

void MainMenuBuilder::ForGrownUps(std::function<void()> action) {
    if (!ThroughGate) {
        Log::Error("ThroughGate is null");
        return;
    }
    ThroughGate(*this, std::move(action));
}

void MainMenuBuilder::SetLanguage(int lan) {
    if (lan == GameData::Language()) {
        langPlate->SetActive(false);
        return;
    }
    GameData::SetLanguage(lan);
    engine::SceneManager::Load(Scenes::Downloading);
}

void MainMenuBuilder::ShareApp() { ::ShareApp(); }

void MainMenuBuilder::SpawnGameItems(const Kerrow::List<Kerrow::Game>& games) {
    if (!games) {
        Log::Error("Games array is null");
        return;
    }
    if (!GameHolderPref) {
        Log::Error("GamePrefab is null");
        return;
    }
    for (const Kerrow::Game& game : *games) {
        if (!game.is_active) continue;
        GameObject& copy = GameHolderPref.Instantiate(*GamePanel, game.ru_name.value_or(""));
        // A game the content has no picture for keeps the card's.
        if (auto* picture = copy.GetComponentInChildren<engine::RawImage>(true))
            if (auto texture = Content::Picture(game)) picture->Texture = texture;
        // Only the games that have a scene open; the others are shown, waiting for theirs.
        if (!Scenes::GameLevels.count(copy.Name())) continue;
        if (auto* button = copy.GetComponentInChildren<engine::Button>(true))
            button->OnClick.Add(*this, [this, name = copy.Name()] { OpenGame(name); });
    }
    for (const engine::Template& soon : SoonGameGolderPrefs)
        if (soon) soon.Instantiate(*GamePanel);
    if (auto* grid = GamePanel->GetComponent<engine::GridLayout>()) {
        grid->Constraint = engine::GridConstraint::FixedColumnCount;
        grid->ConstraintCount = CountColumns(grid);
    }
}

void MainMenuBuilder::OpenGame(const std::string& name) {
    const auto scene = Content::SceneOf(name);
    if (!scene) {
        Log::Error("GameScenes has no {}", name);
        return;
    }
    LoadingScreen->SetActive(true);
    StartTask(LoadSceneProgress(engine::SceneManager::LoadAsync(*scene)));
}

engine::Task<> MainMenuBuilder::LoadSceneProgress(std::shared_ptr<engine::SceneLoadOperation> op) {
    while (!op->IsDone) {
        progressLoading->FillAmount = op->Progress;
        co_await engine::NextFrame();
    }
    // A game that has come takes the menu with it, and this task. Still here, the scene could
    // not be opened (the load logged why): the menu goes on instead of a bar that never fills.
    LoadingScreen->SetActive(false);
}

std::int32_t MainMenuBuilder::CountColumns(const engine::GridLayout* grid) const {
    if (!grid) return 1;
    const float width = SizeByAnchors(grid->gameObject()).x;
    const float cell = grid->CellSize.x;
    const float gap = grid->Spacing.x;
    if (!(cell < width)) return 1;
    // Summed a cell and a gap at a time, as the cells are laid side by side.
    std::int32_t n = 1;
    float used = cell;
    while (used + gap + cell <= width) {
        used += gap + cell;
        n += 1;
        if (!(used < width)) break;
    }
    return n;
}

void MainMenuBuilder::FitList(GameObject& panel, engine::RectTransform& content, std::size_t count) const {
    auto* grid = panel.GetComponent<engine::GridLayout>();
    if (!grid) {
        Log::Error("GridLayout is null");
        return;
    }
    const float w = SizeByAnchors(panel).x;
    grid->CellSize = {w, w * _exCellSize.y / _exCellSize.x};
    const float height = (grid->CellSize.y + grid->Spacing.y) * static_cast<float>(count) - grid->Spacing.y +
                         grid->Padding.Bottom + grid->Padding.Top;
    // Keeping the anchors, as SetSizeWithCurrentAnchors would once the parent is laid out.
    content.SizeDelta.y = height - (content.AnchorMax.y - content.AnchorMin.y) * ParentHeight(content);
}

void MainMenuBuilder::SpawnLhItems(const Kerrow::List<Kerrow::Lifehack>& lifehacks) {
    if (!lifehacks) {
        Log::Error("Lifehacks array is null");
        return;
    }
    if (!LifehackHolderPref) {
        Log::Error("LifehackPrefab is null");
        return;
    }
    for (const Kerrow::Lifehack& hack : *lifehacks) {
        GameObject& copy = LifehackHolderPref.Instantiate(*LifehackPanel, hack.name.value_or(""));
        if (auto* card = copy.GetComponent<LifehackItemController>())
            card->SetInfo(&hack);
        else
            Log::Error("LifehackItemController is null");
    }
    FitList(*LifehackPanel, *LifehackContent, lifehacks->size());
}

void MainMenuBuilder::SpawnExItems(const Kerrow::List<Kerrow::Exercise>& exercises) {
    if (!exercises) {
        Log::Error("Exercises array is null");
        return;
    }
    if (!ExerciseHolderPref) {
        Log::Error("ExercisePrefab is null");
        return;
    }
    for (const Kerrow::Exercise& ex : *exercises) {
        GameObject& copy = ExerciseHolderPref.Instantiate(*ExPanel, ex.name.value_or(""));
        if (auto* card = copy.GetComponent<ExerciseItemController>())
            card->SetInfo(&ex);
        else
            Log::Error("ExerciseItemController is null");
    }
    FitList(*ExPanel, *ExContent, exercises->size());
}

void MainMenuBuilder::SpawnMatItems(const Kerrow::List<Kerrow::Mat>& mats) {
    if (!mats) {
        Log::Error("Mats array is null");
        return;
    }
    if (!MatHolderPref) {
        Log::Error("MatPrefab is null");
        return;
    }
    for (const Kerrow::Mat& mat : *mats) {
        GameObject& copy = MatHolderPref.Instantiate(MatContent->gameObject(), mat.name.value_or(""));
        if (auto* card = copy.GetComponent<MatItemController>())
            card->SetInfo(&mat);
        else
            Log::Error("MatItemController is null");
    }
}

void MainMenuBuilder::ChangeBackground(const std::string& background) {
    if (background.empty()) return;
    Background->Texture = Content::Image(background);
}
