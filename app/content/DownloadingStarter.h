#pragma once
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Graphic.h"

// The start-up download screen: loads the media cache, runs the content download of the
// current language with a progress bar, saves the cache and opens the menu.
class DownloadingStarter : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ErrorMessage;
    float Timeout = 60;
    float LoadingTime = 2;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Image> logo;
    std::shared_ptr<engine::Sprite> logo_ru;
    std::shared_ptr<engine::Sprite> logo_en;

    // Progress counts six units: the cache load, then each of the five kinds of content.
    static constexpr float UNITS = 6;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Task<> Run();
    void SetProgress(float value);
    float _delta = 0;
};
