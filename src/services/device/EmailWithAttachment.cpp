/*
 * Waits briefly, encodes the hub's reference picture and passes the PNG bytes to ShareUtility with
 * an empty second argument.
 */
#include "services/device/EmailWithAttachment.h"

#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "platform/Log.h"
#include "services/device/ShareUtility.h"

void EmailWithAttachment::start() {
    invoke(&EmailWithAttachment::Compose, kDelaySeconds);
}

void EmailWithAttachment::Compose() {
    GameDirector* director = GameDirector::Instance(world());
    // Without a hub or a reference picture there is nothing to attach, so it ends without a log
    // line.
    if (!director || !director->referenceImage) return;
    auto png = director->referenceImage->encodePng();
    if (!png) {
        spdlog::warn("the reference picture cannot be encoded for mail: {}", png.message());
        return;
    }
    ShareUtility::SendEmailWithAttachment(KTConstants::GAME_TITLE, {}, director->Constants().SUPPORT_EMAIL,
                                          *png);
}
