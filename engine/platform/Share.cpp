/*
 * Logs each share request, then passes it to the service held in one process-wide slot, which
 * starts out empty.
 */
#include "engine/platform/Share.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

std::shared_ptr<ShareService>& Current() {
    static std::shared_ptr<ShareService> service;
    return service;
}

}  // namespace

void ShareSheet::Show(const ShareRequest& request) {
    Log::Info("Share: \"{0}\", \"{1}\", {2}", request.Title, request.Subject, request.Text);
    // The local shared_ptr keeps the service alive through Share even if the slot is changed
    // meanwhile.
    if (auto service = Current()) service->Share(request);
}

void ShareSheet::SetService(std::shared_ptr<ShareService> service) { Current() = std::move(service); }
std::shared_ptr<ShareService> ShareSheet::Service() { return Current(); }

}  // namespace engine
