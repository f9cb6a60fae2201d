// The shop front's rules without a scene: the rows of each page and their places, the packs each
// row takes, the page height, the in-progress test, the carousel's promotions and rotation, the
// texts, the tile's state and the announcement's choice.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTPromotionModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "play/KTProgressModel.h"
#include "play/KTPuzzleStatesModel.h"
#include "shop/CarouselTrack.h"
#include "shop/ShopRules.h"

namespace {

using shop::RowKind;
using shop::ShopTab;

// Checks the shop's rules as plain functions: small structs describe packs and categories, helpers
// turn them into the JSON document the catalogue model reads, and the rules get that catalogue
// with a set of facts about the player. Results are compared as lists of pack ids and row kinds.
// The facts hold callbacks that look into the player's sets, so a test sets up a player by filling
// sets. The carousel, text, tile, announcement and screen shape rules are called directly with
// small values.
struct P {
    std::string id;
    int order = 0;
    std::string status = "Live";
    // Packs are written as positional lists, so the order of the fields matters: {"D", 3, "Live",
    // false, true} is a daily pack because the fifth value is daily. A new field belongs at the
    // end.
    bool local = false, daily = false, premium = false, isNew = false, popular = false;
    // The year and month match those in Player::Facts, so a daily pack is the current one unless a
    // test gives another month.
    int popularOrder = 0, year = 2031, month = 3;
    std::vector<platform::Json> pictures = {};
};

// Flags and numbers go in as text, "true" or "3", except for the pictures, which stay JSON
// objects.
platform::Json Pack(const P& p) {
    platform::Json pictures = platform::Json::array();
    for (const auto& picture : p.pictures) pictures.push_back(picture);
    // A pack given no pictures gets one, so the tests that do not care about pictures still have
    // packs that are not empty.
    if (pictures.empty()) pictures.push_back({{"imageId", "1"}});
    return {{"objectId", p.id},
            {"subCatname", p.id},
            {"subCatDisplayName", p.id},
            {"sortOrder", std::to_string(p.order)},
            {"sortOrderPopular", std::to_string(p.popularOrder)},
            {"publishStatus", p.status},
            {"isLocal", p.local ? "true" : "false"},
            {"isDailyFree", p.daily ? "true" : "false"},
            {"isPremium", p.premium ? "true" : "false"},
            {"isNew", p.isNew ? "true" : "false"},
            {"isPopular", p.popular ? "true" : "false"},
            {"year", std::to_string(p.year)},
            {"month", std::to_string(p.month)},
            {"imagesData", pictures}};
}

struct C {
    std::string name;
    bool display = true;
    std::vector<P> packs;
};

// Categories get the ids C0, C1 and so on by position. The model is built anew for each test, so
// sorting it in one does not touch another.
KTDataModel::KTMetaDataModel Catalogue(const std::vector<C>& categories, platform::Json promotions = {}) {
    platform::Json list = platform::Json::array();
    int n = 0;
    for (const C& c : categories) {
        platform::Json packs = platform::Json::array();
        for (const P& p : c.packs) packs.push_back(Pack(p));
        list.push_back({{"objectId", "C" + std::to_string(n++)},
                        {"name", c.name},
                        {"displayCategory", c.display ? "true" : "false"},
                        {"subcategories", packs}});
    }
    platform::Json document{{"Categories", list}};
    // The default argument is a null value, and then the document has no Promotions key at all.
    if (!promotions.is_null()) document["Promotions"] = promotions;
    return KTDataModel::KTMetaDataModel(document, false);
}

std::vector<std::string> Ids(const shop::Packs& packs) {
    std::vector<std::string> ids;
    for (const auto& p : packs) ids.push_back(p->SubCatId());
    return ids;
}

std::vector<RowKind> Kinds(const shop::PagePlan& page) {
    std::vector<RowKind> kinds;
    for (const auto& row : page.rows) kinds.push_back(row.kind);
    return kinds;
}

// A player with a pack list, an archive list and packs in progress, all by id.
struct Player {
    std::set<std::string> owned, archived, inProgress, onDevice;
    // The callbacks keep a pointer to this player, so it must outlive the facts. They see later
    // changes to the sets, but the two counts are fixed here; after changing a set, ask for new
    // facts.
    shop::ShopFacts Facts() const {
        shop::ShopFacts facts;
        facts.hasPlayer = true;
        facts.packListSize = owned.size();
        facts.archiveCount = archived.size();
        facts.inPackList = [this](const auto& p) { return owned.contains(p.SubCatId()); };
        facts.archived = [this](const auto& p) { return archived.contains(p.SubCatId()); };
        facts.inProgress = [this](const auto& p) { return inProgress.contains(p.SubCatId()); };
        facts.onDevice = [this](const auto& p) { return onDevice.contains(p.SubCatId()); };
        facts.serverTimeKnown = true;
        facts.year = 2031;
        facts.month = 3;
        return facts;
    }
};

TEST(ShopFrontPage, RowSlotsFollowTheRowsThePageHas) {
    // The Free category is marked as not displayed and still fills the free row; Hills supplies
    // the category row.
    auto catalogue = Catalogue({{"Free", false, {{"F1"}}}, {"Hills", true, {{"H1"}}}});
    Player player;
    auto pack = catalogue.GetSubcategoryWithId("H1");
    struct Case {
        bool popular;
        bool recommended;
        std::vector<RowKind> rows;
    } cases[] = {
        {true,
         false,
         {RowKind::Carousel, RowKind::Free, RowKind::Popular, RowKind::Latest, RowKind::RateUs,
          RowKind::Category}},
        {false,
         true,
         {RowKind::Carousel, RowKind::Free, RowKind::Recommended, RowKind::Latest, RowKind::RateUs,
          RowKind::Category}},
    };
    for (const Case& c : cases) {
        shop::ShopFacts facts = player.Facts();
        facts.showPopular = c.popular;
        // Recommended takes the place Popular would have, so both cases have six rows and the same
        // positions.
        if (c.recommended) facts.recommended = {pack};
        shop::PagePlan page = shop::FrontPage(catalogue, facts);
        EXPECT_EQ(Kinds(page), c.rows);
        // Every row, the last too, lies inside the page.
        EXPECT_EQ(page.ContentHeight(), shop::kRowPitch * static_cast<float>(c.rows.size()));
        // Rows go down in steps of 600: the sixth starts at 5 x 600 = 3000 below the top and ends
        // at 3600, the height of the page.
        EXPECT_EQ(page.RowY(5), -3000);
    }
}

TEST(ShopFrontPage, TheFreeRowTakesLivePacksTheDaysPackAndThePremiumOnlyOnceReleased) {
    auto catalogue = Catalogue({{"Free",
                                 false,
                                 {{"A", 2},
                                  {"B", 1},
                                  {"D", 3, "Live", false, true},
                                  {"Old", 4, "Live", false, true, false, false, false, 0, 2031, 2},
                                  {"Hidden", 5, "Draft"},
                                  {"Mine", 6, "Draft"},
                                  {"Prem", 7, "Live", false, false, true}}}});
    Player player;
    // Mine is a draft like Hidden; being in the pack list is the one thing that sets it apart.
    player.owned = {"Mine"};
    shop::ShopFacts facts = player.Facts();
    // Row 1 is the free row, after the carousel. Old is a daily pack of month 2 while the facts
    // say 3, Hidden is an unowned draft and Prem is not released yet, so these three drop out. The
    // rest follow their sort order, B with 1 before A with 2.
    EXPECT_EQ(Ids(shop::FrontPage(catalogue, facts).rows[1].packs),
              (std::vector<std::string>{"B", "A", "D", "Mine"}));
    facts.premiumAvailable = true;
    facts.serverTimeKnown = false;  // no day yet: no daily pack
    EXPECT_EQ(Ids(shop::FrontPage(catalogue, facts).rows[1].packs),
              (std::vector<std::string>{"B", "A", "Mine", "Prem"}));
    // Neighbouring tiles are 430 apart: 720 + 430 = 1150.
    EXPECT_EQ(shop::FreeTileX(1), 720);
    EXPECT_EQ(shop::FreeTileX(2), 1150);
}

TEST(ShopFrontPage, CategoryRowsNeedOneLiveUnarchivedPackAndThenShowTheArchivedToo) {
    // L is live and not archived, but it is local, and that does not earn the category a row.
    auto catalogue = Catalogue({{"OnlyArchived", true, {{"X1"}, {"L", 0, "Live", true}}},
                                {"Mixed", true, {{"M4", 4}, {"M1", 1}, {"M2", 2}, {"M3", 3}}},
                                {"NotShown", false, {{"N1"}}},
                                {"Drafts", true, {{"D1", 0, "Draft"}}}});
    Player player;
    // Leaves M1 as the one live pack of Mixed that is not archived, which is enough to bring the
    // whole row back.
    player.archived = {"X1", "M2", "M3", "M4"};
    shop::PagePlan page = shop::FrontPage(catalogue, player.Facts());
    ASSERT_EQ(page.rows.back().kind, RowKind::Category);
    EXPECT_EQ(page.rows.back().header, "Mixed");
    // Written out of order in the catalogue and expected by sort order, archived or not.
    EXPECT_EQ(Ids(page.rows.back().packs), (std::vector<std::string>{"M1", "M2", "M3", "M4"}));
    const std::vector<RowKind> kinds = Kinds(page);
    // The other three categories leave no row behind, not even an empty one.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), RowKind::Category), 1);
}

TEST(ShopFrontPage, PopularAndLatestFollowTheFlatListAfterThePopularitySort) {
    auto catalogue = Catalogue({{"Hills",
                                 true,
                                 {{"P1", 1, "Live", false, false, false, true, true, 3},
                                  {"P2", 2, "Live", false, false, false, false, true, 1},
                                  {"P3", 3, "Draft", false, false, false, true, true, 2}}}});
    // Reorders the catalogue itself, so it has to run before the page is planned.
    shop::SortByPopularity(catalogue);
    // The temporary player lives until the end of this statement, long enough for the callbacks.
    // Storing these facts for later use would leave them pointing at a player that is gone.
    shop::PagePlan page = shop::FrontPage(catalogue, Player{}.Facts());
    // Popularity order 1 comes before 3, so P2 leads although its plain sort order is higher. P3
    // is popular and new but a draft, so neither row takes it.
    EXPECT_EQ(Ids(page.rows[2].packs), (std::vector<std::string>{"P2", "P1"}));
    // P2 is live but not new, which leaves P1.
    EXPECT_EQ(Ids(page.rows[3].packs), (std::vector<std::string>{"P1"}));
}

TEST(ShopTabsPage, TheNoticeOffsetAndTheFilterOfEachTab) {
    auto catalogue = Catalogue({{"Free", false, {{"F1"}, {"F2"}}},
                                {"Hills", true, {{"H1"}, {"H2"}, {"H3"}}},
                                {"Sea", true, {{"S1"}}}});
    Player player;
    // Each pack stands for one combination: H1 is owned, in progress and on the device, H2 owned
    // and archived, H3 none of these, and S1 owned and in progress without its files.
    player.owned = {"F1", "H1", "H2", "S1"};
    player.archived = {"H2", "F2"};
    player.inProgress = {"F2", "H1", "S1"};
    player.onDevice = {"H1"};

    shop::PagePlan mine = shop::FilteredPage(catalogue, player.Facts(), ShopTab::Owned);
    EXPECT_TRUE(mine.notice);
    // The page starts 70 down to make room for the notice, and the next row is one step of 600
    // below that.
    EXPECT_EQ(mine.RowY(0), -70);
    EXPECT_EQ(mine.RowY(1), -670);
    // The free row applies no pack-list or archive test; the categories do.
    EXPECT_EQ(Ids(mine.rows[0].packs), (std::vector<std::string>{"F1", "F2"}));
    // H2 falls out as archived and H3 as not owned.
    EXPECT_EQ(Ids(mine.rows[1].packs), (std::vector<std::string>{"H1"}));
    EXPECT_TRUE(mine.rows[1].archiveButtons);
    // Three rows, Free, Hills and Sea, plus the offset: 1870. The offset must be counted, or the
    // last row would stick out of the page.
    EXPECT_EQ(mine.ContentHeight(), 3 * 600 + 70);

    shop::PagePlan archive = shop::FilteredPage(catalogue, player.Facts(), ShopTab::Archive);
    EXPECT_FALSE(archive.notice);
    // F2 is archived as well, but this tab has no free row, so it does not appear.
    ASSERT_EQ(Kinds(archive), (std::vector<RowKind>{RowKind::Category}));
    // The offset stays at 70 here even though there is no notice.
    EXPECT_EQ(archive.RowY(0), -70);
    EXPECT_EQ(Ids(archive.rows[0].packs), (std::vector<std::string>{"H2"}));

    // In progress: a free pack counts without its files, a category pack needs them.
    shop::PagePlan progress = shop::FilteredPage(catalogue, player.Facts(), ShopTab::InProgress);
    EXPECT_EQ(progress.offset, 0);
    // Sea gets no row because S1, though in progress, is not on the device. The assertion also
    // guards the two indexed reads below.
    ASSERT_EQ(progress.rows.size(), 2u);
    EXPECT_EQ(Ids(progress.rows[0].packs), (std::vector<std::string>{"F2"}));
    EXPECT_EQ(Ids(progress.rows[1].packs), (std::vector<std::string>{"H1"}));

    // With nothing in progress even the free row goes, unlike on the owned tab.
    player.inProgress.clear();
    EXPECT_TRUE(shop::FilteredPage(catalogue, player.Facts(), ShopTab::InProgress).rows.empty());
    // Facts left at their defaults, with no callbacks set: the free row still shows, while the
    // categories give nothing.
    shop::ShopFacts nobody;
    EXPECT_EQ(Kinds(shop::FilteredPage(catalogue, nobody, ShopTab::Owned)),
              (std::vector<RowKind>{RowKind::Free}));
}

play::KTPuzzleStatesModel States(std::initializer_list<const char*> ids) {
    play::KTPuzzleStatesModel states;
    for (const char* id : ids) states.puzzles.push_back(std::make_shared<play::KTProgressModel>(id));
    return states;
}

TEST(ShopInProgress, RecordsBelongByFolderAndTheCutAndThePremiumLooksBackFourteen) {
    std::vector<platform::Json> premiumPictures;
    // The picture at position i has the source id 100 + i, so a record such as Sea_102 names
    // position 2 directly.
    for (int i = 0; i < 20; ++i)
        premiumPictures.push_back({{"imageId", std::to_string(i + 1)},
                                   {"premiumSubCatId", "Sea"},
                                   {"originalImageId", std::to_string(100 + i)}});
    auto catalogue =
        Catalogue({{"Free",
                    false,
                    {{"Sea"},
                     {"Sea2"},
                     {"Prem", 0, "Live", false, false, true, false, false, 0, 2031, 3, premiumPictures}}}});
    const auto& sea = *catalogue.GetSubcategoryWithId("Sea");
    const auto& premium = *catalogue.GetSubcategoryWithId("Prem");
    // No saved states at all is a valid input and means not in progress.
    EXPECT_FALSE(shop::IsPackInProgress(sea, nullptr, catalogue, 0));
    // Sea is a prefix of Sea2, so comparing the start of the text would claim this record for the
    // wrong pack; the part before the underscore has to match whole.
    auto onlySea2 = States({"Sea2_1"});
    EXPECT_FALSE(shop::IsPackInProgress(sea, &onlySea2, catalogue, 0));
    // Today's premium picture is at 16; pictures 2 to 15 look back, each under its source.
    struct Case {
        const char* record;
        bool counts;
    } cases[] = {
        {"Sea_102", true}, {"Sea_101", false}, {"Sea_115", true}, {"Sea_116", false}, {"Prem_7", true}};
    for (const Case& c : cases) {
        auto states = States({c.record});
        // With today at 16 the fourteen pictures before it start at 16 - 14 = 2. Sea_102 and
        // Sea_115 are the two ends that count; Sea_101 is one too old and Sea_116 is today's own
        // picture. Prem_7 counts because it is filed under the premium pack itself.
        EXPECT_EQ(shop::IsPackInProgress(premium, &states, catalogue, 16), c.counts) << c.record;
    }
}

TEST(ShopCarousel, PromotionsBySortOrderWithoutUnknownPacks) {
    platform::Json promotions =
        platform::Json::array({{{"objectId", "p1"}, {"promotionPackId", "B"}, {"sortOrder", "2"}},
                               {{"objectId", "p2"}, {"promotionPackId", "Gone"}, {"sortOrder", "1"}},
                               {{"objectId", "p3"}, {"promotionPackId", "A"}, {"sortOrder", "0"}}});
    // Gone is not among the packs, so its promotion is skipped; the others come by sort order, A
    // with 0 before B with 2, not in the order of the list.
    auto catalogue = Catalogue({{"Hills", true, {{"A"}, {"B"}}}}, promotions);
    std::vector<std::string> shown;
    for (const auto& s : shop::ShownPromotions(catalogue)) shown.push_back(s.pack->SubCatId());
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
}

TEST(ShopCarousel, FiveBannersWrapForeverAndReportTheBannerInView) {
    shop::CarouselTrack track;
    // Stands in for the banner objects. The track holds no banners itself: it tells which end to
    // move, and its owner must move that banner before reading currentIndex.
    std::vector<char> row = {'A', 'B', 'C', 'D', 'E'};
    track.Reset(5, 1);
    EXPECT_EQ(row[track.currentIndex], 'B');
    auto wrap = [&] {
        switch (track.WrapEnds()) {
            case shop::CarouselTrack::Wrap::LastToFirst:
                // The banner is copied to its new end before the old one is removed, so the row
                // keeps its five letters.
                row.insert(row.begin(), row.back()), row.pop_back();
                break;
            case shop::CarouselTrack::Wrap::FirstToLast:
                row.push_back(row.front()), row.erase(row.begin());
                break;
            case shop::CarouselTrack::Wrap::None:
                break;
        }
    };
    std::string seen;
    std::vector<int> reported;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(track.Next());
        wrap();
        seen += row[track.currentIndex];
        reported.push_back(track.rotationIndex);
    }
    EXPECT_EQ(seen, "CDEAB");
    // rotationIndex is the banner's original number, A being 0, and does not follow its place in
    // the shuffled row: C, D, E, A, B report 2, 3, 4, 0, 1.
    EXPECT_EQ(reported, (std::vector<int>{2, 3, 4, 0, 1}));
    // From B two steps back pass A and reach E, so the row also wraps in this direction.
    ASSERT_TRUE(track.Prev());
    wrap();
    ASSERT_TRUE(track.Prev());
    wrap();
    EXPECT_EQ(row[track.currentIndex], 'E');
    EXPECT_EQ(track.rotationIndex, 4);

    // A drag of exactly 250 either way still springs back; one more unit turns the banner, to the
    // previous one for a positive drag and to the next for a negative one.
    EXPECT_EQ(shop::CarouselTrack::SwipeFor(250), shop::CarouselTrack::Swipe::Back);
    EXPECT_EQ(shop::CarouselTrack::SwipeFor(-250), shop::CarouselTrack::Swipe::Back);
    EXPECT_EQ(shop::CarouselTrack::SwipeFor(251), shop::CarouselTrack::Swipe::Previous);
    EXPECT_EQ(shop::CarouselTrack::SwipeFor(-251), shop::CarouselTrack::Swipe::Next);

    // One banner stands still; none has nothing to move.
    for (int count : {0, 1}) {
        // Asks to start at 1, which neither row has, and the index must come out as 0.
        track.Reset(count, 1);
        EXPECT_FALSE(track.Next());
        EXPECT_FALSE(track.Prev());
        EXPECT_EQ(track.currentIndex, 0);
    }
}

TEST(ShopTexts, TheNoResultsMessageCutsLongQueriesAndWhatsNewDropsTheV) {
    EXPECT_EQ(shop::NoResultsText("mountains"),
              "No results found for \" mountains \". Please try some other keyword.");
    EXPECT_EQ(shop::NoResultsText(std::string(19, 'x')),
              "No results found for \" " + std::string(19, 'x') + " \". Please try some other keyword.");
    // The query has 21 letters, so the first 20 are kept and the dots follow; the one of 19 above
    // stays whole.
    EXPECT_EQ(shop::NoResultsText(std::string(20, 'y') + "z"),
              "No results found for \" " + std::string(20, 'y') + "... \". Please try some other keyword.");
    // Twenty letters of an accented query, not twenty bytes of it.
    std::string accented;
    // Each é takes two bytes, so the twelve of them with the eight letters after make 20 letters
    // in 28 bytes. A cut at 20 bytes would end after the tenth é.
    for (int i = 0; i < 12; ++i) accented += "\xc3\xa9";  // é
    EXPECT_EQ(shop::NoResultsText(accented + "abcdefgh" + "ij"),
              "No results found for \" " + accented + "abcdefgh... \". Please try some other keyword.");
    EXPECT_EQ(shop::WhatsNewTitle("What's New in {0}", "v4.5.0"), "What's New in 4.5.0");
}

TEST(ShopTile, StateAndWhereATapLeads) {
    auto catalogue = Catalogue({{"Free",
                                 false,
                                 {{"N"},
                                  {"D", 0, "Live", false, true},
                                  {"Pr", 0, "Live", false, false, true},
                                  {"L", 0, "Live", true}}}});
    const auto& plain = *catalogue.GetSubcategoryWithId("N");
    struct Case {
        // The facts given to the rule: whether there is a player, whether the pack is in the list
        // and whether its files are on the device.
        bool player, listed, device;
        bool owned;
        shop::TileTag tag;
        bool free;
        bool opensCollection;
    } cases[] = {
        {false, false, false, false, shop::TileTag::None, true, false},
        {true, false, false, false, shop::TileTag::Download, true, false},
        {true, false, true, false, shop::TileTag::Delete, true, false},
        {true, true, false, true, shop::TileTag::Download, false, false},
        {true, true, true, true, shop::TileTag::Delete, false, true},
    };
    for (const Case& c : cases) {
        shop::TileState state = shop::TileStateFor(plain, c.player, c.listed, c.device);
        EXPECT_EQ(state.isOwned, c.owned);
        EXPECT_EQ(state.tag, c.tag);
        EXPECT_EQ(state.freeLabel, c.free);
        EXPECT_EQ(state.hideNew, c.owned);
        // An ordinary pack needs both: with files but not owned, or owned without files, a tap
        // does not open the collection.
        EXPECT_EQ(shop::TileOpensCollection(plain, state.isOwned, c.device), c.opensCollection);
    }
    // The daily and the premium pack count as owned with no player, no list entry and no files,
    // and a tap opens them all the same.
    for (const char* special : {"D", "Pr"}) {
        const auto& pack = *catalogue.GetSubcategoryWithId(special);
        shop::TileState state = shop::TileStateFor(pack, false, false, false);
        EXPECT_TRUE(state.isOwned);
        EXPECT_EQ(state.tag, shop::TileTag::None);
        EXPECT_TRUE(shop::TileOpensCollection(pack, state.isOwned, false));
    }
    // With a player present, the premium tile also asks for the pack to be registered.
    EXPECT_TRUE(
        shop::TileStateFor(*catalogue.GetSubcategoryWithId("Pr"), true, false, false).registersPremium);
    // A local pack has no free label even though it is not in the player's list.
    EXPECT_FALSE(shop::TileStateFor(*catalogue.GetSubcategoryWithId("L"), true, false, false).freeLabel);
}

TEST(ShopAnnouncement, FirstPopupPrefersTheFirstLaterTheSecondEachOnceARun) {
    std::vector<shop::Announcement> two = {{"h", "m", "A"}, {"h", "m", "B"}};
    std::set<std::string> collected, shown, known = {"A", "B"};
    // The three callbacks hold the sets by reference, so assigning a set below changes their
    // answers at once.
    auto isCollected = [&](std::string_view id) { return collected.contains(std::string(id)); };
    auto inCatalogue = [&](std::string_view id) { return known.contains(std::string(id)); };
    auto wasShown = [&](std::string_view id) { return shown.contains(std::string(id)); };
    // The last argument tells the first popup of a run, false, from a later one, true.
    EXPECT_EQ(shop::ChooseAnnouncement(two, isCollected, false), 0u);
    EXPECT_EQ(shop::ChooseAnnouncement(two, isCollected, true), 1u);
    collected = {"A"};
    EXPECT_EQ(shop::ChooseAnnouncement(two, isCollected, false), 1u);
    EXPECT_EQ(shop::ChooseAnnouncement(two, isCollected, true), 1u);
    collected = {"B"};
    // The second would be preferred, but its pack is collected, so the choice falls back to the
    // first.
    EXPECT_EQ(shop::ChooseAnnouncement(two, isCollected, true), 0u);
    collected.clear();
    // With a single announcement a later popup takes that one and does not reach past the end of
    // the list.
    EXPECT_EQ(shop::ChooseAnnouncement({{"h", "m", "A"}}, isCollected, true), 0u);

    // Each shows once a run, only while its pack is known and not collected.
    EXPECT_EQ(shop::AnnouncementToShow(two, isCollected, inCatalogue, wasShown, false), 0u);
    shown = {"A"};
    EXPECT_EQ(shop::AnnouncementToShow(two, isCollected, inCatalogue, wasShown, true), 1u);
    shown = {"A", "B"};
    EXPECT_FALSE(shop::AnnouncementToShow(two, isCollected, inCatalogue, wasShown, true));
    // Emptied so that having been shown cannot be the reason for the result below: A is refused
    // because its pack is unknown, B because it is collected.
    shown.clear();
    known = {"B"};
    collected = {"B"};
    EXPECT_FALSE(shop::AnnouncementToShow(two, isCollected, inCatalogue, wasShown, false));
    EXPECT_EQ(shop::PackNameHolderWidth(10), 340);
}

TEST(ShopAdjusters, SidewaysShiftsByTheScreensShape) {
    // All three results are -570 times width over height: 1.7778 gives -1013.33, 1.3333 gives -760
    // and 1.6 gives -912.
    EXPECT_NEAR(shop::AdjustGridX(-741, 1920.0f / 1080.0f), -1013.33f, 0.01f);
    EXPECT_NEAR(shop::AdjustGridX(-741, 2048.0f / 1536.0f), -760.0f, 0.01f);
    EXPECT_NEAR(shop::AdjustGridX(-741, 2560.0f / 1600.0f), -912.0f, 0.01f);
    EXPECT_NEAR(shop::StoreGridFraction(1920.0f / 1080.0f), 7.7778f, 0.001f);
    EXPECT_NEAR(shop::StoreGridFraction(2048.0f / 1536.0f), 3.3333f, 0.001f);
    EXPECT_NEAR(shop::StoreGridFraction(2560.0f / 1600.0f), 6.0f, 0.001f);
    // The value is ten times the part of the ratio after the point. 2960 / 1440 is 2.0556 and
    // gives 0.5556, so a screen wider than 2 to 1 starts again from near zero, below the 3.3333 of
    // a 4 to 3 screen.
    EXPECT_NEAR(shop::StoreGridFraction(2960.0f / 1440.0f), 0.5556f, 0.001f);
}

}  // namespace
