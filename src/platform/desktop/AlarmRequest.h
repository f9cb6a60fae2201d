#pragma once
// One reminder alarm as the game asks for it and as the desktop keeps it. The request text is
// "seconds from now:id:title:text": the first three colons part the fields, so the text may hold
// colons of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Result.h"

namespace platform::desktop {

struct AlarmRequest {
    std::int64_t seconds = 0;  // from now; negative is in the past
    std::int32_t id = 0;
    std::string title;
    std::string text;
};

Result<AlarmRequest> ParseAlarmRequest(std::string_view request);

struct Alarm {
    std::int32_t id = 0;
    DateTime due;
    std::string title;
    std::string text;

    bool operator==(const Alarm&) const = default;
};

}  // namespace platform::desktop
