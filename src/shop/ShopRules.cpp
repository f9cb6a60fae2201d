/*
 * Works out what the shop shows from the catalogue and the ShopFacts handed in, and draws nothing
 * itself. FrontPage and FilteredPage both build on FreeRow and CategoryRows, which sort the
 * catalogue's own lists in place, then test each pack and collect those that pass into RowPlans. A
 * row's place in the plan decides where it stands, so the order of the push_back calls is the
 * order on screen. The later functions stand apart from the pages and settle progress, promotions,
 * texts, tile states and announcements.
 */
#include "shop/ShopRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTPromotionModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/KTConstants.h"
#include "platform/Unicode.h"
#include "play/KTProgressModel.h"
#include "play/KTPuzzleStatesModel.h"

namespace shop {

namespace {

using KTDataModel::KTSubCategoryModel;

// The premium pack counts a record of one of its last released pictures under the picture's
// source pack; today's picture is not among them.
constexpr int kPremiumLookBack = 14;
constexpr std::string_view kRecommendedHeader = "Recommended";

// Calling an empty std::function throws, so the optional tests of ShopFacts are asked through
// here.
bool Ask(const std::function<bool(const KTSubCategoryModel&)>& test, const KTSubCategoryModel& pack) {
    return test && test(pack);
}

bool Live(const KTSubCategoryModel& pack) {
    return pack.PublishStatus() == KTConstants::SUBCATEGORY_LIVE;
}

// The sort is stable: packs with equal sort order keep their places, so rebuilding a page does not
// shuffle them.
template <class List>
void SortBySortOrder(List& packs) {
    std::stable_sort(packs.begin(), packs.end(),
                     [](const Pack& a, const Pack& b) { return a->SortOrder() < b->SortOrder(); });
}

// A record belongs to a pack when its id is the pack's folder name, "_" and a picture number.
bool Belongs(std::string_view puzzleId, std::string_view folder) {
    // The length test comes first so that the index after the folder name is in range. The
    // underscore keeps similar names apart: for folder "Cats", "Cats_7" belongs but "Cats2_7" does
    // not.
    return puzzleId.size() > folder.size() && puzzleId.starts_with(folder) && puzzleId[folder.size()] == '_';
}

// Reads the part between the first underscore and the next one, or the end: "Cats_12_3" and
// "Cats_12" both give 12.
std::optional<int> PictureNumber(std::string_view puzzleId) {
    const std::size_t first = puzzleId.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = puzzleId.substr(first + 1);
    rest = rest.substr(0, rest.find('_'));
    int number = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // from_chars stops at the first character that is no digit without reporting an error, so the
    // end is compared too: "12b" is refused. An empty part or a number too large for int comes
    // back as an error.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return number;
}

// Returns the row even when it holds no pack; the caller decides whether an empty one is kept.
// FrontPage keeps it, FilteredPage drops it.
RowPlan FreeRow(KTDataModel::KTMetaDataModel& catalogue, const ShopFacts& facts, bool inProgressTab) {
    RowPlan row{RowKind::Free, "FREE PUZZLE PACKS", KTConstants::FREE_ELEMENT, {}, false};
    if (Packs* free = catalogue.GetFreeSubcategories()) {
        SortBySortOrder(*free);
        for (const Pack& pack : *free)
            if (pack && FreeRowTakes(*pack, facts, inProgressTab)) row.packs.push_back(pack);
    }
    return row;
}

// Without a tab this builds the front page's rows, with one the filtered page's. Categories keep
// the catalogue's order; only the packs inside each are sorted.
void CategoryRows(KTDataModel::KTMetaDataModel& catalogue, const ShopFacts& facts, std::optional<ShopTab> tab,
                  PagePlan& page) {
    for (KTDataModel::KTCategoryModel& category : catalogue._categoryArray) {
        if (!category.DisplayCategory()) continue;
        Packs& packs = category.GetSubcategoryModels();
        SortBySortOrder(packs);
        RowPlan row{RowKind::Category, category.Name(), KTConstants::CATEGORY_ELEMENT, {}, tab.has_value()};
        bool anyUnarchived = false;
        for (const Pack& pack : packs) {
            if (!pack) continue;
            if (tab) {
                if (QualifiesForTab(*pack, facts, *tab)) row.packs.push_back(pack);
            } else if (!pack->IsLocal() && Live(*pack)) {
                // The front page shows archived packs too, but not a row of archived packs only.
                row.packs.push_back(pack);
                // One unarchived pack is enough to keep the row: with one archived and one
                // unarchived live pack both are shown, with two archived ones the row is dropped
                // below.
                anyUnarchived = anyUnarchived || !Ask(facts.archived, *pack);
            }
        }
        // A skipped category takes no slot, so the rows below close up without a gap. On a tab
        // QualifiesForTab has already judged the archive state pack by pack, so only emptiness
        // counts there.
        if (row.packs.empty() || (!tab && !anyUnarchived)) continue;
        page.rows.push_back(std::move(row));
    }
}

}  // namespace

// The offset is zero or negative, so subtracting it adds height: three rows under a notice need 3
// * 600 + 70 = 1870.
float PagePlan::ContentHeight() const {
    return kRowPitch * static_cast<float>(rows.size()) - offset;
}

// Positions fall as slots rise: with an offset of -70, slot 0 stands at -70 and slot 2 at -1270.
float PagePlan::RowY(std::size_t slot) const {
    return offset - kRowPitch * static_cast<float>(slot);
}

// The daily test goes first, then the premium one, and a pack is judged by the first kind it
// matches.
bool FreeRowTakes(const KTSubCategoryModel& pack, const ShopFacts& facts, bool inProgressTab) {
    bool shown = false;
    if (pack.IsDailyfreeImage()) {
        // Until the server time is known, year and month are not to be relied on, so no daily pack
        // is shown.
        shown =
            Live(pack) && facts.serverTimeKnown && pack.Year() == facts.year && pack.Month() == facts.month;
    } else if (pack.IsPremiumPack()) {
        shown = Live(pack) && facts.premiumAvailable;
    } else {
        // A free pack that is no longer live stays visible to a player who has it in the pack
        // list.
        shown = Live(pack) || (facts.hasPlayer && Ask(facts.inPackList, pack));
    }
    if (inProgressTab) shown = shown && Ask(facts.inProgress, pack);
    return shown;
}

bool QualifiesForTab(const KTSubCategoryModel& pack, const ShopFacts& facts, ShopTab tab) {
    if (pack.IsLocal() || !Live(pack) || !facts.hasPlayer || !Ask(facts.inPackList, pack)) return false;
    // IN PROGRESS asks for the pack on the device as well as a started puzzle; progress alone is
    // not enough.
    if (tab == ShopTab::InProgress && !(Ask(facts.onDevice, pack) && Ask(facts.inProgress, pack)))
        return false;
    // The archive state must match the tab: an archived pack passes on ARCHIVE and fails on the
    // others, an unarchived one the other way round.
    return Ask(facts.archived, pack) == (tab == ShopTab::Archive);
}

// The carousel and rate-us rows carry no packs but still take a slot each, so the rows after them
// are placed correctly. Free and LATEST are added even when no pack passes their test.
PagePlan FrontPage(KTDataModel::KTMetaDataModel& catalogue, const ShopFacts& facts) {
    PagePlan page;
    page.rows.push_back({RowKind::Carousel, "", "", {}, false});
    page.rows.push_back(FreeRow(catalogue, facts, false));
    if (!facts.recommended.empty()) {
        RowPlan row{RowKind::Recommended,
                    facts.recommendedTitle,
                    KTConstants::RECOMMENDED_FOR_YOU_ELEMENT,
                    {},
                    false};
        for (const Pack& pack : facts.recommended)
            if (pack && Live(*pack)) row.packs.push_back(pack);
        page.rows.push_back(std::move(row));
    }
    if (facts.showPopular) {
        RowPlan row{RowKind::Popular, "POPULAR", KTConstants::POPULAR_ELEMENT, {}, false};
        // The flat list is read as it stands, so this row and LATEST follow whatever order
        // SortByPopularity or another sort left. A pack that is both popular and new appears in
        // both rows.
        for (const Pack& pack : catalogue._subCategoryModelList)
            if (pack && pack->IsPopular() && Live(*pack)) row.packs.push_back(pack);
        page.rows.push_back(std::move(row));
    }
    RowPlan latest{RowKind::Latest, "LATEST", KTConstants::NEW_ELEMENT, {}, false};
    for (const Pack& pack : catalogue._subCategoryModelList)
        if (pack && pack->IsNew() && Live(*pack)) latest.packs.push_back(pack);
    page.rows.push_back(std::move(latest));
    page.rows.push_back({RowKind::RateUs, "", "", {}, false});
    CategoryRows(catalogue, facts, std::nullopt, page);
    return page;
}

PagePlan FilteredPage(KTDataModel::KTMetaDataModel& catalogue, const ShopFacts& facts, ShopTab tab) {
    PagePlan page;
    const bool owned = tab == ShopTab::Owned || tab == ShopTab::Archive;
    // With archived packs present, MY PACKS and ARCHIVE both move their rows down by 70, but the
    // notice flag is set for MY PACKS alone.
    const bool noticeApplies = facts.hasPlayer && facts.packListSize > 0 && owned && facts.archiveCount > 0;
    page.offset = noticeApplies ? kNoticeOffset : 0;
    page.notice = noticeApplies && tab == ShopTab::Owned;
    // ARCHIVE has no free row. On the other tabs an empty one is left out, so the first category
    // moves up to slot 0.
    if (tab != ShopTab::Archive) {
        RowPlan free = FreeRow(catalogue, facts, tab == ShopTab::InProgress);
        if (!free.packs.empty()) page.rows.push_back(std::move(free));
    }
    CategoryRows(catalogue, facts, tab, page);
    return page;
}

void SortByPopularity(KTDataModel::KTMetaDataModel& catalogue) {
    std::stable_sort(
        catalogue._subCategoryModelList.begin(), catalogue._subCategoryModelList.end(),
        [](const Pack& a, const Pack& b) { return a->SortOrderPopular() < b->SortOrderPopular(); });
}

// Looks first for a record under the pack's own folder, which settles it for an ordinary pack.
// Only the premium pack goes on to its released pictures.
bool IsPackInProgress(const KTSubCategoryModel& pack, const play::KTPuzzleStatesModel* states,
                      const KTDataModel::KTMetaDataModel& catalogue, int premiumImageIndex) {
    if (!states) return false;
    for (const auto& record : states->puzzles)
        if (record && Belongs(record->puzzleId, pack.SubCatName())) return true;
    if (!pack.IsPremiumPack()) return false;
    const auto& pictures = pack.GetImageModels();
    // The window ends before today's index and is clipped to the list: index 20 of 30 pictures
    // checks 6 to 19, index 5 checks 0 to 4, and index 0 checks none.
    const int last = std::min(premiumImageIndex, static_cast<int>(pictures.size()));
    for (int i = std::max(premiumImageIndex - kPremiumLookBack, 0); i < last; ++i) {
        const KTDataModel::KTImageModel& picture = pictures[static_cast<std::size_t>(i)];
        Pack source = catalogue.GetSubcategoryWithId(picture.PremiumCatID());
        if (!source) continue;
        for (const auto& record : states->puzzles) {
            if (!record || !Belongs(record->puzzleId, source->SubCatName())) continue;
            // An id without a readable number gives an empty optional, which equals no picture id.
            if (PictureNumber(record->puzzleId) == picture.OriginalImageId()) return true;
        }
    }
    return false;
}

// The results point into the catalogue's promotion list, so they hold only while that list is
// neither resized nor reordered. The sort therefore runs before the first pointer is taken.
std::vector<ShownPromotion> ShownPromotions(KTDataModel::KTMetaDataModel& catalogue) {
    auto& promotions = catalogue._promotionsList;
    std::stable_sort(promotions.begin(), promotions.end(),
                     [](const auto& a, const auto& b) { return a.SortOrder() < b.SortOrder(); });
    std::vector<ShownPromotion> shown;
    for (const KTDataModel::KTPromotionModel& promotion : promotions) {
        // A pack group's promotion is checked against the bundle items and carries a null pack,
        // which is how the caller tells the two kinds apart.
        if (promotion.IsBundleItem()) {
            if (catalogue.GetBundleItemWithId(promotion.PromotionPackId()))
                shown.push_back({&promotion, nullptr});
        } else if (Pack pack = catalogue.GetSubcategoryWithId(promotion.PromotionPackId())) {
            shown.push_back({&promotion, std::move(pack)});
        }
    }
    return shown;
}

std::string NoResultsText(std::string_view query) {
    // Counted in letters, not bytes: a cut inside an accented letter would show a broken one.
    const std::u32string letters = platform::text::DecodeUtf8(query);
    std::string shown = platform::text::EncodeUtf8(letters);
    if (letters.size() >= kQueryShown)
        shown = platform::text::EncodeUtf8(std::u32string_view(letters).substr(0, kQueryShown)) + "...";
    return "No results found for \" " + shown + " \". Please try some other keyword.";
}

// The version goes in first, because its "v" is found only together with the space the caption
// puts before it. Each replacement shortens the title by one character, so the loop ends.
std::string WhatsNewTitle(std::string_view caption, std::string_view version) {
    std::string title(caption);
    if (auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, version);
    for (auto at = title.find(" v"); at != std::string::npos; at = title.find(" v", at))
        title.replace(at, 2, " ");
    return title;
}

// The first matching kind decides. Local, daily and premium packs count as owned whatever the
// player's list says, and get no tag.
TileState TileStateFor(const KTSubCategoryModel& pack, bool hasPlayer, bool inPackList, bool onDevice) {
    TileState state;
    if (pack.IsLocal() || pack.IsDailyfreeImage()) {
        state.isOwned = true;
        return state;
    }
    if (pack.IsPremiumPack()) {
        state.isOwned = true;
        state.registersPremium = true;
        return state;
    }
    // Without a player the list answer is ignored: the tile is labelled free and has no tag. With
    // one, an owned pack missing from the device gets Download and hides its new mark.
    const bool owned = hasPlayer && inPackList;
    state.freeLabel = !owned;
    if (!hasPlayer) return state;
    state.isOwned = owned;
    state.hideNew = owned;
    state.tag = onDevice ? TileTag::Delete : TileTag::Download;
    return state;
}

// An owned ordinary pack that is not downloaded goes to the pack page; daily and premium packs
// need neither condition.
bool TileOpensCollection(const KTSubCategoryModel& pack, bool isOwned, bool onDevice) {
    return (isOwned && onDevice) || pack.IsDailyfreeImage() || pack.IsPremiumPack();
}

// Returns 0 for an empty list too, so the caller must rule that out before using the index. With
// both collected the answer is 1, whichever popup it is.
std::size_t ChooseAnnouncement(const std::vector<Announcement>& offers,
                               const std::function<bool(std::string_view)>& collected, bool firstPopupShown) {
    if (offers.size() < 2) return 0;
    const bool firstCollected = collected(offers[0].packId);
    if (!firstPopupShown) return firstCollected ? 1 : 0;
    if (!collected(offers[1].packId)) return 1;
    return firstCollected ? 1 : 0;
}

std::optional<std::size_t> AnnouncementToShow(const std::vector<Announcement>& offers,
                                              const std::function<bool(std::string_view)>& collected,
                                              const std::function<bool(std::string_view)>& inCatalogue,
                                              const std::function<bool(std::string_view)>& shownThisRun,
                                              bool firstPopupShown) {
    if (offers.empty()) return std::nullopt;
    const std::size_t preferred = ChooseAnnouncement(offers, collected, firstPopupShown);
    // Starts at the preferred offer and wraps round: with two offers and 1 preferred, it tries 1,
    // then 0. Nothing is recorded here, so the caller has to remember what was shown for
    // shownThisRun to work.
    for (std::size_t step = 0; step < offers.size(); ++step) {
        const std::size_t i = (preferred + step) % offers.size();
        const std::string& id = offers[i].packId;
        if (!collected(id) && inCatalogue(id) && !shownThisRun(id)) return i;
    }
    return std::nullopt;
}

// An aspect of 1.3 leaves the factor practically unchanged; wider screens scale it up in
// proportion.
float AdjustGridX(float factor, float aspect) {
    const float product = factor * aspect;
    return static_cast<float>(static_cast<double>(product) / 1.3);
}

// Gives ten times the fractional part of the aspect: 1.5 becomes 15 and then 5, while 0.75 stays
// 7.5.
float StoreGridFraction(float aspect) {
    return std::fmod(aspect * 10.0f, 10.0f);
}

}  // namespace shop
