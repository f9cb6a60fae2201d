#pragma once
// The player's local time, from the server's clock. The device's offset from UTC is measured once,
// on the first conversion after installation, and kept in the preference "timezone" as minutes in
// decimal ("330", "-300"); every later conversion adds the same offset, so a move to another zone
// or a daylight-saving change does not alter it. A stored offset that does not read as a whole
// number is measured and stored again.
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/PrefStore.h"

namespace Utility {

platform::DateTime GetCurrentLocalDateTime(platform::DateTime server, platform::PrefStore& preferences,
                                           const platform::Clock& device);

}  // namespace Utility
