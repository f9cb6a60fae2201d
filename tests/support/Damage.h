#pragma once
// Damage done to stored files and to replies, repeatable from a seed: a text cut short, emptied,
// replaced or overwritten by noise, or kept as JSON with values of the wrong kinds. A test runs a
// few rounds of each; TESSORA_DAMAGE_ROUNDS runs more by hand and TESSORA_DAMAGE_SEED starts from
// another seed (the seed of a failing case is in its message).
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace testing_support {

enum class DamageKind { Truncated, Emptied, Noise, WrongTypes };
inline constexpr DamageKind kEveryDamage[] = {DamageKind::Truncated, DamageKind::Emptied, DamageKind::Noise,
                                              DamageKind::WrongTypes};

const char* DamageName(DamageKind kind);

// The first seed: TESSORA_DAMAGE_SEED when set, else a fixed one.
std::uint64_t DamageSeed();
// Rounds of each kind: TESSORA_DAMAGE_ROUNDS when set, else `usual`.
int DamageRounds(int usual);
// The seed of one case, from the first seed, what is damaged, the kind and the round.
std::uint64_t CaseSeed(std::string_view what, DamageKind kind, int round);

// The good text damaged. Never the good text itself (an empty good text stays empty only when
// emptied); text that is no JSON gets wrong types as overwritten bytes.
std::string Damaged(std::string_view good, DamageKind kind, std::mt19937_64& random);

}  // namespace testing_support
