#include "play/SavedNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace play {

std::optional<float> ParseSavedFloat(std::string_view text) {
    std::optional<float> value;
    // One comma and no point is a decimal comma; anything else with a comma is no number.
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string_view::npos) {
        std::string pointed(text);
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        value = platform::json::ParseFloat(pointed);
    } else {
        value = platform::json::ParseFloat(text);
    }
    // Infinities and NaN are no time and no position.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

float SavedFloat(const platform::Json& object, std::string_view key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number()) {
        const float value = it->get<float>();
        return std::isfinite(value) ? value : 0.0f;
    }
    return ParseSavedFloat(platform::json::TextOf(*it)).value_or(0.0f);
}

}  // namespace play
