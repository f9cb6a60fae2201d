/*
 * Names icon glyphs by code point and turns a code point into UTF-8 text. The constants lie
 * between 0xE034 and 0xF1CC, above the surrogates and below 0x10000, so IconText() encodes each of
 * them as three bytes. It keeps no state and reports a code point it cannot encode by returning an
 * empty string.
 */
#pragma once
// Symbols of the icon font (FontFace::Icons), by code point. Set one as text with IconText().
#include <string>

namespace engine {

namespace icons {
// kAll below is filled by hand: a constant added here but not there still compiles, and is missed
// by whatever walks that array.
inline constexpr char32_t kPlay = 0xE037;
inline constexpr char32_t kPause = 0xE034;
inline constexpr char32_t kShoppingBag = 0xF1CC;
inline constexpr char32_t kShoppingCart = 0xE8CC;
inline constexpr char32_t kSettings = 0xE8B8;
inline constexpr char32_t kPerson = 0xE7FD;
inline constexpr char32_t kAccount = 0xE853;
inline constexpr char32_t kClose = 0xE5CD;
inline constexpr char32_t kBack = 0xE5C4;
inline constexpr char32_t kForward = 0xE5C8;
inline constexpr char32_t kChevronLeft = 0xE5CB;
inline constexpr char32_t kChevronRight = 0xE5CC;
inline constexpr char32_t kMenu = 0xE5D2;
inline constexpr char32_t kHome = 0xE88A;
inline constexpr char32_t kSearch = 0xE8B6;
inline constexpr char32_t kZoomIn = 0xE8FF;
inline constexpr char32_t kZoomOut = 0xE900;
inline constexpr char32_t kFitScreen = 0xEA10;
inline constexpr char32_t kFullScreen = 0xE5D0;
inline constexpr char32_t kTimer = 0xE425;
inline constexpr char32_t kRotate = 0xE41A;
inline constexpr char32_t kRotateLeft = 0xE419;
inline constexpr char32_t kMusicNote = 0xE405;
inline constexpr char32_t kMusicOff = 0xE440;
inline constexpr char32_t kVolume = 0xE050;
inline constexpr char32_t kVolumeOff = 0xE04F;
inline constexpr char32_t kCheck = 0xE5CA;
inline constexpr char32_t kCheckCircle = 0xE86C;
inline constexpr char32_t kDownload = 0xF090;
inline constexpr char32_t kCloudDownload = 0xE2C0;
inline constexpr char32_t kCloudOff = 0xE2C1;
inline constexpr char32_t kDelete = 0xE872;
inline constexpr char32_t kArchive = 0xE149;
inline constexpr char32_t kUnarchive = 0xE169;
inline constexpr char32_t kPhoto = 0xE410;
inline constexpr char32_t kCollections = 0xE3B6;
inline constexpr char32_t kPuzzle = 0xE87B;
inline constexpr char32_t kMail = 0xE158;
inline constexpr char32_t kStar = 0xE838;
inline constexpr char32_t kStarOutline = 0xE83A;
inline constexpr char32_t kFavorite = 0xE87D;
inline constexpr char32_t kLock = 0xE897;
inline constexpr char32_t kLockOpen = 0xE898;
inline constexpr char32_t kShare = 0xE80D;
inline constexpr char32_t kRefresh = 0xE5D5;
inline constexpr char32_t kHelp = 0xE887;
inline constexpr char32_t kInfo = 0xE88F;
inline constexpr char32_t kVisibility = 0xE8F4;
inline constexpr char32_t kAdd = 0xE145;
inline constexpr char32_t kRemove = 0xE15B;
inline constexpr char32_t kGift = 0xE8F6;
inline constexpr char32_t kLogout = 0xE9BA;

// Every symbol above, so that a test can check each one against the font.
inline constexpr char32_t kAll[] = {
    kPlay,     kPause,     kShoppingBag, kShoppingCart, kSettings, kPerson,        kAccount,   kClose,
    kBack,     kForward,   kChevronLeft, kChevronRight, kMenu,     kHome,          kSearch,    kZoomIn,
    kZoomOut,  kFitScreen, kFullScreen,  kTimer,        kRotate,   kRotateLeft,    kMusicNote, kMusicOff,
    kVolume,   kVolumeOff, kCheck,       kCheckCircle,  kDownload, kCloudDownload, kCloudOff,  kDelete,
    kArchive,  kUnarchive, kPhoto,       kCollections,  kPuzzle,   kMail,          kStar,      kStarOutline,
    kFavorite, kLock,      kLockOpen,    kShare,        kRefresh,  kHelp,          kInfo,      kVisibility,
    kAdd,      kRemove,    kGift,        kLogout,
};
}  // namespace icons

// The UTF-8 text of one code point; invalid code points (surrogates, beyond U+10FFFF) give none.
inline std::string IconText(char32_t c) {
    std::string out;
    // The branches test rising limits, so each code point gets the shortest encoding, as UTF-8
    // requires.
    if (c < 0x80) {
        // Zero lands here too and gives a string of length one holding a NUL byte, not an empty
        // string.
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte takes the bits above the low six: 0xE9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form, though they fall
        // inside the three-byte range.
        if (c >= 0xD800 && c <= 0xDFFF) return {};
        // Four bits go in the lead byte and six in each of the two that follow. For kPlay, 0xE037,
        // that is 0xE, 0x00 and 0x37, giving EE 80 B7.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        // Three bits, then three groups of six: 0x1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    // Still empty here when the value was above 0x10FFFF, since no branch took it.
    return out;
}

}  // namespace engine
