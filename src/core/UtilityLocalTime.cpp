/*
 * Adds an offset in minutes to the server's time, taking it from the preferences when the stored
 * text reads and otherwise from the device clock, after which it is stored and saved.
 */
#include "core/UtilityLocalTime.h"

#include <string>

#include "core/KTConstants.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Utility {

platform::DateTime GetCurrentLocalDateTime(platform::DateTime server, platform::PrefStore& preferences,
                                           const platform::Clock& device) {
    std::string stored = preferences.GetString(KTConstants::TIME_ZONE);
    if (!stored.empty()) {
        if (auto minutes = platform::json::ParseInteger(stored)) return server.AddMinutes(*minutes);
        spdlog::warn("local time: the stored offset \"{}\" does not read; measuring it again", stored);
    }
    int minutes = device.UtcOffsetMinutes();
    preferences.SetString(KTConstants::TIME_ZONE, std::to_string(minutes));
    // A failed save is only logged: the time returned still uses the minutes just measured.
    if (auto saved = preferences.Save(); !saved) {
        spdlog::error("local time: could not save the offset to {}: {}", preferences.FileName(),
                      saved.message());
    }
    return server.AddMinutes(minutes);
}

}  // namespace Utility
