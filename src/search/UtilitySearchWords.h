#pragma once
// How typed text and catalogue tags become search words, shared by the pack search and the
// similarity scoring: split, lower-cased, plural "s" cut off, accents removed. Words are UTF-8;
// the scorers turn each into 16-bit units once.
#include <string>
#include <string_view>
#include <vector>

namespace Utility {

// Pieces between blanks and commas, in order and with repeats, each lower-cased, plural-stripped
// and accent-stripped. A piece with nothing left after the accents go (a lone combining mark) is
// no word: scoring one would match everywhere and nowhere.
std::vector<std::string> GetSearchArray(std::string_view text);

// A whole tag as one word, however many blanks it holds: trimmed, then the same steps. Always one
// word, which may be empty; the scorers skip an empty one.
std::vector<std::string> GetSearchArrayForRecommendation(std::string_view tag);

// Normal form D, non-spacing marks dropped, normal form C: "café" becomes "cafe".
std::string RemoveDiacritics(std::string_view text);

// A piece longer than 3 characters that ends in "s" after anything but another "s" loses the
// "s", or "es" after an "e": boxes -> box, horses -> hors, trees -> tre; glass and bus stay. The
// cut is crude on purpose: titles and tags are matched by prefix, so "hors" still finds "horse".
std::string StripPlural(std::string_view lowerCasedWord);

}  // namespace Utility
