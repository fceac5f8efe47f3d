#include "app/menu/SharePanel.h"

#include "app/core/Utils.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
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

// Only what RFC 3986 calls unreserved stands as it is. RFC 6068 would allow a few more in a
// header field, but mail programs differ on "+" and "/", and an encoded byte means the same to
// all of them.
std::string MailtoEncode(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", from);
        out += engine::PercentEncode(text.substr(from, end - from));
        if (end == std::string_view::npos) return out;
        // A letter's lines end in CR LF, whichever ending the text came with.
        out += "%0D%0A";
        from = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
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
    Title->SetText(request.Title);
    Subject->SetText(request.Subject);
    Link->SetText(request.Text);
    Copied->SetActive(false);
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
    Panel->SetActive(false);
}
