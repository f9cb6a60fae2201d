#pragma once
// The process's text renderer: the fonts of the machine, opened once, and the cache of lines
// rasterised from them. Texts measure themselves with it for layout, and the scene drawer sets
// them with it unless given another. Main thread only.
namespace engine {

class TextRenderer;

TextRenderer& SharedText();

}  // namespace engine
