#include "engine/draw/SharedText.h"

#include "engine/render/Fonts.h"
#include "engine/render/TextRenderer.h"

namespace engine {

TextRenderer& SharedText() {
    // Fonts are files of the machine, the same for every run in the process; the cache is bounded.
    static FontLibrary fonts;
    static TextRenderer text(fonts);
    return text;
}

}  // namespace engine
