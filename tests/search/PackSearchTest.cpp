/*
 * Runs searches over small made-up catalogues and compares the scored pack ids, in order, with
 * totals worked out by hand. All tests but the last share a fixture that joins a SearchWorld, a
 * shop view that records what it is told, and a controller that reports the text and the number
 * found. The last test draws random catalogues instead and holds the search's index scan against
 * scoring pack by pack.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/Unicode.h"
#include "platform/Utf16.h"
#include "search/KTSearchController.h"
#include "search/PackScore.h"
#include "search/SearchWorld.h"
#include "search/UtilitySearchWords.h"

namespace {

using search_testing::IdsOf;
using search_testing::PairsOf;
using search_testing::SearchWorld;
using search_testing::TestPack;
using Pairs = std::vector<std::pair<std::string, int>>;

// The shop as the search sees it: which tab shows, and what the results row was told.
class FakeShop : public SearchResultsView {
  public:
    bool owned = false;
    std::vector<std::string> calls;
    KTDataModel::KTSubCategoryList shown;

    bool IsOwnedPressed() const override { return owned; }
    void ClearSearchCategory(bool animated) override {
        calls.push_back(animated ? "clear animated" : "clear");
    }
    void NoResultsFoundForSearch(const std::string& text) override { calls.push_back("no results: " + text); }
    void CreateSpaceForSearchCategory(const KTDataModel::KTSubCategoryList& packs) override {
        calls.push_back("results");
        shown = packs;
    }
};

// All and Owned call the controller's two scans directly and look at scores and order; tests of
// what the player would see call Search and read the shop's calls and the events. Catalogue,
// player and weights are changed through world between queries.
class PackSearch : public ::testing::Test {
  protected:
    void Use(const std::vector<TestPack>& packs) { world.SetCatalogue(packs); }
    Pairs All(const std::string& text) {
        auto r = controller.SearchAllSubcategories(Utility::GetSearchArray(text));
        // A scan that returns no result shows up as the pair "(none)", 0. That keeps it apart from
        // a scan that ran and found no pack, which gives an empty list.
        return r ? PairsOf(*r) : Pairs{{"(none)", 0}};
    }
    Pairs Owned(const std::string& text) {
        auto r = controller.SearchOwnedSubcategories(Utility::GetSearchArray(text));
        return r ? PairsOf(*r) : Pairs{{"(none)", 0}};
    }

    // world, shop and events come before the controller, since its initialiser takes the first two
    // and its callback appends to the third.
    SearchWorld world;
    FakeShop shop;
    std::vector<std::pair<std::string, int>> events;
    KTSearchController controller{
        world.search, shop, [this](const std::string& text, int found) { events.emplace_back(text, found); }};
};

// Points of single tags with the default weights (20 a pack tag, 4 a picture tag), each on a
// pack of its own. Totals of 10 or less leave the result, so every pack also has the title "cat",
// which adds 300.
TEST_F(PackSearch, TagPointsAreTheWordsShareOfTheTag) {
    // p7 adds up over the pack: 300 for the title, 20 for "CAT", 4 x 3 / 4 = 3 for "Cats", and 4 +
    // 4 for the picture that has "cat" twice, so 331. Fractions do not show in the totals: p3 with
    // 6.67 stands at 306, p5 with 4 x 3 / 9 = 1.33 at 301.
    Use({
        {.id = "p1", .title = "cat", .tags = {"cat"}},
        {.id = "p2", .title = "cat", .tags = {"cats"}},       // 20 x 3 / 4
        {.id = "p3", .title = "cat", .tags = {"catamaran"}},  // 6.67
        {.id = "p4", .title = "cat", .pictures = {{"cats"}}},
        {.id = "p5", .title = "cat", .pictures = {{"catamaran"}}},
        {.id = "p6", .title = "cat", .tags = {"wild cat"}},  // does not begin with the word
        {.id = "p7", .title = "cat", .tags = {"CAT"}, .pictures = {{"Cats"}, {"cat", "cat"}}},
    });
    EXPECT_EQ(
        All("cat"),
        (Pairs{{"p7", 331}, {"p1", 320}, {"p2", 315}, {"p3", 306}, {"p4", 303}, {"p5", 301}, {"p6", 300}}));
}

TEST_F(PackSearch, APluralWordFindsTitlesAndTagsOfTheSingular) {
    Use({
        {.id = "cafe", .title = "Cat Cafe"},
        {.id = "tagged", .title = "Dogs", .tags = {"cat"}},
        {.id = "birds", .title = "Birds", .tags = {"birds"}},
    });
    // The full 300 and 20 points are those of "cat" as a whole word and a whole tag, so the
    // singular is searched for along with what was typed.
    EXPECT_EQ(All("Cats"), (Pairs{{"cafe", 300}, {"tagged", 20}}));
}

TEST_F(PackSearch, EmptyTextClearsTheRowAndTextWithNoWordsFindsNothing) {
    Use({{.id = "p1", .title = "Cat"}});
    // Empty text is the one input here that is not reported as a query: the row is cleared without
    // animation and no event follows. The other three reach the shop as typed, though two of them
    // hold no word at all, and each is reported with 0 found.
    controller.Search("");
    controller.Search(",");
    controller.Search("\xCC\x81");  // a lone combining accent
    controller.Search("zebra");
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"clear", "no results: ,", "no results: \xCC\x81",
                                                    "no results: zebra"}));
    EXPECT_EQ(events, (Pairs{{",", 0}, {"\xCC\x81", 0}, {"zebra", 0}}));
}

TEST_F(PackSearch, FoundPacksGoToTheRowBestFirstWithTheirNumber) {
    Use({
        {.id = "low", .title = "Sunny Beach", .tags = {"sunset"}},
        {.id = "high", .title = "Sunset Beach"},
        {.id = "none", .title = "Rain"},
    });
    // "high" has the word in its title for 300 points and "low" only as a tag for 20, so the order
    // is turned round from the catalogue's.
    controller.Search("Sunset");
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"results"}));
    EXPECT_EQ(IdsOf(shop.shown), (std::vector<std::string>{"high", "low"}));
    EXPECT_EQ(events, (Pairs{{"Sunset", 2}}));
}

TEST_F(PackSearch, TheAllTabLooksAtLivePacksThatAreNeitherDailyNorPremium) {
    Use({
        {.id = "daily", .title = "Cat Day", .daily = true},
        {.id = "premium", .title = "Cat Prime", .premium = true},
        {.id = "draft", .title = "Cat Draft", .status = "Draft"},
        {.id = "lower", .title = "Cat Lower", .status = "live"},  // the status is compared exactly
        {.id = "builtin", .title = "Cat Corner", .local = true},
        {.id = "plain", .title = "Cat Plain"},
    });
    EXPECT_EQ(All("cat"), (Pairs{{"builtin", 300}, {"plain", 300}}));
}

// MY PACKS: the pack list in its order with no status test, then the built-in packs; a built-in
// pack that is in the list is scored in both passes.
TEST_F(PackSearch, TheMyPacksTabLooksAtThePackListAndTheBuiltInPacks) {
    Use({
        {.id = "ocean", .title = "Ocean Cats"},  // "cats" begins a word and runs on: 3 / 10 x 300
        {.id = "stranger", .title = "Cat Tales"},
        {.id = "corner", .title = "Cat Corner", .local = true},
        {.id = "both", .title = "Cat Built", .local = true},
        {.id = "day", .title = "Cat Daily", .local = true, .daily = true},
    });
    // "gone" is in the player's list but not in the catalogue, and adds nothing to the result.
    world.GivePlayer({"both", "ocean", "day", "gone"});
    // "both" gets 300 from the list and 300 as a built-in pack. "day" is built in too but stays at
    // 300: being a daily pack it is scored from the list alone. It stands before "corner", with
    // equal points, because the list is scored first.
    EXPECT_EQ(Owned("cat"), (Pairs{{"both", 600}, {"day", 300}, {"corner", 300}, {"ocean", 90}}));
    // The same packs on the other tab: "day" is out as a daily pack, "stranger" is in without
    // being owned, and "both" is counted once.
    EXPECT_EQ(All("cat"), (Pairs{{"stranger", 300}, {"corner", 300}, {"both", 300}, {"ocean", 90}}));

    // Without a player record only the built-in packs are there to find.
    world.player.reset();
    EXPECT_EQ(Owned("cat"), (Pairs{{"corner", 300}, {"both", 300}}));
}

TEST_F(PackSearch, TheMyPacksTabComparesTagsAsStored) {
    Use({
        {.id = "capital", .title = "Evening", .tags = {"Sunset"}},
        {.id = "small", .title = "Dusk", .tags = {"sunset"}},
    });
    world.GivePlayer({"capital", "small"});
    // This tab lowers the stored tags before comparing, so the capital in "Sunset" makes no
    // difference. On the other tab the typed word is in small letters but the tag is not, and
    // "capital" drops out.
    EXPECT_EQ(All("sunset"), (Pairs{{"capital", 20}, {"small", 20}}));
    EXPECT_EQ(Owned("sunset"), (Pairs{{"small", 20}}));
}

TEST_F(PackSearch, OnlyTheExactIgnoredTagsAreSkipped) {
    Use({
        {.id = "ignored", .title = "One", .tags = {"royalty free", "free photos", "free images"}},
        {.id = "capitals", .title = "Two", .tags = {"Royalty Free"}},  // 20 x 7 / 12 = 11.67
    });
    EXPECT_EQ(All("royalty"), (Pairs{{"capitals", 11}}));
    // If they were scored, "free photos" and "free images" would give 20 x 4 / 11 = 7.27 each, 14
    // together, and "ignored" would be above the limit of 10. "Royalty Free" does not begin with
    // "free", so "capitals" has no points either.
    EXPECT_EQ(All("free"), (Pairs{}));
}

TEST_F(PackSearch, EqualScoresKeepTheOrderInWhichTheyFirstScored) {
    Use({
        {.id = "cat", .title = "Cat"},
        {.id = "dog", .title = "Dog"},
        {.id = "cat2", .title = "Cat Again"},
    });
    // Words are scored one after the other, each over the whole catalogue. "dog" therefore enters
    // the result before any pack titled "Cat", although "cat" is first in the catalogue.
    EXPECT_EQ(All("dog cat"), (Pairs{{"dog", 300}, {"cat", 300}, {"cat2", 300}}));
    EXPECT_EQ(All("cat dog"), (Pairs{{"cat", 300}, {"cat2", 300}, {"dog", 300}}));
}

TEST_F(PackSearch, PictureTagsAloneNeedElevenPoints) {
    Use({
        {.id = "two", .title = "A", .pictures = {{"moon"}, {"moon"}}},
        {.id = "three", .title = "B", .pictures = {{"moon"}, {"moon"}, {"moon"}}},
        {.id = "oneWithThree", .title = "C", .pictures = {{"moon", "moon", "moon"}}},
    });
    // "two" has 8 points and is left out. Three matches give 12 whether they are spread over three
    // pictures or sit in one, as tags are added up without regard to the picture.
    EXPECT_EQ(All("moon"), (Pairs{{"three", 12}, {"oneWithThree", 12}}));
}

TEST_F(PackSearch, TheResultHoldsTheTwentyBestAboveTen) {
    std::vector<TestPack> packs;
    packs.push_back({.id = "ten", .title = "X", .tags = {"abcd"}});    // "ab": 20 x 2 / 4 = 10
    packs.push_back({.id = "eleven", .title = "Y", .tags = {"abc"}});  // 13
    for (int i = 0; i < 25; ++i)
        packs.push_back({.id = "t" + std::to_string(i), .title = "Ab " + std::to_string(i)});
    Use(packs);
    // 26 packs are above ten here, the 25 titled ones and "eleven". The limit of twenty cuts
    // "eleven" for its low score, and t20 to t24 because among equals the earlier ones stay.
    auto result = All("ab");
    ASSERT_EQ(result.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(result[i], (std::pair<std::string, int>{"t" + std::to_string(i), 300}));

    // Only "ten" and "eleven" are left. With plenty of room "ten" is still missing, so exactly 10
    // points is not enough.
    packs.resize(2);
    Use(packs);
    EXPECT_EQ(All("ab"), (Pairs{{"eleven", 13}}));
}

TEST_F(PackSearch, TitlesAndTagsKeepTheirAccents) {
    Use({
        {.id = "accented", .title = "Café de Paris", .tags = {"café"}},
        {.id = "plain", .title = "Street", .tags = {"cafe"}},
    });
    // The typed word loses its accent; the accented title and tag then no longer match it.
    EXPECT_EQ(All("Café"), (Pairs{{"plain", 20}}));
}

TEST_F(PackSearch, ChangedWeightsApplyAtTheNextQuery) {
    Use({{.id = "p", .title = "Cats", .tags = {"cat"}, .pictures = {{"cat"}, {"cat"}}}});
    EXPECT_EQ(All("cat"), (Pairs{{"p", 225 + 20 + 8}}));  // 3 / 4 x 300 in the title
    // Set without rebuilding the catalogue, so weights kept in a prepared index would show here as
    // old totals. The new sum is 3 / 4 x 100 for the title, 40 for the pack tag and 1 for each of
    // the two pictures.
    world.configuration._weightOfKeywordExistInSubcategoryNameAsWord = 100;
    world.configuration._weightOfKeywordExistInSubcategoryTags = 40;
    world.configuration._weightOfKeywordExistInImageTags = 1;
    world.configuration._weightOfKeywordExistInSubcategoryNameAsSubstring = 5000;  // used by nothing
    EXPECT_EQ(All("cat"), (Pairs{{"p", 75 + 40 + 2}}));
}

TEST_F(PackSearch, ARebuiltCatalogueIsSearchedAtOnce) {
    Use({{.id = "old", .title = "Cat"}});
    EXPECT_EQ(All("cat"), (Pairs{{"old", 300}}));
    Use({{.id = "new", .title = "Dog"}, {.id = "new2", .title = "Cat"}});
    EXPECT_EQ(All("cat"), (Pairs{{"new2", 300}}));
    EXPECT_EQ(All("dog"), (Pairs{{"new", 300}}));
    // With no catalogue the scan still returns a result, an empty one; a missing result would read
    // as "(none)".
    world.hasCatalogue = false;
    EXPECT_EQ(All("cat"), (Pairs{}));
}

// The catalogue-wide scans use a prepared index of titles and tags; on random catalogues it must
// give exactly what scoring pack by pack gives, scores and order, for every kind of scan.
TEST(PackIndexScan, GivesThePackByPackScoresInTheSameOrder) {
    // Chosen for the cases in which an index could differ from plain scoring: words that begin
    // other words, the same word in two cases, ignored tags and their capitalised twin, accents,
    // tags with spaces or a hyphen, and an empty tag.
    const std::vector<std::string> vocabulary = {"cat",         "Cat",     "cats",         "catamaran",
                                                 "sea",         "seaside", "Sea Side",     "sun",
                                                 "sunset",      "Sun",     "royalty free", "Royalty Free",
                                                 "free photos", "café",    "cafe",         "wild cat",
                                                 "a",           "ab",      "abc",          "",
                                                 "art-deco",    "Ärger",   "ärger",        "x y z",
                                                 "zebra",       "city",    "citylights"};
    // The seed is fixed so that a failing round comes back on the next run. All draws share this
    // one generator, so adding or moving a draw changes every catalogue and word after it.
    std::mt19937 random(8102);
    // Gives 0 to n - 1, so n must be at least 1; with 0 the upper bound would wrap round to the
    // largest size. That is why an earlier pack's id is drawn below only when p > 0.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto chance = [&](int percent) { return static_cast<int>(pick(100)) < percent; };
    auto someTags = [&](std::size_t most) {
        std::vector<std::string> tags;
        for (std::size_t i = pick(most + 1); i > 0; --i) tags.push_back(vocabulary[pick(vocabulary.size())]);
        return tags;
    };

    for (int round = 0; round < 30; ++round) {
        std::vector<TestPack> packs;
        for (int p = 0; p < 40; ++p) {
            TestPack made;
            // Now and then a pack is listed twice, under another category: two records, one id.
            made.id = chance(10) && p > 0 ? packs[pick(packs.size())].id : "p" + std::to_string(p);
            made.title = vocabulary[pick(vocabulary.size())] + " " + vocabulary[pick(vocabulary.size())];
            made.tags = someTags(4);
            for (std::size_t i = pick(5); i > 0; --i) made.pictures.push_back(someTags(3));
            made.local = chance(20);
            made.daily = chance(5);
            made.premium = chance(5);
            made.status = chance(90) ? "Live" : "Draft";
            made.category = "c" + std::to_string(p % 3);
            // A third of the catalogues hold small letters only, which the index treats apart.
            if (round % 3 == 0) {
                // Titles keep their capitals in these rounds; only pack and picture tags are
                // lowered.
                for (auto& tag : made.tags) tag = platform::text::ToLower(tag);
                for (auto& picture : made.pictures)
                    for (auto& tag : picture) tag = platform::text::ToLower(tag);
            }
            packs.push_back(made);
        }
        SearchWorld world(packs);
        const SearchWeights weights = world.search.Weights();

        for (auto candidates : {PackIndex::Candidates::Shop, PackIndex::Candidates::Recommendable}) {
            for (auto tagCase : {TagCase::Lowered, TagCase::AsStored}) {
                for (bool pictureTags : {true, false}) {
                    std::vector<std::string> words;
                    for (std::size_t i = 1 + pick(3); i > 0; --i) {
                        std::string w = platform::text::ToLower(vocabulary[pick(vocabulary.size())]);
                        // Keeps the first 1 to size + 1 bytes, so "cat" becomes "c", "ca" or,
                        // twice as often, "cat". The cut counts bytes, not letters, and can split
                        // the "ä" of "ärger" in two. An empty vocabulary entry stays empty.
                        words.push_back(w.substr(0, 1 + pick(w.size() + 1)));
                    }
                    ScoreMap expected;
                    for (const auto& word : words) {
                        // The expected scores pass over empty words, so the scan has to ignore
                        // them as well.
                        if (word.empty()) continue;
                        const std::u16string unit = platform::text::ToUtf16(word);
                        // Goes by record, not by id: a pack that is listed twice is scored twice
                        // under the same id, and the index has to do the same. Word outside and
                        // pack inside is also what fixes the order of first scoring.
                        for (const auto& pack : world.catalogue._subCategoryModelList) {
                            bool shop = !pack->IsDailyfreeImage() && !pack->IsPremiumPack() &&
                                        pack->PublishStatus() == "Live";
                            bool admitted =
                                candidates == PackIndex::Candidates::Shop ? shop : shop && !pack->IsLocal();
                            if (!admitted) continue;
                            // A pack without points is not added, not even with 0, since an entry
                            // would take a place in the order.
                            if (auto points = pack_score::Score(*pack, unit, tagCase, pictureTags, weights))
                                expected.Add(pack->SubCatId(), *points);
                        }
                    }
                    const PackIndex::Scan scan{candidates, tagCase, pictureTags};
                    auto got = world.search.ScoreWords(words, scan);
                    ASSERT_TRUE(got);
                    ASSERT_EQ(PairsOf(*got), PairsOf(expected)) << "round " << round;

                    // Summing word lists straight into one map is merging their maps into it.
                    const std::vector<std::string> first(words.begin(), words.begin() + 1);
                    // Empty when there is a single word. There is always at least one, which keeps
                    // begin() + 1 within the list.
                    const std::vector<std::string> rest(words.begin() + 1, words.end());
                    ScoreMap merged;
                    // Each word is scored twice over the three lists, and rest goes before first.
                    // So totals have to add up across calls, and the order has to follow the
                    // calls, not the word list.
                    for (const auto& list : {rest, first, words})
                        if (auto part = world.search.ScoreWords(list, scan))
                            Utility::MergeDictionaries(*part, merged);
                    ScoreMap summed;
                    for (const auto& list : {rest, first, words}) world.search.AddScores(list, scan, summed);
                    ASSERT_EQ(PairsOf(summed), PairsOf(merged)) << "round " << round;
                }
            }
        }
    }
}

}  // namespace
