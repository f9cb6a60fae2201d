/*
 * Breaks a good text in a chosen way, with every choice drawn from the caller's generator.
 * CaseSeed mixes the first seed, the name of what is damaged, the kind and the round, so a
 * generator seeded from it repeats one case alone. Damaged then cuts, empties or scrambles the
 * text, or parses it as JSON, swaps values in the tree and writes it out again. Noise also steps
 * in when the text does not parse or the swaps left it as it was.
 */
#include "support/Damage.h"

#include <cstdlib>
#include <vector>

#include "platform/Json.h"

namespace testing_support {

namespace {

using platform::Json;

constexpr std::uint64_t kFixedSeed = 20310305;
// Noise is at most this long, or as long as the good text when that is longer.
constexpr std::size_t kNoiseBytes = 96;
// Bytes the game's parsers look at first, so that noise also gets past the first character.
constexpr std::string_view kJsonBytes = "{}[]\":,0123456789.-eE truefalsnu\\\n";
constexpr int kMostReplacedValues = 3;

// Text that is not wholly a number counts as not set: "12" gives 12, while "12x" and "abc" give
// the fallback.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end && *end == '\0' ? value : fallback;
}

// A remainder gives the same number under every standard library, which
// std::uniform_int_distribution does not promise.
std::size_t Below(std::mt19937_64& random, std::size_t n) {
    return n == 0 ? 0 : static_cast<std::size_t>(random() % n);
}

std::string Noise(std::string_view good, std::mt19937_64& random) {
    const bool overwrite = !good.empty() && random() % 2 == 0;
    std::string text = overwrite ? std::string(good) : std::string();
    if (!overwrite) text.resize(1 + Below(random, std::max(kNoiseBytes, good.size())));
    // A good text of 160 bytes gets 1 to 10 hits, two of which may fall on the same byte; one
    // under 32 bytes gets exactly one.
    const std::size_t count =
        overwrite ? 1 + Below(random, std::max<std::size_t>(1, text.size() / 16)) : text.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = overwrite ? Below(random, text.size()) : i;
        text[at] =
            random() % 2 ? static_cast<char>(random() & 0xff) : kJsonBytes[Below(random, kJsonBytes.size())];
    }
    // An overwritten byte can draw the value it already had, so an unchanged text is made longer
    // instead.
    if (text == good) text.push_back('\x01');
    return text;
}

// A value of another kind than `was`.
Json OtherKind(const Json& was, std::mt19937_64& random) {
    const Json choices[] = {Json("x"),      Json(""),
                            Json(-1),       Json(9223372036854775807LL),
                            Json(1e300),    Json(0.5),
                            Json(true),     Json(nullptr),
                            Json::array(),  Json::array({Json::object({{"x", nullptr}})}),
                            Json::object(), Json::object({{"id", Json::array()}})};
    // Ends because the table holds several kinds, so no type of `was` can match every entry.
    for (;;) {
        const Json& pick = choices[Below(random, std::size(choices))];
        if (pick.type() != was.type()) return pick;
    }
}

// Lists a node ahead of its children, so nodes[0] in Damaged is the root.
void Collect(Json& node, std::vector<Json*>& into) {
    into.push_back(&node);
    if (node.is_structured())
        for (Json& child : node) Collect(child, into);
}

}  // namespace

const char* DamageName(DamageKind kind) {
    switch (kind) {
        case DamageKind::Truncated:
            return "truncated";
        case DamageKind::Emptied:
            return "emptied";
        case DamageKind::Noise:
            return "noise";
        case DamageKind::WrongTypes:
            return "wrong types";
    }
    return "?";
}

std::uint64_t DamageSeed() {
    return FromEnvironment("TESSORA_DAMAGE_SEED", kFixedSeed);
}

int DamageRounds(int usual) {
    return static_cast<int>(FromEnvironment("TESSORA_DAMAGE_ROUNDS", static_cast<std::uint64_t>(usual)));
}

std::uint64_t CaseSeed(std::string_view what, DamageKind kind, int round) {
    // FNV-1a, so the seed of a case does not depend on the standard library's hash.
    std::uint64_t h = 1469598103934665603ULL ^ DamageSeed();
    // Through unsigned char, a byte above 127 hashes the same whether char is signed or not.
    for (char c : what) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    h = (h ^ static_cast<std::uint64_t>(kind)) * 1099511628211ULL;
    return (h ^ static_cast<std::uint64_t>(round)) * 1099511628211ULL;
}

std::string Damaged(std::string_view good, DamageKind kind, std::mt19937_64& random) {
    switch (kind) {
        case DamageKind::Truncated:
            // At least the last byte goes: 10 bytes keep 0 to 9. An empty text stays empty.
            return std::string(good.substr(0, Below(random, good.size())));
        case DamageKind::Emptied:
            return {};
        case DamageKind::Noise:
            return Noise(good, random);
        case DamageKind::WrongTypes:
            break;
    }
    auto parsed = platform::json::Parse(good);
    if (!parsed) return Noise(good, random);
    Json document = std::move(*parsed);
    std::vector<Json*> nodes;
    Collect(document, nodes);
    const int replaced = 1 + static_cast<int>(Below(random, kMostReplacedValues));
    for (int i = 0; i < replaced; ++i) {
        // The root only now and then: most damage lies deeper, where readers trust the shape.
        Json* node =
            nodes.size() > 1 && random() % 8 != 0 ? nodes[1 + Below(random, nodes.size() - 1)] : nodes[0];
        *node = OtherKind(*node, random);
        // The swap destroyed the old value's children, so pointers to them dangle. In {"a":[1,2]}
        // the list has four nodes; once the array becomes true, only two are left.
        nodes.clear();
        Collect(document, nodes);
    }
    std::string text = document.dump();
    // A later swap can undo an earlier one, as when true becomes "x" and then true again.
    if (text == good) text = Noise(good, random);
    return text;
}

}  // namespace testing_support
