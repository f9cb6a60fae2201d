#pragma once
// The film strip's rules, apart from its pixels: which pictures a pack shows on each tab, whether
// the in-progress tab is offered at all, the strip's geometry, how large a cell is drawn by its
// distance from the centre, where a drag snaps to and where the strip opens. The strip and the
// collection screen feed these and show their results; tests check them without a scene.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KTImageModel.h"
#include "play/KTPuzzleStatesModel.h"

namespace KTDataModel {
class KTMetaDataModel;
class KTSubCategoryModel;
}  // namespace KTDataModel

namespace menus {

// The strip's fixed layout: cells 200 units apart, the centre of a 2160-unit viewport at 1080.
inline constexpr float kHorizontalSpacing = 200;
inline constexpr float kCenterPosition = 1080;
// The premium pack shows today's picture and the 14 released before it.
inline constexpr int kPremiumWindow = 14;
// The card after the released premium pictures.
inline constexpr int kPlaceholderNumber = 99999;

// A progress record or completion belongs to a pack when its puzzle id begins with the pack's
// folder name and "_"; the rest is the picture number (none when it is no number). A pack whose
// name begins another's ("Birds" and "Birds2") so never claims the other's records.
std::optional<int> PictureNumberInPack(std::string_view puzzleId, std::string_view packFolder);

using Completions = std::vector<play::KTPuzzleStatesModel::KTPuzzleCompleted>;
using ProgressRecords = std::vector<std::shared_ptr<play::KTProgressModel>>;

// What a fill needs to know of the run.
struct StripSource {
    const KTDataModel::KTSubCategoryModel* pack = nullptr;
    bool inProgressTab = false;
    const play::KTPuzzleStatesModel* states = nullptr;
    // To find an earlier premium picture's own pack.
    const KTDataModel::KTMetaDataModel* catalogue = nullptr;
    int premiumImageIndex = 0;  // today's premium picture
    int day = 0;                // today's daily picture
    // The random picture the collection screen shows, or none.
    const KTDataModel::KTImageModel* randomPicture = nullptr;
};

struct StripList {
    std::vector<KTDataModel::KTImageModel> images;  // in strip order
    ProgressRecords inProgress;                     // the records the in-progress list used
    // The completions the cells show badges from; none on the in-progress tab, which keeps the
    // list of the fill before.
    std::optional<Completions> completed;
};

StripList BuildStripList(const StripSource& source);

// Whether the collection screen offers the in-progress tab for the pack.
bool OffersInProgressTab(const StripSource& source);

// The earlier premium pictures the strip and the tab look at: indexes max(0, today - 14) up to
// today - 1 of the premium pack's list (sorted by release date).
struct IndexRange {
    int first = 0;
    int last = -1;  // inclusive; last < first: none
};
IndexRange EarlierPremiumPictures(int premiumImageIndex);

// --- Geometry. ---
// 1 / (n - 1) for n cells; 0 for one cell or none.
float StepSize(int cellCount);
// The normalized scroll position of each cell: k * StepSize.
std::vector<float> CellPoints(int cellCount);
float ContentWidth(int cellCount);
float CellAnchoredX(int index);
// A cell's scale and alpha by where it stands: 1 at the centre, about 0.815 one cell away, 0
// (hidden) four cells away.
float CellScale(float stripX, float cellX);
// The entry of `points` nearest to `position`; the lower index wins a tie. 0 for no points.
int NearestPoint(const std::vector<float>& points, float position);

// --- Where a fill opens. ---
struct OpeningInput {
    bool packShown = false;
    bool isPremium = false;
    bool inProgressTab = false;
    bool isGamePlayed = false;        // a puzzle was played in this run
    std::string currentPuzzleID;      // the puzzle just played
    std::vector<int> pictureNumbers;  // of the strip, in order
    bool isWon = false;
    bool isLastImage = false;
    int completedImageCounter = 0;  // the leading run of completed pictures
};
struct Opening {
    enum class Kind { None, AfterGame, Premium, FirstNotCompleted };
    Kind kind = Kind::None;
    float target = 0;  // normalized, within 0 .. 1
};
Opening ChooseOpening(const OpeningInput& input);

}  // namespace menus
