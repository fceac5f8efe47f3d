#include "app/feedback/ReviewController.h"

#include "engine/log/Log.h"

void ReviewController::Reload() {
    if (!Canvas) {
        engine::Log::Error("Canvas is null");
        return;
    }
    Canvas->SetActive(true);
}
