#pragma once
// How a tag from a tag sheet is cleaned before it is stored: blanks trimmed at both ends, then its
// accents removed (normal form D, every non-spacing mark dropped, back to form C), so " Café "
// becomes "Cafe" and the game's accent-free search finds it. A tag of blanks only becomes the
// empty text and is still stored.
#include <string>
#include <string_view>

namespace devtools {

std::string RemoveDiacritics(std::string_view text);
std::string CleanTag(std::string_view tag);

}  // namespace devtools
