#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/Records.h"
#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"

// What the screens read of the content: the records of the current language as the last download
// run (or the cache) left them, and each record's pictures and sounds, by the record. It reads
// the content service and the media cache; nothing else of them is the screens' business.
//
// A record whose kind of picture the content never named has none (null): a card then keeps its
// placeholder. A named picture that the cache does not hold is the cache's blank picture.
class Content {
public:
    // Empty (no list at all) while there is no content service.
    static const Kerrow::List<Kerrow::Game>& Games();
    static const Kerrow::List<Kerrow::Lifehack>& Lifehacks();
    static const Kerrow::List<Kerrow::Exercise>& Exercises();
    static const Kerrow::List<Kerrow::Mat>& Mats();

    static std::shared_ptr<engine::Texture> Picture(const Kerrow::Game& game);
    static std::shared_ptr<engine::Texture> Picture(const Kerrow::Lifehack& lifehack);
    static std::shared_ptr<engine::Texture> Picture(const Kerrow::Exercise& exercise);
    static std::shared_ptr<engine::Texture> Picture(const Kerrow::Mat& mat);
    static std::shared_ptr<engine::Texture> Cover(const Kerrow::Lifehack& lifehack);
    // The file names of an exercise's photos, in order; none when it has none.
    static std::optional<std::vector<Kerrow::Text>> Photos(const Kerrow::Exercise& exercise);
    // A photo by its name (one of Photos'), or any cached picture by its server path.
    static std::shared_ptr<engine::Texture> Image(const Kerrow::Text& path);
    // The cache's blank picture, for a screen that must show something.
    static std::shared_ptr<engine::Texture> Blank();
    static std::shared_ptr<engine::AudioClip> Sound(const Kerrow::Mat& mat);
    // The file name of the menu's background picture; empty when the content has none.
    static std::string Background();
    // The scene that plays a game, by the name the content knows it by; none for a game to come.
    static std::optional<std::string> SceneOf(const std::string& gameName);
    // Whether the last check reached the content server.
    static bool Connected();
};
