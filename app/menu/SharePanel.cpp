#include "app/menu/SharePanel.h"

#include <cctype>

#include "app/core/Utils.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Links.h"

using engine::Log;

// What the share sheet talks to: it hands each request to the panel while the panel lives.
class SharePanelController::Service : public engine::ShareService {
public:
    explicit Service(SharePanelController& panel) : _panel(&panel) {}
    void Share(const engine::ShareRequest& request) override {
        if (auto* panel = _panel.Get()) panel->Show(request);
    }

private:
    engine::Ref<SharePanelController> _panel;
};

namespace {

// Only what RFC 3986 calls unreserved stands as it is. RFC 6068 would allow a few more in a
// header field, but mail programs differ on "+" and "/", and an encoded byte means the same to
// all of them.
bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

void Hex(std::string& out, unsigned char byte) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    out += '%';
    out += DIGITS[byte >> 4];
    out += DIGITS[byte & 0xF];
}

}  // namespace

std::string MailtoEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            // A letter's lines end in CR LF, whichever ending the text came with.
            out += "%0D%0A";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c < 0x80 && Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            Hex(out, c);
        }
    }
    return out;
}

std::string MailtoLink(const engine::ShareRequest& request) {
    return "mailto:?subject=" + MailtoEncode(request.Subject) + "&body=" + MailtoEncode(request.Text);
}

void SharePanelController::Awake() {
    if (!Instance) Instance = this;
    _previous = engine::ShareSheet::Service();
    _service = std::make_shared<Service>(*this);
    engine::ShareSheet::SetService(_service);

    auto onPress = [this](const engine::Ref<engine::Button>& button, const char* name, void (SharePanelController::*action)()) {
        if (button)
            button->OnClick.Add(*this, [this, action] { (this->*action)(); });
        else
            Log::Error("{0} is null", name);
    };
    onPress(CopyLink, "CopyLink", &SharePanelController::Copy);
    onPress(SendEmail, "SendEmail", &SharePanelController::Email);
    onPress(Close, "Close", &SharePanelController::Hide);
}

void SharePanelController::OnDestroy() {
    // Someone may have put another service in since; that one stays.
    if (engine::ShareSheet::Service() == _service) engine::ShareSheet::SetService(_previous);
}

void SharePanelController::Show(const engine::ShareRequest& request) {
    _request = request;
    if (Title) Title->SetText(request.Title);
    if (Subject) Subject->SetText(request.Subject);
    if (Link) Link->SetText(request.Text);
    if (Copied) Copied->SetActive(false);
    if (!Panel) {
        Log::Error("Panel is null");
        return;
    }
    Panel->SetActive(true);
}

void SharePanelController::Copy() {
    if (!engine::Clipboard::SetText(_request.Text) || !Copied) return;
    Copied->SetActive(true);
    // Only the last copy's timer hides the note, so a second press shows it for the full time.
    engine::Ref<SharePanelController> self(this);
    engine::Ref<engine::GameObject> copied = Copied;
    Utils::ActionDelayed(Copied.Get(), CopiedSeconds, [self, copied, copy = ++_copies] {
        if (self && copied && self->_copies == copy) copied->SetActive(false);
    });
}

void SharePanelController::Email() { engine::Links::Open(MailtoLink(_request)); }

void SharePanelController::Hide() {
    if (Panel) Panel->SetActive(false);
}
