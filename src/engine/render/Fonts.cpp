/*
 * Opens SDL_ttf fonts on demand and keeps them in a map keyed by face and clamped pixel size.
 * font() looks there first, then opens the file that FontPaths::of() names; a face whose file
 * fails to open is refused from then on at every size. The library owns the handles it returns,
 * and a counter stamps each use to decide which one to close.
 */
#include "engine/render/Fonts.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

using platform::ErrorKind;
using platform::MakeError;
using platform::Result;
using platform::Status;

namespace {
const char* const kInterDir = "/usr/share/fonts/opentype/inter/";
const char* const kIconFont =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
}  // namespace

FontPaths FontPaths::System() {
    const std::string inter = kInterDir;
    return FontPaths{inter + "Inter-Regular.otf", inter + "Inter-Medium.otf", inter + "Inter-SemiBold.otf",
                     inter + "Inter-Bold.otf", kIconFont};
}

const std::string& FontPaths::of(FontFace face) const {
    switch (face) {
        case FontFace::Medium:
            return medium;
        case FontFace::SemiBold:
            return semiBold;
        case FontFace::Bold:
            return bold;
        case FontFace::Icons:
            return icons;
        case FontFace::Regular:
            break;
    }
    return regular;
}

FontLibrary::FontLibrary(FontPaths paths) : paths_(std::move(paths)) {
    // TTF_Init counts its callers, so every library may start and stop it.
    if (TTF_Init() != 0) {
        spdlog::error("cannot start the font renderer: {}", TTF_GetError());
    } else {
        ttfStarted_ = true;
    }
}

FontLibrary::~FontLibrary() {
    // Fonts are closed while SDL_ttf is still running, because TTF_CloseFont must not follow the
    // final TTF_Quit.
    for (auto& [key, o] : open_) TTF_CloseFont(o.font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontLibrary::font(FontFace face, int pixels) {
    if (!ttfStarted_ || failed_.count(face)) return nullptr;
    // Clamped before the key is built, so requests for 600 and 512 pixels share one entry at 512.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const auto key = std::make_pair(face, pixels);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.font;
    }
    const std::string& path = paths_.of(face);
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (!f) {
        spdlog::error("cannot open font {}: {}", path, TTF_GetError());
        failed_.insert(face);
        return nullptr;
    }
    // Room is made only after the new font has opened, so a bad file evicts nothing. With 48 held,
    // the smallest stamp goes, and pointers to that font dangle.
    if (open_.size() >= kMaxOpen) {
        auto oldest = std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    open_[key] = Open{f, ++clock_};
    return f;
}

Status FontLibrary::verify() {
    if (!ttfStarted_) return MakeError(ErrorKind::Io, "the font renderer did not start");
    for (FontFace face :
         {FontFace::Regular, FontFace::Medium, FontFace::SemiBold, FontFace::Bold, FontFace::Icons}) {
        // Faces that open stay cached at 4 pixels.
        if (!font(face, kMinPixels))
            return MakeError(ErrorKind::NotFound, "cannot open font " + paths_.of(face));
    }
    return {};
}

}  // namespace engine
