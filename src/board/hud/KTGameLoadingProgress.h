#pragma once
// KTGameLoadingProgress: the bar over the board while the pieces are cut; KTLoadingProgress: the bar
// of the film strip while a pack's pictures load. Each is responsible for its slider, its
// percentage and its stage text.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Slider.h"

class KTGameLoadingProgress : public engine::Component {
  public:
    engine::Handle<engine::Slider> _slider;
    engine::Handle<engine::Text> _loadingText;
    engine::Handle<engine::Text> _loadingProgress;

    // Done pieces out of total; the stage text follows the percentage ("Loading Image" to a
    // third, "Cutting Pieces" to two thirds, then "Generating Puzzle"). The text given is not used.
    void UpdateProgress(int done, int total, std::string_view text);
    // The stage text for a percentage; none above 100 (the text stays as it was).
    static const char* StageFor(int percent);
};

class KTLoadingProgress : public engine::Component {
  public:
    engine::Handle<engine::Slider> _slider;
    engine::Handle<engine::Text> _loadingText;
    engine::Handle<engine::Text> _loadingProgress;

    void LoadImagesProgress(int done, int total);
};
