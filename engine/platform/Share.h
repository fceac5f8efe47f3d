#pragma once
#include <memory>
#include <string>

namespace engine {

// What the app hands to the share sheet: a title for the sheet, a subject (an e-mail's subject
// line) and the text, usually a link.
struct ShareRequest {
    std::string Title;
    std::string Subject;
    std::string Text;
};

// The system's share sheet on a phone; on a desktop the app shows a panel of its own.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

class ShareSheet {
public:
    // Hands the request to the service; without one it is only logged.
    static void Show(const ShareRequest& request);
    // The service to use (null for none); a screen that shows the panel installs itself while
    // it lives, and tests put a recorder here.
    static void SetService(std::shared_ptr<ShareService> service);
    static std::shared_ptr<ShareService> Service();
};

}  // namespace engine
