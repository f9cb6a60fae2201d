#pragma once
// The board's backgrounds: twelve numbered pictures and the default "d", each with a matching side
// panel behind the tray and a thumbnail for the chooser. The choice is the preference
// "background" (missing or empty: the default), applied as soon as a thumbnail is tapped and again
// whenever a puzzle scene starts. Pictures come from the app data folder, where the built-in asset
// archives were unpacked; a missing one shows blank.
//
// Tiny relatives, one header: the names and paths, the chooser strip, one thumbnail cell, and the
// two images that show the choice.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}
namespace platform {
class DataDir;
class PrefStore;
}  // namespace platform

namespace backgrounds {

inline constexpr std::string_view kPreference = "background";
inline constexpr std::string_view kDefaultName = "d";
// The scene's board background and its side panel are found by these tags.
inline constexpr const char* kBackgroundTag = "Background";
inline constexpr const char* kSidePanelTag = "BackgroundRightPanel";

// "0" to "11", then "d".
std::vector<std::string> Names();
// The stored choice; the default when none is stored.
std::string Chosen(const platform::PrefStore& prefs);
std::string BoardPicture(std::string_view name);      // "Backgrounds/7.jpg"
std::string SidePanelPicture(std::string_view name);  // "otherAssets/Borders/7.jpg"
std::string Thumbnail(std::string_view name);         // "otherAssets/Background_thumbs/7.png"

}  // namespace backgrounds

// KTBackgroundScrollViewController: the chooser strip of the in-game menu's background panel. It
// makes one thumbnail cell per background, once per puzzle, from the cell template.
class KTBackgroundScrollViewController : public engine::Component {
  public:
    static constexpr const char* kCellTemplate = "Background Cell";

    std::string _cellTemplate = kCellTemplate;
    std::vector<engine::Handle<engine::Object>> _array;
    engine::Handle<engine::Object> panel;  // the scrolled content
    float horrizontalSpacing = 200;
    float startPosition = 1200;
    float initialOffset = 50;

    // Builds the strip: cell i at x = i * spacing - startPosition, the content as wide as the cells
    // need. A second call builds nothing more.
    void InitializeListView();
};

// KTBackgroundCellScript: one thumbnail of the strip; its object is named by its background.
class KTBackgroundCellScript : public engine::Component {
  public:
    engine::Handle<engine::Image> _image;

    // Loads the thumbnail; reached by the message "PopulateCell".
    void PopulateCell();
    // Shows this background and its side panel at once and stores the choice.
    void Click();

  protected:
    void awake() override;
};

// KTSetGameBackground and KTSetSidePanel: the board background and the side panel, each showing the
// stored choice from the moment it is created.
class KTSetGameBackground : public engine::Component {
  public:
    engine::Handle<engine::Image> texture;

  protected:
    void awake() override;
};

class KTSetSidePanel : public engine::Component {
  public:
    engine::Handle<engine::Image> texture;

  protected:
    void awake() override;
};
