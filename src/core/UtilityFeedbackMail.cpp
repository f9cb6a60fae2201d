/*
 * Builds the feedback link from the inside out: subject and body are composed as plain text, and
 * ContactUsMailLink alone encodes them, so each is encoded once.
 */
#include "core/UtilityFeedbackMail.h"

#include "catalogue/KTUserModel.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"

namespace Utility {

std::string ContactUsMailSubject() {
    return std::string(KTConstants::GAME_TITLE) + " Feedback";
}

std::string ContactUsMailBody(const KTDataModel::KTUserModel* player, const KTDeviceDescription& device) {
    std::string body(KTConstants::EMAIL_BODY);
    body += "\n\nOS Version: " + device.osVersion;
    // The label is written even without a player, so the mail keeps the same lines and only the
    // value is blank.
    body += "\nDevice ID: " + (player ? player->Id() : std::string());
    body += "\nUsername: " + (player ? player->UserName() : std::string());
    body += "\nDevice Type: " + device.platformWord + " " + device.model;
    body += "\nVersion: " + std::string(KTConstants::KT_VERSION);
    return body;
}

std::string ContactUsMailLink(const KTConstants& constants, const KTDataModel::KTUserModel* player,
                              const KTDeviceDescription& device) {
    spdlog::info("ShowContactUS");
    // Only the two values are encoded. Encoding the whole link would also turn the "?" and "&"
    // that separate its fields into plain text. A line break in the body becomes %0A.
    return "mailto:" + constants.SUPPORT_EMAIL +
           "?subject=" + platform::text::PercentEncode(ContactUsMailSubject()) +
           "&body=" + platform::text::PercentEncode(ContactUsMailBody(player, device));
}

}  // namespace Utility
