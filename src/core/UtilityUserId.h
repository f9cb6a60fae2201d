#pragma once
// The backend user name of a new player: six characters from "0"-"9", "A"-"Z", "a"-"z". Every
// character is drawn from the one generator handed in, seeded well once by its owner; seeding a
// fresh generator from the clock for each character gave runs of equal characters and names
// that two devices starting together could share.
#include <random>
#include <string>
#include <string_view>

namespace Utility {

inline constexpr std::string_view kUserIdAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr int kUserIdLength = 6;

template <std::uniform_random_bit_generator Random>
std::string CreateRandomUserId(Random& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kUserIdAlphabet.size() - 1);
    std::string id;
    id.reserve(kUserIdLength);
    for (int i = 0; i < kUserIdLength; ++i) id += kUserIdAlphabet[pick(random)];
    return id;
}

}  // namespace Utility
