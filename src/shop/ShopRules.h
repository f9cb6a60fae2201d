#pragma once
// The shop front's rules, apart from pixels: which rows a page has and in which order, which
// packs each row takes, where rows and tiles stand, how tall the page is, which packs count as in
// progress, which promotions are shown, the texts the shop makes, and the state of a pack tile.
// The shop screen feeds them the catalogue and what it knows of the player and shows the result.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/KTCategoryModel.h"

namespace KTDataModel {
class KTMetaDataModel;
class KTPromotionModel;
class KTSubCategoryModel;
}  // namespace KTDataModel
namespace play {
class KTPuzzleStatesModel;
}

namespace shop {

using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;
using Packs = KTDataModel::KTSubCategoryList;

// --- Geometry of the rows, in canvas units. ---
inline constexpr float kRowPitch = 600;  // rows run downwards, one per pitch
inline constexpr float kTilePitch = 430;
inline constexpr float kTileShare = 440;  // what a tile adds to its row's width
inline constexpr float kLeftPadding = 20;
inline constexpr float kTileTop = -78;
// The free row's first pack tile stands right of the gift tile.
inline constexpr float kGiftShift = 270;
// The archive notice above the rows of MY PACKS and ARCHIVE.
inline constexpr float kNoticeOffset = -70;
// A result query longer than this is cut in the no-results message.
inline constexpr std::size_t kQueryShown = 20;

enum class ShopTab { All, Owned, InProgress, Archive };
enum class RowKind { Carousel, Free, Recommended, Popular, Latest, RateUs, Category, Search };

// What the rows read of the player, the day and the configuration; an unset function reads false.
struct ShopFacts {
    std::function<bool(const KTDataModel::KTSubCategoryModel&)> inPackList;
    std::function<bool(const KTDataModel::KTSubCategoryModel&)> onDevice;
    std::function<bool(const KTDataModel::KTSubCategoryModel&)> archived;
    std::function<bool(const KTDataModel::KTSubCategoryModel&)> inProgress;
    bool hasPlayer = false;
    std::size_t packListSize = 0;  // entries of the player's pack list
    std::size_t archiveCount = 0;  // entries of the archive list
    bool serverTimeKnown = false;
    int year = 0;
    int month = 0;
    bool premiumAvailable = false;
    bool showPopular = true;
    Packs recommended;
    std::string recommendedTitle = "RECOMMENDED FOR YOU";
};

struct RowPlan {
    RowKind kind = RowKind::Category;
    std::string header;
    std::string_view element;  // the analytics element of the row's tiles
    Packs packs;
    bool archiveButtons = false;  // the filtered tabs show each tile's archive button
};

struct PagePlan {
    std::vector<RowPlan> rows;  // row slot k stands at RowY(k)
    bool notice = false;        // the archive notice shows at the top
    float offset = 0;           // the notice offset every row is moved by
    // The rows' own height, so that every row can be scrolled fully into view.
    float ContentHeight() const;
    float RowY(std::size_t slot) const;
};

// The free row's test: the front page's, plus on IN PROGRESS the in-progress test.
bool FreeRowTakes(const KTDataModel::KTSubCategoryModel& pack, const ShopFacts& facts, bool inProgressTab);
// A pack of a category row on a filtered tab.
bool QualifiesForTab(const KTDataModel::KTSubCategoryModel& pack, const ShopFacts& facts, ShopTab tab);

// The front page (ALL): carousel, free row, Recommended, POPULAR, LATEST, rate-us, categories.
// The free list, each displayed category and the flat list keep the in-place sorts other screens
// have always seen.
PagePlan FrontPage(KTDataModel::KTMetaDataModel& catalogue, const ShopFacts& facts);
// MY PACKS, IN PROGRESS and ARCHIVE.
PagePlan FilteredPage(KTDataModel::KTMetaDataModel& catalogue, const ShopFacts& facts, ShopTab tab);

// The first shop opening of a menu scene sorts the flat list by popularity, unless a puzzle was
// played since the start (the order then stays as the collection screen last saw it).
void SortByPopularity(KTDataModel::KTMetaDataModel& catalogue);

// Whether the pack has a puzzle in progress; the premium pack also counts the last 14 released
// pictures under their source packs.
bool IsPackInProgress(const KTDataModel::KTSubCategoryModel& pack, const play::KTPuzzleStatesModel* states,
                      const KTDataModel::KTMetaDataModel& catalogue, int premiumImageIndex);

// The carousel's promotions by sort order, each with its pack; a promotion of a pack the
// catalogue does not hold is left out (it would be a banner that opens nothing).
struct ShownPromotion {
    const KTDataModel::KTPromotionModel* promotion = nullptr;
    Pack pack;  // none for a promotion of a pack group
};
std::vector<ShownPromotion> ShownPromotions(KTDataModel::KTMetaDataModel& catalogue);

// Tile places: pack tile n of a row, and shown pack i (from 1) of the free row.
inline float TileX(int n) {
    return kLeftPadding + kTilePitch * static_cast<float>(n);
}
inline float FreeTileX(int i) {
    return kTilePitch * static_cast<float>(i) + kGiftShift + kLeftPadding;
}
inline float RowContentWidth(int tiles, float start = 0) {
    return start + kTileShare * static_cast<float>(tiles) + kLeftPadding;
}

std::string NoResultsText(std::string_view query);
// "What's New in 4.5.0" for the version text "v4.5.0".
std::string WhatsNewTitle(std::string_view caption, std::string_view version);

// --- The pack tile. ---
enum class TileTag { None, Download, Delete };
struct TileState {
    bool isOwned = false;
    TileTag tag = TileTag::None;
    bool hideNew = false;
    bool freeLabel = false;  // a pack that is not the player's is labelled "FREE"
    bool registersPremium = false;
};
TileState TileStateFor(const KTDataModel::KTSubCategoryModel& pack, bool hasPlayer, bool inPackList,
                       bool onDevice);
// A tap opens the collection screen (true) or the pack page.
bool TileOpensCollection(const KTDataModel::KTSubCategoryModel& pack, bool isOwned, bool onDevice);

// --- The new-pack announcement. ---
struct Announcement {
    std::string header, message, packId;
};
// Which of at most two announcements to show (Part of the popup's own rules): the first popup of a
// run prefers the first, later ones the second, and a collected one gives way to the other.
std::size_t ChooseAnnouncement(const std::vector<Announcement>& offers,
                               const std::function<bool(std::string_view)>& collected, bool firstPopupShown);
// The one to show now, if any: an announcement shows at most once a run, only while its pack is
// in the catalogue and not yet collected.
std::optional<std::size_t> AnnouncementToShow(const std::vector<Announcement>& offers,
                                              const std::function<bool(std::string_view)>& collected,
                                              const std::function<bool(std::string_view)>& inCatalogue,
                                              const std::function<bool(std::string_view)>& shownThisRun,
                                              bool firstPopupShown);
// The pack name holder's width for a name of that many characters.
inline float PackNameHolderWidth(std::size_t characters) {
    return 30.0f * static_cast<float>(characters) + 40.0f;
}

// --- The layout adjusters, by the screen's width over its height. ---
float AdjustGridX(float factor, float aspect);
float StoreGridFraction(float aspect);

}  // namespace shop
