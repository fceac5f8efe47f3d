#include "app/feedback/ReviewController.h"

#include <clocale>
#include <cwctype>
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
// Unicode-aware \w finds in the original. Broken UTF-8 counts as non-word bytes.
std::string WordClasses(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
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
    return out;
}

bool Search(const std::regex& pattern, const std::string& text) {
    try {
        return std::regex_search(WordClasses(text), pattern);
    } catch (const std::regex_error&) {
        // A text too long for the matcher's stack is no address anyone typed.
        return false;
    }
}

// What the user wrote, on one log line: line breaks and other control characters would forge
// lines of their own.
std::string OneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

}  // namespace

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
    if (Prefs::GetString(USER_KEY, "").empty()) {
        Log::Info("Yep");
        SetParts(true, false, false);
        ShowRoot();
    } else {
        _promoTask.Stop();
        _promoTask = StartTask(GetPromo());
    }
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

void ReviewController::Leave() { _promoTask.Stop(); }

void ReviewController::SetParts(bool canWrite, bool hasPromo, bool waitForit) {
    auto set = [](std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
        for (auto& object : objects)
            object->SetActive(shown);
    };
    set(ActiveWhenCanSend, canWrite);
    set(ActiveWhenHasPromo, hasPromo);
    set(ActiveAnother, waitForit);
}

engine::Task<> ReviewController::GetPromo() {
    const std::string base = DataDownloader::Instance ? DataDownloader::Instance->server : "";
    const std::string user = Prefs::GetString(USER_KEY, "");
    Log::Info("Ask about promo + " + user);
    bool mayWrite = false;
    {
        const std::string url = base + "/api/comment/email?email=" + engine::PercentEncode(user);
        auto check = engine::HttpRequest::Get(url, ACCEPT_JSON);
        co_await check;
        if (!check.Succeeded()) {
            Log::Error("error in request [{}, {}]", url, check.Error());
        } else {
            Log::Info("Success!");
            const std::string answer = check.Text();
            Log::Info(OneLine(answer));
            mayWrite = ParseEmailAnswer(answer);
        }
    }
    if (mayWrite) {
        SetParts(true, false, false);
        ShowRoot();
        co_return;
    }
    Log::Info("Try to get promo");
    std::string answer;
    {
        const std::string token = Prefs::GetString(TOKEN_KEY, "");
        const std::string address = base + "/api/comment/promocode?token=";
        auto promo = engine::HttpRequest::Get(address + engine::PercentEncode(token), ACCEPT_JSON);
        co_await promo;
        if (!promo.Succeeded()) {
            // The token is a credential: the log shows where the request went, not with what.
            Log::Error("error in request [{}, {}]", address + Masked(token), promo.Error());
            SetParts(false, false, true);
            ShowRoot();
            co_return;
        }
        Log::Info("Success!");
        answer = promo.Text();
    }
    ParsePromo(answer);
}

bool ReviewController::ParseEmailAnswer(const std::string& text) {
    try {
        const auto answer = Kerrow::ParseAnswerText<Kerrow::Answer>(text);
        Log::Info("check: {}", answer.check ? "True" : "False");
        return answer.check;
    } catch (const std::exception& e) {
        Log::Error(std::string("Can't deserialize answer ") + e.what());
        return false;
    }
}

void ReviewController::ParsePromo(const std::string& text) {
    try {
        const auto answer = Kerrow::ParseAnswerText<Kerrow::Promocode>(text);
        Log::Info("promo: {}", answer.promocode.value_or(""));
        if (answer.promocode) {
            Promocode->SetText(*answer.promocode);
            SetParts(false, true, false);
        } else {
            SetParts(false, false, true);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Can't deserialize answer ") + e.what());
        SetParts(false, false, true);
    }
    ShowRoot();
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
    const std::string address = Email ? Email->GetText() : "";
    if (!Search(_regex, address)) {
        Incorrect->gameObject().SetActive(true);
        return;
    }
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

engine::Task<> ReviewController::Upload() {
    const std::string base = DataDownloader::Instance ? DataDownloader::Instance->server : "";
    std::vector<engine::FormField> form;
    form.push_back(engine::FormField::Text("email", Email ? Email->GetText() : ""));
    form.push_back(engine::FormField::Text("description", InputText ? InputText->GetText() : ""));
    form.push_back(engine::FormField::File("photo", "screenshot.png", "image/png", TestTexture->EncodeToPNG()));
    auto upload = engine::HttpRequest::PostForm(base + "/api/comment", std::move(form), ACCEPT_JSON);
    co_await upload;
    if (!upload.Succeeded()) {
        Log::Error(upload.Error());
        // The server's refusal is about the address; no answer at all is about the connection.
        const bool answered = upload.IsHttpError();
        if (Incorrect) {
            Incorrect->SetText(TextOf(answered ? _existText : _noConnectionText));
            Incorrect->gameObject().SetActive(true);
        }
        SetDoneLabel(TextOf(_doneText));
        Done->Interactable = true;
        CloseEmail->Interactable = true;
        co_return;
    }
    Log::Info("Form upload complete!");
    EmailCanvas->SetActive(false);
    SetParts(false, false, true);
    ParseAnswer(upload.Text());
}

void ReviewController::ParseAnswer(const std::string& text) {
    try {
        const auto answer = Kerrow::ParseAnswerText<Kerrow::CommentResponse>(text);
        if (!answer.photo || answer.photo->empty()) throw engine::JsonError("the answer has no photo");
        const auto& first = answer.photo->front();
        const std::string token = answer.token.value_or("");
        Log::Info("description: {}, id: {}, photo: {}, token: {}", OneLine(answer.description.value_or("")), answer.id,
                  first.path.value_or(""), Masked(token));
        Prefs::SetString(USER_KEY, answer.user.value_or(""));
        Prefs::SetString(TOKEN_KEY, token);
    } catch (const std::exception& e) {
        Log::Error(std::string("Can't deserialize answer ") + e.what());
    }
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
