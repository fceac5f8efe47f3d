#include "app/feedback/ReviewController.h"

#include <clocale>
#include <cwctype>
#include <algorithm>
#include <filesystem>
#include <locale.h>

#include "app/content/DataDownloader.h"
#include "app/core/AppSettings.h"
#include "app/core/GameData.h"
#include "app/feedback/FeedbackRecords.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Links.h"
#include "engine/platform/Photos.h"
#include "engine/prefs/Prefs.h"
#include "engine/task/Background.h"
#include "engine/tween/Tween.h"

using engine::Log;
using engine::Prefs;

namespace {

const engine::HttpHeaders ACCEPT_JSON = {{"Accept", "application/json"}};

// Whether a code point is a word character as .NET's \w reads it: a letter or a digit of any
// alphabet, a connector such as "_", or a combining mark.
bool IsWordCodePoint(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x203F || c == 0x2040) return true;
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8) return iswalnum_l(static_cast<wint_t>(c), utf8);
    // Without a Unicode table, anything above ASCII that is not space or punctuation of the
    // general block counts, which keeps every alphabet's letters.
    return !(c >= 0x2000 && c <= 0x206F) && c != 0xA0 && c != 0x3000;
}

// The text with every word character turned into "a" and every other character beyond ASCII
// into a control byte, so that an ASCII pattern with \w finds the same places in it that a
// Unicode-aware \w finds in the original. Broken UTF-8 counts as non-word bytes. `starts` gets
// the byte of `text` at which each character of the result begins, then the text's length.
std::string WordClasses(const std::string& text, std::vector<std::size_t>& starts) {
    std::string out;
    out.reserve(text.size());
    starts.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        starts.push_back(i);
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += IsWordCodePoint(lead) ? 'a' : static_cast<char>(lead);
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t c = length == 4 ? lead & 7 : length == 3 ? lead & 15 : lead & 31;
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out += '\x01';
            ++i;
            continue;
        }
        out += IsWordCodePoint(c) ? 'a' : '\x01';
        i += length;
    }
    starts.push_back(text.size());
    return out;
}

// Where the pattern first occurs in `text`: its first byte and its length in bytes.
std::optional<std::pair<std::size_t, std::size_t>> Find(const std::regex& pattern, const std::string& text) {
    std::vector<std::size_t> starts;
    const std::string classes = WordClasses(text, starts);
    std::smatch match;
    try {
        if (!std::regex_search(classes, match, pattern)) return std::nullopt;
    } catch (const std::regex_error&) {
        // A text too long for the matcher's stack is no address anyone typed.
        return std::nullopt;
    }
    const auto from = starts[static_cast<std::size_t>(match.position(0))];
    const auto to = starts[static_cast<std::size_t>(match.position(0) + match.length(0))];
    return std::pair{from, to - from};
}

bool Search(const std::regex& pattern, const std::string& text) { return Find(pattern, text).has_value(); }

// What the user wrote, on one log line: line breaks and other control characters would forge
// lines of their own.
std::string OneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

// An answer's body on one bounded log line, as the content lists are logged: its first 4 KiB
// and its length.
std::string BodyLine(const std::string& body) { return OneLine(engine::Log::Body(body)); }

// An answer is read on a worker, so that a big one does not hold up the frames.
template <class T>
engine::BackgroundJob<Kerrow::ReadAnswer<T>> ReadInBackground(std::string text) {
    auto shared = std::make_shared<const std::string>(std::move(text));
    return engine::InBackground([shared] { return Kerrow::TryParseAnswerText<T>(*shared); });
}

// The answers are bounded like the content lists: one over the cap fails as it comes in.
engine::HttpRequest Bounded(engine::HttpRequest request) {
    request.SetMaxBody(AppSettings::Limits().MaxListBytes);
    return request;
}

std::string Localized(const char* key) { return engine::Localization::Text(key); }

// A dot's colour at rest: its own, mostly white.
engine::Color Pale(engine::Color full) {
    return {full.r + (1 - full.r) * 0.7f, full.g + (1 - full.g) * 0.7f, full.b + (1 - full.b) * 0.7f, full.a};
}

engine::Color Mix(engine::Color a, engine::Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace

std::optional<std::string> ReviewController::FindEmail(const std::string& text) {
    static const std::regex pattern(EMAIL_PATTERN);
    const auto found = Find(pattern, text);
    if (!found) return std::nullopt;
    return text.substr(found->first, found->second);
}

bool ReviewController::MatchesEmail(const std::string& text) {
    static const std::regex pattern(EMAIL_PATTERN);
    return Search(pattern, text);
}

std::string ReviewController::Masked(const std::string& token) { return token.empty() ? "" : "****"; }

std::string ReviewController::TextOf(const std::map<int, std::string>& table) const {
    auto it = table.find(GameData::Language());
    if (it == table.end()) it = table.find(engine::SystemLanguage::English);
    return it == table.end() ? "" : it->second;
}

void ReviewController::Awake() {
    _doneText = {{engine::SystemLanguage::English, "COMPLETED"}, {engine::SystemLanguage::Russian, "ГОТОВО"}};
    _SendingText = {{engine::SystemLanguage::English, "Sending..."}, {engine::SystemLanguage::Russian, "Отправляем..."}};
    _invalidText = {{engine::SystemLanguage::English, "Invalid address."}, {engine::SystemLanguage::Russian, "Некорректный адрес."}};
    _existText = {{engine::SystemLanguage::English, "Address already exists."},
                  {engine::SystemLanguage::Russian, "Адрес уже существует."}};
    // An upload that never reached the server says so, rather than blaming the address.
    _noConnectionText = {{engine::SystemLanguage::English, "No connection. Please try again."},
                         {engine::SystemLanguage::Russian, "Нет соединения. Попробуйте ещё раз."}};
    _link = AppSettings::Links().Site;

    SetDoneLabel(TextOf(_doneText));
    // A form built without one of its buttons simply has nothing to press there.
    auto bind = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
        button->OnClick.Add(*this, std::move(action));
    };
    auto show = [](engine::Ref<engine::GameObject>& panel, bool shown) {
        return [&panel, shown] {
            panel->SetActive(shown);
        };
    };
    bind(Send, [this] { TrySendReview(); });
    bind(About, show(AboutCanvas, true));
    bind(CloseAbout, show(AboutCanvas, false));
    bind(Link, [this] { engine::Links::Open(_link); });
    bind(CloseError, show(ErrorCanvas, false));
    bind(CloseEmail, show(EmailCanvas, false));
    bind(Done, [this] { ValidateEmail(); });
    bind(AddPhoto, [this] { ShowSelectionScreen(); });
    bind(FromCamera, [this] { GetOrTakePhoto(Source::Camera); });
    bind(FromGallery, [this] { GetOrTakePhoto(Source::Gallery); });
    bind(CloseChoose, [this] { GetOrTakePhoto(Source::None); });
    Incorrect->gameObject().SetActive(false);
    _regex = std::regex(EMAIL_PATTERN);
    _isImageSet = false;
}

void ReviewController::OnDestroy() { StopAllTasks(); }

void ReviewController::SetDoneLabel(const std::string& text) {
    if (!Done) return;
    if (auto* label = Done->gameObject().GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void ReviewController::ShowRoot() {
    if (Canvas)
        Canvas->SetActive(true);
    else
        Log::Error("Canvas is null");
}

void ReviewController::Reload() {
    _promoTask.Stop();
    if (Prefs::GetString(USER_KEY, "").empty()) {
        Log::Info("Yep");
        SetParts(true, false, false);
    } else {
        // The screen comes at once, with Home and Back, and says that it is looking; the answers
        // fill it in when they come, however long the server takes.
        ShowAsking();
        _promoTask = StartTask(GetPromo());
    }
    ShowRoot();
    AboutCanvas->SetActive(false);
    EmailCanvas->SetActive(false);
    if (Incorrect) {
        Incorrect->gameObject().SetActive(false);
        Incorrect->SetText(TextOf(_invalidText));
    }
    SetDoneLabel(TextOf(_doneText));
    Done->Interactable = true;
    CloseEmail->Interactable = true;
}

void ReviewController::Leave() {
    _promoTask.Stop();
    StopDots();
}

void ReviewController::SetParts(bool canWrite, bool hasPromo, bool waitForit) {
    auto set = [](std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
        for (auto& object : objects)
            object->SetActive(shown);
    };
    set(ActiveWhileAsking, false);
    StopDots();
    set(ActiveWhenCanSend, canWrite);
    set(ActiveWhenHasPromo, hasPromo);
    set(ActiveAnother, waitForit);
}

void ReviewController::ShowAsking() {
    SetParts(false, false, false);
    for (auto& object : ActiveWhileAsking) object->SetActive(true);
    // The screen's own colours, taken once: the dots are drawn pale while they wait their turn.
    if (_dotColors.empty())
        for (auto& dot : AskingDots) _dotColors.push_back(dot->Color);
    StopDots();
    _dotsTask = StartTask(LightDots());
}

void ReviewController::StopDots() {
    _dotsTask.Stop();
    for (std::size_t i = 0; i < AskingDots.size() && i < _dotColors.size(); ++i) {
        engine::Tweens::Kill(AskingDots[i]->gameObject());
        AskingDots[i]->Color = Pale(_dotColors[i]);
    }
}

engine::Task<> ReviewController::LightDots() {
    if (AskingDots.empty()) co_return;
    // One dot after another glows to its colour and fades back, on the real clock: the screen
    // looks alive while the server thinks, whatever the game's time does.
    for (std::size_t turn = 0;; ++turn) {
        const std::size_t i = turn % AskingDots.size();
        engine::Image& dot = *AskingDots[i];
        const engine::Color full = _dotColors[i], pale = Pale(full);
        auto glow = engine::Tweens::Value(dot.gameObject(), 0, 1, 0.7f, [&dot, full, pale](float t) {
                        dot.Color = Mix(pale, full, t < 0.5f ? t * 2 : (1 - t) * 2);
                    }).SetUnscaled();
        if (!co_await glow) co_return;
    }
}

engine::Task<> ReviewController::GetPromo() {
    const std::string base = DataDownloader::Instance ? DataDownloader::Instance->server : "";
    const std::string user = Prefs::GetString(USER_KEY, "");
    Log::Info("Ask about promo + " + OneLine(user));
    bool mayWrite = false;
    std::optional<std::string> answer;
    {
        const std::string url = base + "/api/comment/email?email=" + engine::PercentEncode(user);
        auto check = Bounded(engine::HttpRequest::Get(url, ACCEPT_JSON));
        co_await check;
        if (!check.Succeeded()) {
            Log::Error("error in request [{}, {}]", OneLine(url), check.Error());
        } else {
            Log::Info("Success!");
            answer = check.Text();
        }
    }
    if (answer) {
        Log::Info(BodyLine(*answer));
        auto read = ReadInBackground<Kerrow::Answer>(std::move(*answer));
        mayWrite = ParseEmailAnswer(co_await read);
    }
    if (mayWrite) {
        SetParts(true, false, false);
        co_return;
    }
    Log::Info("Try to get promo");
    answer.reset();
    {
        const std::string token = Prefs::GetString(TOKEN_KEY, "");
        const std::string address = base + "/api/comment/promocode?token=";
        auto promo = Bounded(engine::HttpRequest::Get(address + engine::PercentEncode(token), ACCEPT_JSON));
        co_await promo;
        if (!promo.Succeeded()) {
            // The token is a credential: the log shows where the request went, not with what.
            Log::Error("error in request [{}, {}]", address + Masked(token), promo.Error());
            SetParts(false, false, true);
            co_return;
        }
        Log::Info("Success!");
        answer = promo.Text();
    }
    auto read = ReadInBackground<Kerrow::Promocode>(std::move(*answer));
    ParsePromo(co_await read);
}

bool ReviewController::ParseEmailAnswer(const Kerrow::ReadAnswer<Kerrow::Answer>& read) {
    if (!read.Record) {
        Log::Error(std::string("Can't deserialize answer ") + read.Error);
        return false;
    }
    Log::Info("check: {}", read.Record->check ? "True" : "False");
    return read.Record->check;
}

void ReviewController::ParsePromo(const Kerrow::ReadAnswer<Kerrow::Promocode>& read) {
    if (!read.Record) {
        Log::Error(std::string("Can't deserialize answer ") + read.Error);
        SetParts(false, false, true);
        return;
    }
    const auto& code = read.Record->promocode;
    Log::Info("promo: {}", BodyLine(code.value_or("")));
    // A label shows the code: a megabyte of it, or line breaks, are no code anyone can type in.
    if (code && !code->empty() && !Kerrow::IsPlainText(*code, Kerrow::MAX_PROMOCODE_BYTES)) {
        Log::Error("Can't deserialize answer the promo code is not plain text of at most {} bytes", Kerrow::MAX_PROMOCODE_BYTES);
        SetParts(false, false, true);
        return;
    }
    if (code) {
        Promocode->SetText(*code);
        SetParts(false, true, false);
    } else {
        SetParts(false, false, true);
    }
}

void ReviewController::TrySendReview() {
    if (!_isImageSet || !InputText || InputText->GetText().empty()) {
        ErrorCanvas->SetActive(true);
        return;
    }
    Incorrect->gameObject().SetActive(false);
    EmailCanvas->SetActive(true);
}

void ReviewController::ValidateEmail() {
    // The address is what the pattern finds, without the spaces and words a parent may have put
    // around it ("mail me at mum@mail.ru please"): the server keeps the address alone. The field
    // then shows what goes.
    const std::string text = Email ? Email->GetText() : "";
    const auto found = Find(_regex, text);
    if (!found) {
        Incorrect->gameObject().SetActive(true);
        return;
    }
    if (found->second != text.size()) Email->SetText(text.substr(found->first, found->second));
    Incorrect->gameObject().SetActive(false);
    Send2Server();
}

void ReviewController::Send2Server() {
    SetDoneLabel(TextOf(_SendingText));
    Done->Interactable = false;
    CloseEmail->Interactable = false;
    if (!_isImageSet || !TestTexture) {
        Log::Error("No image!");
        return;
    }
    Log::Info("Start...");
    StartTask(Upload());
}

std::string ReviewController::FailureText(const engine::HttpRequest& upload) const {
    if (upload.IsHttpError()) {
        switch (upload.ResponseCode()) {
            // The one refusal that is about the address having written before.
            case 409: return TextOf(_existText);
            case 413: return Localized("review.refused.tooBig");
            // Not the form's fault: no such service here, or it is busy or broken right now.
            case 404:
            case 408:
            case 429: return Localized("review.refused.unavailable");
            default:
                return upload.ResponseCode() >= 500 ? Localized("review.refused.unavailable") : Localized("review.refused.invalid");
        }
    }
    if (upload.TooLarge()) return Localized("review.refused.unreadable");
    if (upload.CouldNotConnect()) return TextOf(_noConnectionText);
    // It connected, then no whole answer came in time.
    return Localized("review.refused.unavailable");
}

void ReviewController::UploadFailed(const std::string& message) {
    if (Incorrect) {
        Incorrect->SetText(message);
        Incorrect->gameObject().SetActive(true);
    }
    SetDoneLabel(TextOf(_doneText));
    Done->Interactable = true;
    CloseEmail->Interactable = true;
}

engine::Task<> ReviewController::Upload() {
    const std::string base = DataDownloader::Instance ? DataDownloader::Instance->server : "";
    std::optional<std::string> answer;
    {
        std::vector<engine::FormField> form;
        form.push_back(engine::FormField::Text("email", Email ? Email->GetText() : ""));
        form.push_back(engine::FormField::Text("description", InputText ? InputText->GetText() : ""));
        form.push_back(engine::FormField::File("photo", "screenshot.png", "image/png", TestTexture->EncodeToPNG()));
        auto upload = Bounded(engine::HttpRequest::PostForm(base + "/api/comment", std::move(form), ACCEPT_JSON));
        co_await upload;
        if (!upload.Succeeded()) {
            Log::Error(upload.Error());
            if (upload.IsHttpError()) Log::Info(BodyLine(upload.Text()));
            UploadFailed(FailureText(upload));
            co_return;
        }
        answer = upload.Text();
    }
    Log::Info("Form upload complete!");
    // A server that answers a repeated upload with the review it already holds (after an answer
    // that was lost on the way) is answered the same way as the first time.
    auto read = ReadInBackground<Kerrow::CommentResponse>(std::move(*answer));
    if (!ParseAnswer(co_await read)) {
        // Nothing is known of the review: the parent may send it again.
        UploadFailed(Localized("review.refused.unreadable"));
        co_return;
    }
    EmailCanvas->SetActive(false);
    SetParts(false, false, true);
}

bool ReviewController::ParseAnswer(const Kerrow::ReadAnswer<Kerrow::CommentResponse>& read) {
    const auto stored = Kerrow::ReadStoredReview(read);
    if (!stored.Error.empty()) {
        Log::Error("Can't deserialize answer " + stored.Error);
        return false;
    }
    const auto& answer = *read.Record;
    Log::Info("description: {}, id: {}, photo: {}, token: {}", BodyLine(answer.description.value_or("")), answer.id,
              BodyLine(answer.photo->front().path.value_or("")), Masked(stored.Token));
    // Both in one go: a user without its token would ask for a promo code it can never get.
    Prefs::SetStrings({{USER_KEY, stored.User}, {TOKEN_KEY, stored.Token}});
    return true;
}

void ReviewController::ShowSelectionScreen() {
    ChooseMode->SetActive(true);
}

void ReviewController::GetOrTakePhoto(Source mode) {
    switch (mode) {
        case Source::None:
            ChooseMode->SetActive(false);
            break;
        case Source::Camera:
            Log::Info("Try to get picture from camera");
            if (engine::CameraCapture::IsBusy()) return;
            ChooseMode->SetActive(false);
            TakePicture(PHOTO_SIZE);
            break;
        case Source::Gallery:
            if (engine::GalleryPicker::IsBusy()) return;
            Log::Info("Try to get picture from gallery");
            ChooseMode->SetActive(false);
            PickImage(PHOTO_SIZE);
            break;
    }
}

void ReviewController::PickImage(int maxSize) {
    engine::Ref<ReviewController> self(this);
    const auto permission = engine::GalleryPicker::PickImage("Select an image", "image/*", [self, maxSize](const std::string& path) {
        if (self) self->OnPhotoDelivered(path, maxSize);
    });
    Log::Info(std::string("Gallery Permission result: ") + engine::PermissionName(permission));
}

void ReviewController::TakePicture(int maxSize) {
    engine::Ref<ReviewController> self(this);
    const auto permission = engine::CameraCapture::TakePicture(maxSize, [self, maxSize](const std::string& path) {
        if (self) self->OnPhotoDelivered(path, maxSize);
    });
    Log::Info(std::string("Camera Permission result: ") + engine::PermissionName(permission));
}

void ReviewController::OnPhotoDelivered(const std::string& path, int maxSize) {
    Log::Info("Image path: " + path);
    if (path.empty()) return;
    StartTask(LoadPhoto(path, maxSize));
}

engine::Task<> ReviewController::LoadPhoto(std::string path, int maxSize) {
    struct Loaded {
        std::shared_ptr<engine::Texture> Texture;
        std::string Error;
    };
    // Decoding a camera's photo takes longer than a frame; the frame loop sleeps until it is done.
    auto job = engine::InBackground([path, maxSize] {
        Loaded loaded;
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) {
            loaded.Error = error.message();
        } else if (size > MAX_PHOTO_FILE_BYTES) {
            loaded.Error = "the file is larger than " + std::to_string(MAX_PHOTO_FILE_BYTES >> 20) + " MB";
        } else {
            loaded.Texture = engine::Texture::LoadFromFile(path, maxSize, loaded.Error);
        }
        return loaded;
    });
    const Loaded loaded = co_await job;
    if (!loaded.Texture) {
        Log::Error("Couldn't load texture from " + path);
        if (!loaded.Error.empty()) Log::Info("Photo: " + loaded.Error);
        co_return;
    }
    TestTexture = loaded.Texture;
    if (Image) {
        Image->Texture = TestTexture;
        Image->gameObject().SetActive(true);
    }
    _isImageSet = true;
}
