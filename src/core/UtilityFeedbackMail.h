#pragma once
// The feedback mail that the settings panel, the main menu and the rate-us banner open: a
// "mailto:" link to the support mailbox whose subject and body carry the game's title, the player
// and the device. Subject and body are percent-encoded, so blanks, line breaks, "&" or "?" in a
// name or a device description cannot cut the link short or add fields to it.
#include <string>

#include "core/KTConstants.h"

namespace KTDataModel {
class KTUserModel;
}

namespace Utility {

// What the feedback mail tells about the device.
struct KTDeviceDescription {
    std::string osVersion;     // the operating system's description
    std::string platformWord;  // "Android"
    std::string model;         // the device model
};

std::string ContactUsMailSubject();
// The player's object id and user name are empty when there is no player.
std::string ContactUsMailBody(const KTDataModel::KTUserModel* player, const KTDeviceDescription& device);
std::string ContactUsMailLink(const KTConstants& constants, const KTDataModel::KTUserModel* player,
                              const KTDeviceDescription& device);

}  // namespace Utility
