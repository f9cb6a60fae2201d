/*
 * Gathers the feedback mail from the hub's state after a short delay and passes it to
 * ShareUtility; without a hub nothing is sent.
 */
#include "services/device/EmailSimple.h"

#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "services/device/ShareUtility.h"

void EmailSimple::start() {
    invoke(&EmailSimple::Compose, kDelaySeconds);
}

void EmailSimple::Compose() {
    GameDirector* director = GameDirector::Instance(world());
    if (!director) return;
    const std::string subject = std::string(KTConstants::GAME_TITLE) + " Feedback";
    // With no user model the id is empty, and the body keeps its "Device ID: " line with nothing
    // after it.
    const std::string player = director->UserModel ? director->UserModel->Id() : std::string();
    const std::string body = "OS Version: " + director->Context().device.osVersion +
                             "\nDevice ID: " + player +
                             "\nDevice Type: " + std::string(GameDirector::kDeviceType);
    ShareUtility::SendEmail(subject, body, director->Constants().SUPPORT_EMAIL);
}
