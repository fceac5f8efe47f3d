#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/exercises/Timing.h"
#include "engine/video/VideoClip.h"

// The exercise video as the app ships it: video/steps.json under the assets folder names the
// clip of each language and the steps, each with its start time, title and picture per
// language. Paths in the file are relative to that folder, and stay inside it.
//
//     {"video": {"en": "video/warmup_en.mp4", "ru": "video/warmup_ru.mp4"},
//      "steps": [{"id": "march", "title": {"en": "Marching {0}", "ru": "Шагаем {0}"},
//                 "time": {"en": 0.0, "ru": 0.0},
//                 "preview": {"en": "video/previews/march_en.png", "ru": "..."}}, ...]}
//
// The maker's file also says, under "picture", where each language's video draws what a child
// follows (Ezhik, the count, the step's title, the well done), in the picture's pixels; the
// player does not need it, it is what the screen's layout is checked against.
struct ExerciseSteps {
    struct Step {
        std::string Id;
        ::Timing Timing;
    };
    std::shared_ptr<engine::VideoClip> VideoEn;
    std::shared_ptr<engine::VideoClip> VideoRu;
    std::vector<Step> Steps;
    // Why there is nothing to play, "" when the file was read.
    std::string Error;

    // The folder the file and its videos are read from; the app's assets unless a run says
    // otherwise (--video-dir).
    static std::filesystem::path Folder();
    static void SetFolder(std::filesystem::path folder);

    // Reads Folder()/video/steps.json. The pictures of `language` start decoding in the
    // background (Timing::TakePictures has them; the menu is rebuilt when the language
    // changes); the clips' headers are read when they first play.
    static ExerciseSteps Load(int language);
    static ExerciseSteps Load(const std::filesystem::path& folder, int language);
};
