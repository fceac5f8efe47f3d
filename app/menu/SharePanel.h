#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/platform/Share.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// The share sheet of a desktop, where the system has none: a panel with the title, the subject
// and the link, which copies the link or starts an e-mail with it. While it lives it is the
// share service, so the menu's Share button opens it; a phone build hands the same request to
// the system's sheet instead.
class SharePanelController : public engine::Behaviour {
public:
    static inline engine::Ref<SharePanelController> Instance;

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Subject;
    engine::Ref<engine::Text> Link;
    engine::Ref<engine::Button> CopyLink;
    engine::Ref<engine::Button> SendEmail;
    engine::Ref<engine::Button> Close;
    // Shown for a while after the link was copied, so the press visibly did something.
    engine::Ref<engine::GameObject> Copied;
    float CopiedSeconds = 3;

    // Fills the panel with `request` and shows it.
    void Show(const engine::ShareRequest& request);
    const engine::ShareRequest& Request() const { return _request; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class Service;

    void Copy();
    void Email();
    void Hide();

    engine::ShareRequest _request;
    std::shared_ptr<Service> _service;
    // The service that was there before, put back when the panel goes.
    std::shared_ptr<engine::ShareService> _previous;
    std::uint64_t _copies = 0;
};

// `text` as one value of a mailto: header field: UTF-8 bytes percent-encoded except letters,
// digits and "-._~", a line break as %0D%0A.
std::string MailtoEncode(std::string_view text);
// A mailto: address with no recipient (the sender picks one) that starts a letter with the
// request's subject and its text (the link) as the body.
std::string MailtoLink(const engine::ShareRequest& request);
