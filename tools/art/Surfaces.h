#pragma once
// The table surfaces behind the board: twelve numbered ones and the default "d". Each is a quiet,
// deep-coloured material made procedurally, so pieces stand out against it; each comes with its
// side panel (the strip behind the piece tray) and a thumbnail for the chooser.
#include <string>
#include <vector>

#include "artkit/Canvas.h"

namespace art {

// Background names in chooser order: "0" to "11", then "d".
std::vector<std::string> SurfaceNames();

// Sizes: the board background fills a 2048 x 1536 tablet screen; the side panel is the tray
// strip of a high-resolution device; the thumbnail is one cell of the chooser strip.
inline constexpr int kBackgroundWidth = 2048;
inline constexpr int kBackgroundHeight = 1536;
inline constexpr int kPanelWidth = 248;
inline constexpr int kPanelHeight = 1536;
inline constexpr int kThumbSize = 176;

// Paints surface `name` over the whole canvas. `originX` shifts the pattern, so a side panel
// shows another stretch of the same material rather than a copy of the board's left edge.
void PaintSurface(const std::string& name, artkit::Canvas& canvas, double originX = 0);

// Writes Backgrounds/<name>.jpg, otherAssets/Borders/<name>.jpg and
// otherAssets/Background_thumbs/<name>.png under `root` (the otherAssets archive's tree).
void WriteSurface(const std::string& name, const std::string& root);

}  // namespace art
