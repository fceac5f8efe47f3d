#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/feedback/FeedbackRecords.h"
#include "app/menu/MenuStates.h"
#include "engine/gfx/Texture.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// The feedback form: a review with a photo and an e-mail address goes to the maker's server,
// whose answer names a user and a token kept in the preference store. On a later visit the form
// asks whether this user may write again and otherwise shows the promo code, or that it is on
// its way; while it asks, the screen is already there (with Home and Back) and says that it is
// looking. It lives on an object of its own that stays active, so that an upload goes on after
// the screen was left and its answer is still kept.
class ReviewController : public ReviewForm {
public:
    enum class Source : std::int32_t { Gallery = 0, Camera = 1, None = 2 };

    // The write part, the promo part and the waiting part of the screen.
    std::vector<engine::Ref<engine::GameObject>> ActiveWhenCanSend;
    std::vector<engine::Ref<engine::GameObject>> ActiveWhenHasPromo;
    std::vector<engine::Ref<engine::GameObject>> ActiveAnother;
    // What shows while a later visit asks the server about the review sent before, and the
    // dots in it that light up one after another.
    std::vector<engine::Ref<engine::GameObject>> ActiveWhileAsking;
    std::vector<engine::Ref<engine::Image>> AskingDots;
    // The screen's root.
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> Send, About, AddPhoto, CloseAbout, Link, CloseError, CloseEmail, Done, FromCamera,
        FromGallery, CloseChoose;
    engine::Ref<engine::GameObject> AboutCanvas, ErrorCanvas, EmailCanvas, ChooseMode;
    engine::Ref<engine::InputField> InputText;
    engine::Ref<engine::InputField> Email;
    engine::Ref<engine::Text> Incorrect;
    engine::Ref<engine::Text> Promocode;
    engine::Ref<engine::RawImage> Image;

    // The attached photo, readable.
    std::shared_ptr<engine::Texture> TestTexture;

    // The preference keys of the answer's user and token.
    static constexpr const char* USER_KEY = "user";
    static constexpr const char* TOKEN_KEY = "token";
    static constexpr int PHOTO_SIZE = 512;
    // A picked file bigger than this is not read at all.
    static constexpr std::uintmax_t MAX_PHOTO_FILE_BYTES = 32u << 20;
    static constexpr const char* EMAIL_PATTERN = R"(\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)";

    // Shows the form, or asks the server for the promo code first when a review was sent.
    void Reload() override;
    // The screen was left: an answer still on its way must not show it again.
    void Leave() override;

    bool IsImageSet() const { return _isImageSet; }
    // Whether `text` holds an e-mail address anywhere, letters of any alphabet counting as word
    // characters.
    static bool MatchesEmail(const std::string& text);
    // The first e-mail address in `text`, as MatchesEmail finds it: without the spaces and
    // words around it.
    static std::optional<std::string> FindEmail(const std::string& text);
    // The token as the log may show it.
    static std::string Masked(const std::string& token);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetParts(bool canWrite, bool hasPromo, bool waitForit);
    void ShowAsking();
    engine::Task<> GetPromo();
    bool ParseEmailAnswer(const Kerrow::ReadAnswer<Kerrow::Answer>& read);
    void ParsePromo(const Kerrow::ReadAnswer<Kerrow::Promocode>& read);
    void TrySendReview();
    void ValidateEmail();
    void Send2Server();
    void PickImage(int maxSize);
    void TakePicture(int maxSize);
    void ShowSelectionScreen();
    void GetOrTakePhoto(Source mode);
    engine::Task<> Upload();
    // Stores the answer's user and token; false, storing nothing, when they cannot be read.
    bool ParseAnswer(const Kerrow::ReadAnswer<Kerrow::CommentResponse>& read);
    // The upload did not go: says why under the address and lets it be sent again.
    void UploadFailed(const std::string& message);
    std::string FailureText(const engine::HttpRequest& upload) const;

    void OnPhotoDelivered(const std::string& path, int maxSize);
    engine::Task<> LoadPhoto(std::string path, int maxSize);
    engine::Task<> LightDots();
    void StopDots();
    void ShowRoot();
    void SetDoneLabel(const std::string& text);
    std::string TextOf(const std::map<int, std::string>& table) const;

    std::string _link;
    std::regex _regex;
    bool _isImageSet = false;
    engine::TaskHandle<> _promoTask;
    engine::TaskHandle<> _dotsTask;
    std::vector<engine::Color> _dotColors;
    std::map<int, std::string> _doneText;
    std::map<int, std::string> _SendingText;
    std::map<int, std::string> _invalidText;
    std::map<int, std::string> _existText;
    std::map<int, std::string> _noConnectionText;
};
