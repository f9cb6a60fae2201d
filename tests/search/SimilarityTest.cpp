/*
 * Checks the scores that words earn over a catalogue and the packs recommended from them, for one
 * pack or for a player's whole list. A pack gives its folder name's words and its tags as search
 * words. Each word adds up to 300 points for a match in a title, 20 for a pack tag and 4 for a
 * picture tag, and a match that runs on inside a longer word earns a share by length. The scores
 * are summed per pack and ranked, and the source and the player's own packs are left out. Tests
 * that expect recommendations call GivePlayer first, because the selection needs a player record.
 * The last tests score the catalogue that ships with the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BuildInfo.h"
#include "search/KTSearchController.h"
#include "search/SearchWorld.h"
#include "search/UtilityRecommendation.h"
#include "search/UtilitySearchWords.h"

namespace {

using search_testing::IdsOf;
using search_testing::PairsOf;
using search_testing::SearchWorld;
using search_testing::TestPack;
using Ids = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, int>>;

// The id must name a pack of the world's catalogue, as the pointer is dereferenced without a
// check.
Ids Similar(SearchWorld& world, std::string_view id) {
    return IdsOf(Utility::GetSubcategoriesForRecommendation(world.search, *world.Pack(id)));
}

// The folder "Qqq" matches no title, so the tags alone decide. The source would reach 120 on its
// own tags as well, yet it is not in the result.
TEST(Similarity, OneSharedTagIsTwentyPointsAndSixAreEnough) {
    const std::vector<std::string> six = {"amber", "birch", "cedar", "dune", "elm", "fern"};
    SearchWorld world({
        {.id = "src", .title = "Source", .folder = "Qqq", .tags = six},
        {.id = "one", .title = "Pack One", .tags = {"amber"}},
        {.id = "five", .title = "Pack Five", .tags = {"amber", "birch", "cedar", "dune", "elm"}},
        {.id = "six", .title = "Pack Six", .tags = six},
    });
    // An empty pack list still makes a player record. Without one, the pack at 120 would end in a
    // reported failure instead of a result.
    world.GivePlayer({});
    auto scores =
        Utility::SearchAllSubcategories(world.search, Utility::GetSearchArrayForRecommendation("amber"));
    ASSERT_TRUE(scores);
    EXPECT_EQ(PairsOf(*scores), (Pairs{{"src", 20}, {"one", 20}, {"five", 20}, {"six", 20}}));
    EXPECT_EQ(Similar(world, "src"), Ids{"six"});  // 120; five has 100, which is not above 100
}

// Every title here holds "Forest" as a whole word and scores 300, so a pack can be missing only
// because of its flags, its status, the player's list or being the source itself.
TEST(Similarity, NeverThePackItselfNorOnesThePlayerHasNorBuiltInOnes) {
    SearchWorld world({
        {.id = "src", .title = "Forest", .folder = "Forest"},
        {.id = "owned", .title = "Forest Walk"},
        {.id = "builtin", .title = "Forest Path", .local = true},
        {.id = "daily", .title = "Forest Day", .daily = true},
        {.id = "premium", .title = "Forest Gold", .premium = true},
        {.id = "draft", .title = "Forest Draft", .status = "Draft"},
        {.id = "free", .title = "Forest Trail"},
    });
    world.GivePlayer({"owned"});
    EXPECT_EQ(Similar(world, "src"), Ids{"free"});
    world.GivePlayer({"owned", "free"});
    EXPECT_EQ(Similar(world, "src"), Ids{});
    // An empty result is a normal outcome: no event goes with it when the candidates have merely
    // been filtered out.
    EXPECT_TRUE(world.debugEvents.empty());
}

// The query is in lower case. This scorer misses the stored tag "Sunset", while the shop's
// controller finds it with the full 20 points.
TEST(Similarity, TagsAreComparedAsStoredUnlikeTheShopSearch) {
    SearchWorld world({{.id = "capital", .title = "Evening", .tags = {"Sunset"}},
                       {.id = "small", .title = "Dusk", .tags = {"sunset"}}});
    auto scores = Utility::SearchAllSubcategories(world.search, {"sunset"});
    ASSERT_TRUE(scores);
    EXPECT_EQ(PairsOf(*scores), (Pairs{{"small", 20}}));

    // The controller needs a view to be constructed, but the scoring checked here asks nothing of
    // it, so empty overrides are enough.
    struct NoShop : SearchResultsView {
        bool IsOwnedPressed() const override { return false; }
        void ClearSearchCategory(bool) override {}
        void NoResultsFoundForSearch(const std::string&) override {}
        void CreateSpaceForSearchCategory(const KTDataModel::KTSubCategoryList&) override {}
    } shop;
    KTSearchController controller(world.search, shop);
    EXPECT_EQ(PairsOf(*controller.SearchAllSubcategories({"sunset"})),
              (Pairs{{"capital", 20}, {"small", 20}}));
}

// The query becomes the single word "wild animal", eleven characters with its blank. In "Wild
// Animal Park" a blank follows it, which earns the full 300. "Animals in the Wild" holds both
// words but not the phrase, and the tag "Wild Animals" fails on its capitals.
TEST(Similarity, ATagIsOneWordMatchedAtTheStartOfATitleWord) {
    SearchWorld world({
        {.id = "title", .title = "Wild Animal Park"},
        {.id = "tag", .title = "Zoo", .tags = {"wild animals of asia"}},  // 20 x 11 / 20 = 11
        {.id = "reversed", .title = "Animals in the Wild"},
        {.id = "capital", .title = "Safari", .tags = {"Wild Animals"}},
    });
    auto scores = Utility::SearchAllSubcategories(world.search,
                                                  Utility::GetSearchArrayForRecommendation(" Wild Animals "));
    ASSERT_TRUE(scores);
    EXPECT_EQ(PairsOf(*scores), (Pairs{{"title", 300}, {"tag", 11}}));
}

// The pack tag gives 20, the picture tag "moss" gives 4, and "mossy" gives 4 x 4 / 5 = 3.2, cut to
// 3. The second scorer counts the pack tag alone.
TEST(Similarity, PictureTagsCountUnlessTheVariantLeavesThemOut) {
    SearchWorld world({{.id = "p", .title = "Meadow", .tags = {"moss"}, .pictures = {{"moss"}, {"mossy"}}}});
    EXPECT_EQ(PairsOf(*Utility::SearchAllSubcategories(world.search, {"moss"})), (Pairs{{"p", 20 + 4 + 3}}));
    EXPECT_EQ(PairsOf(*Utility::SearchAllSubcategoriesForRecommendedForYou(world.search, {"moss"})),
              (Pairs{{"p", 20}}));
    // No words at all give no map, which callers must test for before they dereference the result.
    EXPECT_FALSE(Utility::SearchAllSubcategories(world.search, {}));
}

// Equal scores keep their entry order: the folder name's words first, then the tags, each in
// catalogue order; at most three are kept.
TEST(Similarity, BestThreeInStableOrder) {
    // The word "lake" enters both, byFolder, byFolder2 and byFolder3 at 300 each. Then "pine"
    // raises both to 600 and adds byTag at 300, so byTag ranks last among the equals although it
    // stands first in the catalogue.
    SearchWorld world({
        {.id = "byTag", .title = "Pine"},
        {.id = "byFolder", .title = "Lake"},
        {.id = "both", .title = "Lake Pine"},
        {.id = "byFolder2", .title = "Lake Shore"},
        {.id = "byFolder3", .title = "Lake View"},
        {.id = "src", .title = "Source", .folder = "Lake", .tags = {"pine"}},
    });
    world.GivePlayer({});
    EXPECT_EQ(Similar(world, "src"), (Ids{"both", "byFolder", "byFolder2"}));
    // The player's packs go before the cut to three, so byFolder3 and byTag move up into the free
    // places.
    world.GivePlayer({"both", "byFolder2"});
    EXPECT_EQ(Similar(world, "src"), (Ids{"byFolder", "byFolder3", "byTag"}));
}

// A failure on the way is reported as the diagnostics event and gives no packs.
TEST(Similarity, FailuresAreReportedAndGiveNothing) {
    SearchWorld world({
        {.id = "src", .title = "Forest", .folder = "Forest"},
        {.id = "match", .title = "Forest Walk"},
        {.id = "blank", .title = "Blank", .folder = " , "},
        {.id = "weak", .title = "Weak", .folder = "Weak", .tags = {"oak"}},
        {.id = "oak", .title = "Leaves", .tags = {"oak"}},
    });
    // No player record: nothing can be tested against the pack list once a pack scores over 100.
    EXPECT_EQ(Similar(world, "src"), Ids{});
    // A fatal check, because the next lines index the first event.
    ASSERT_EQ(world.debugEvents.size(), 1u);
    EXPECT_EQ(world.debugEvents[0].type, "GetSubcategoriesForRecommendation");
    EXPECT_EQ(world.debugEvents[0].parameter, "");
    // Below 100 there is nothing to test, and nothing to report.
    EXPECT_EQ(Similar(world, "weak"), Ids{});
    // The pack "weak" scores over 300 on its own title, and still no second event appears: the
    // source is set aside before the player record is needed.
    EXPECT_EQ(world.debugEvents.size(), 1u);

    // With a player present, the folder name without words is the only cause left for a failure.
    world.GivePlayer({});
    EXPECT_EQ(Similar(world, "blank"), Ids{});  // the folder name has no word
    ASSERT_EQ(world.debugEvents.size(), 2u);
    EXPECT_EQ(world.debugEvents[1].type, "GetSubcategoriesForRecommendation");
    // The message has to quote the folder name as it is stored.
    EXPECT_NE(world.debugEvents[1].message.find(" , "), std::string::npos);
}

// A tag of blanks, or of an accent alone, is one empty word: it is skipped, and the pack's other
// words still find its neighbours.
TEST(Similarity, AnEmptyWordIsSkipped) {
    // The accent in the folder name is dropped when the name is split, whereas the two odd tags
    // each arrive at the scorer as an empty word.
    SearchWorld world({
        {.id = "src", .title = "Source", .folder = "Forest \xCC\x81", .tags = {"  ", "\xCC\x81", "moss"}},
        {.id = "match", .title = "Forest Moss"},
    });
    world.GivePlayer({});
    EXPECT_EQ(Similar(world, "src"), Ids{"match"});
    EXPECT_TRUE(world.debugEvents.empty());
    // An empty word among others adds no points and does not stop the scoring, unlike an empty
    // list, which gives no result.
    EXPECT_EQ(PairsOf(*Utility::SearchAllSubcategories(world.search, {"", "moss"})),
              (Pairs{{"src", 20}, {"match", 300}}));
}

// Pack "a" asks "forest" and "b" asks "river", so forestRiver sums to 600 and leads. forestFloor
// and riverStones tie at 300, and the tie follows the player's list, where "a" comes first, not
// the catalogue. The pack "weak" has only 20 and stays out.
TEST(CollectionCandidates, SumOverThePlayersPacksAndLeaveThemOut) {
    std::vector<TestPack> packs = {
        {.id = "forestRiver", .title = "Forest River"},   {.id = "riverStones", .title = "River Stones"},
        {.id = "forestFloor", .title = "Forest Floor"},   {.id = "a", .title = "Forest", .folder = "Forest"},
        {.id = "b", .title = "River", .folder = "River"}, {.id = "weak", .title = "Weak", .tags = {"forest"}},
    };
    SearchWorld world(packs);
    EXPECT_EQ(IdsOf(Utility::GetSubcategoriesForRecommendedForYou(world.search)), Ids{});  // no player
    world.GivePlayer({});
    EXPECT_EQ(IdsOf(Utility::GetSubcategoriesForRecommendedForYou(world.search)), Ids{});
    // The id "gone" is in no catalogue entry; it is passed over and the packs around it still
    // count.
    world.GivePlayer({"a", "gone", "b"});
    EXPECT_EQ(IdsOf(Utility::GetSubcategoriesForRecommendedForYou(world.search)),
              (Ids{"forestRiver", "forestFloor", "riverStones"}));

    for (int i = 0; i < 60; ++i)
        packs.push_back({.id = "f" + std::to_string(i), .title = "Forest " + std::to_string(i)});
    // The player record stays as it was, and the search sources hand out the catalogue's address
    // at each call, so the new packs are seen at once.
    world.SetCatalogue(packs);
    auto many = IdsOf(Utility::GetSubcategoriesForRecommendedForYou(world.search));
    ASSERT_EQ(many.size(), 50u);
    EXPECT_EQ((Ids{many[0], many[1], many[2], many[3]}), (Ids{"forestRiver", "forestFloor", "f0", "f1"}));
    // forestRiver and forestFloor take two of the fifty places, which leaves 48 for f0 to f47.
    // riverStones also has 300 but entered later, through "river", and falls off the end.
    EXPECT_EQ(many[49], "f47");
}

// Entry order matters because it breaks ties in the ranking. A merge keeps the places of ids
// already there and appends new ones, even with a score of 0.
TEST(ScoreMaps, MergingAddsAndAppendsInTheSourcesOrder) {
    ScoreMap destination;
    destination.Add("a", 5);
    destination.Add("b", 10);
    ScoreMap source;
    source.Add("c", 2);
    source.Add("b", 1);
    source.Add("d", 0);
    Utility::MergeDictionaries(source, destination);
    EXPECT_EQ(PairsOf(destination), (Pairs{{"a", 5}, {"b", 11}, {"c", 2}, {"d", 0}}));
    // An erased id loses both its score and its place: added again, it starts from 3 and stands
    // last.
    destination.Erase("b");
    destination.Add("b", 3);
    EXPECT_EQ(PairsOf(destination), (Pairs{{"a", 5}, {"c", 2}, {"d", 0}, {"b", 3}}));
    // By score the order is 5, 3, 2, 0, and the limit of two leaves "c" out.
    EXPECT_EQ(PairsOf(destination.Ranked(1, 2)), (Pairs{{"a", 5}, {"b", 3}}));
}

// The sample catalogue that ships with the game, scored by hand from its tags.
class SampleCatalogue : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test scores an empty
    // catalogue when the file is missing or cannot be read.
    void SetUp() override {
        std::ifstream file(app::DefaultAssetDir() / "resources" / "metaData.json");
        ASSERT_TRUE(file) << "the built catalogue is missing";
        std::stringstream text;
        text << file.rdbuf();
        auto model = KTDataModel::KTMetaDataModel::FromText(text.str(), false);
        ASSERT_TRUE(model) << model.message();
        world.catalogue = std::move(*model);
    }
    SearchWorld world;
};

// Forest Trails asks "forest" and "trail" from its folder name, then its eight tags, "trees"
// becoming "tre". Little Creatures: 20 + 20 for "forest" twice, 12 + 3 + 3 for "tre", 20 nature,
// 17 outdoor, 20 calm, 20 green = 135. Leaves and Grass: 20 landscape, 20 nature, 17, 20 scenic,
// 20 calm, green 20 + 3 x 4 = 129. Mountain Views: 4 + 4 + 4 from pictures tagged forest and
// trail, 20 + 20 + 17 + 20 + 20 = 109. By the Water: 97, not enough.
TEST_F(SampleCatalogue, SimilarPacksOfForestTrails) {
    world.GivePlayer({});
    EXPECT_EQ(Similar(world, "Pk2ForestT"), (Ids{"PkBCreatur", "Pk5LeafGrs", "Pk1MountVw"}));
    // Only two are left: no other pack scores above 100 to fill the third place.
    world.GivePlayer({"PkBCreatur"});
    EXPECT_EQ(Similar(world, "Pk2ForestT"), (Ids{"Pk5LeafGrs", "Pk1MountVw"}));
    // The player's one pack is the source, so the sum holds that pack's words alone and the same
    // three come out in the same order.
    world.GivePlayer({"Pk2ForestT"});
    EXPECT_EQ(IdsOf(Utility::GetSubcategoriesForRecommendedForYou(world.search)),
              (Ids{"PkBCreatur", "Pk5LeafGrs", "Pk1MountVw"}));
}

// "flowers" is "flower": 6 / 14 x 300 = 128 in "garden flowers", 17 for the pack tag, 7 pictures
// tagged "flower" at 4. The pack is built in, which the shop's search does find.
TEST_F(SampleCatalogue, TheShopFindsABuiltInPack) {
    struct NoShop : SearchResultsView {
        bool IsOwnedPressed() const override { return false; }
        void ClearSearchCategory(bool) override {}
        void NoResultsFoundForSearch(const std::string&) override {}
        void CreateSpaceForSearchCategory(const KTDataModel::KTSubCategoryList&) override {}
    } shop;
    // No player is set in this test; the shop's scoring works without one.
    KTSearchController controller(world.search, shop);
    // The total is 128 + 17 + 7 x 4 = 173.
    EXPECT_EQ(PairsOf(*controller.SearchAllSubcategories(Utility::GetSearchArray("Flowers"))),
              (Pairs{{"Pk7GardnFl", 173}}));
}

}  // namespace
