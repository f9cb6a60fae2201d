#include "services/FirebaseController.h"

#include "core/KTRegistry.h"
#include "platform/Log.h"
#include "services/KTAnalyticsClient.h"

FirebaseController::FirebaseController(const platform::DataDir& dir, const platform::Clock& clock)
    : client_(std::make_unique<KTAnalyticsClient>(dir, clock, "second")) {}

FirebaseController::~FirebaseController() = default;

void FirebaseController::awake() {
    isInstance_ = KTClaimOnlyInstance(*this);
}

void FirebaseController::start() {
    if (!isInstance_) return;
    // The local client has no dependencies to check: it is ready as soon as it runs.
    spdlog::info("Firebase is ok");
    client_->LogEvent("Test IOS");
}
