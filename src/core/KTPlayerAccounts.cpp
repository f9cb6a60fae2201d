/*
 * Draws user and display names from the caller's random source and fills a user object for
 * sign-up; sending it and setting its display name are left to the caller.
 */
#include "core/KTPlayerAccounts.h"

#include <limits>
#include <random>

#include "core/KTPlayerRows.h"
#include "core/UtilityUserId.h"

namespace KTPlayerAccounts {

std::string NewUserName(engine::Random& random) {
    // A single draw seeds the generator, so the same draw gives the same name.
    std::mt19937 generator(static_cast<std::uint32_t>(random.range(0, std::numeric_limits<int>::max())));
    return Utility::CreateRandomUserId(generator);
}

std::string NewDisplayName(engine::Random& random) {
    std::string name(kDisplayNameWord);
    // The range must leave out its upper end: 9 gives the character '9', while 10 would give ':'.
    for (int i = 0; i < kDisplayNameDigits; ++i) name += static_cast<char>('0' + random.range(0, 10));
    return name;
}

platform::backend::ParseUser NewAccount(engine::Random& random, const std::string& password,
                                        const std::string& appId) {
    platform::backend::ParseUser user = platform::backend::ParseUser::Create();
    user.SetUsername(NewUserName(random));
    user.SetPassword(password);
    if (!appId.empty()) user.Set(KTPlayerRows::kAppIdColumn, appId);
    return user;
}

}  // namespace KTPlayerAccounts
