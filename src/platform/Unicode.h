#pragma once
// Unicode text as the game handles it, all in UTF-8: simple case mapping, normal forms D and C,
// accent removal for search, and the category of a character. Every function takes any bytes:
// a sequence that is not valid UTF-8 is replaced by U+FFFD, one replacement per bad byte, so
// damaged text shows as damaged and never stops the caller.
#include <string>
#include <string_view>

namespace platform::text {

inline constexpr char32_t kReplacement = 0xFFFD;

bool IsValidUtf8(std::string_view text);
std::string SanitizeUtf8(std::string_view text);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// Per character, independent of the locale (no Turkish dotless i, "ß" stays "ß" upper-cased).
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

std::string Nfd(std::string_view text);
std::string Nfc(std::string_view text);
// Form D, every non-spacing mark dropped, then form C: "Café" becomes "Cafe".
std::string RemoveAccents(std::string_view text);

// The general categories, in Unicode's own order.
enum class CharCategory {
    Unassigned,
    UppercaseLetter,
    LowercaseLetter,
    TitlecaseLetter,
    ModifierLetter,
    OtherLetter,
    NonSpacingMark,
    SpacingMark,
    EnclosingMark,
    DecimalDigit,
    LetterNumber,
    OtherNumber,
    ConnectorPunctuation,
    DashPunctuation,
    OpenPunctuation,
    ClosePunctuation,
    InitialPunctuation,
    FinalPunctuation,
    OtherPunctuation,
    MathSymbol,
    CurrencySymbol,
    ModifierSymbol,
    OtherSymbol,
    SpaceSeparator,
    LineSeparator,
    ParagraphSeparator,
    Control,
    Format,
    Surrogate,
    PrivateUse,
};

CharCategory Category(char32_t c);
bool IsLetter(char32_t c);
bool IsDigit(char32_t c);  // decimal digits of any script
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c);  // separators and the blank control characters

}  // namespace platform::text
