#pragma once
// The typefaces the game sets its text in, opened at the pixel sizes asked for. Inter in four
// weights for words, the Material icon font for symbols. Open fonts are kept for reuse; the least
// recently used are closed when too many sizes are open.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/Result.h"

namespace engine {

enum class FontFace : uint8_t { Regular, Medium, SemiBold, Bold, Icons };

struct FontPaths {
    std::string regular;
    std::string medium;
    std::string semiBold;
    std::string bold;
    std::string icons;

    // Where Debian's fonts-inter and fonts-material-design-icons-iconfont put them.
    static FontPaths System();
    const std::string& of(FontFace face) const;
};

class FontLibrary {
  public:
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 512;
    static constexpr size_t kMaxOpen = 48;

    explicit FontLibrary(FontPaths paths = FontPaths::System());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at an em size of `pixels` (clamped to kMinPixels .. kMaxPixels), or nothing when
    // its file cannot be opened (logged once per face). Valid until the next call.
    TTF_Font* font(FontFace face, int pixels);
    // Opens every face once: a clear error naming the first file that is missing or unreadable.
    platform::Status verify();

  private:
    struct Open {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };

    FontPaths paths_;
    bool ttfStarted_ = false;
    std::map<std::pair<FontFace, int>, Open> open_;
    std::set<FontFace> failed_;
    uint64_t clock_ = 0;
};

}  // namespace engine
