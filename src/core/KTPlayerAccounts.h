#pragma once
// What making a new player account takes, shared by the start-up's player step and the hub's
// later sign-up: a generated user name, the shared password (a setting), a display name of
// "Player" and four random digits (the last of which is the player's group), and a fresh
// "UserState" row for the pack list, saved before the account points to it.
#include <string>

#include "engine/core/Random.h"
#include "platform/backend/ParseObject.h"

namespace KTPlayerAccounts {

inline constexpr std::string_view kDisplayNameWord = "Player";
inline constexpr int kDisplayNameDigits = 4;

// A user name of six characters drawn from the run's chance.
std::string NewUserName(engine::Random& random);
std::string NewDisplayName(engine::Random& random);
// A new account, not yet signed up; with appId when the caller gives one.
platform::backend::ParseUser NewAccount(engine::Random& random, const std::string& password,
                                        const std::string& appId = {});

}  // namespace KTPlayerAccounts
