#pragma once
#include <set>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"

// Names of the scenes the app opens.
struct Scenes {
    static constexpr const char* MainMenu = "menu";
    static constexpr const char* GameLevel = "level";
    static constexpr const char* Downloading = "Downloading";
    // Games that have a playable scene, by their Russian name.
    static inline const std::set<std::string> GameLevels{"Сундучок", "Лесная тропинка"};
};

struct Tags {
    static constexpr const char* BigLifehack = "BigLifehack";
    static constexpr const char* BigExercise = "BigExercise";
};

// The first scene's controller: on a first start it lets the user pick the language, then it
// loads the settings and opens the download scene.
class DataInit : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LanguageScreen;
    bool ResetPreferences = false;
    engine::Ref<engine::Button> EN;
    engine::Ref<engine::Button> RU;

    static constexpr int FRAME_RATE = 80;

    // True for the first reader after a first start, false afterwards.
    static bool IsFirstStart();
    void SetLanguage(int lan);

protected:
    void Awake() override;

private:
    engine::Task<> StartUp();
    void Load();

    bool _showLanguageSelect = false;
    static inline bool isFirstStart = true;
    [[maybe_unused]] float _delta = 0;
};
