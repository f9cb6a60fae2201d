// From the hand-entered tables to the published document, against the built-in service: the link
// fillers make the three link tables, the tag uploaders fill the tags, the publisher writes the
// document, and the document is read back as the game reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "catalogue/KTMetaDataModel.h"
#include "devtools/HandEnteredCatalogue.h"
#include "devtools/ToolBench.h"
#include "platform/DataDir.h"

namespace {

using devtools_testing::HandEnteredTables;
using devtools_testing::ImageSheet;
using devtools_testing::kBigPackPictures;
using devtools_testing::kFirstPremiumPicture;
using devtools_testing::kFirstSmallPicture;
using devtools_testing::kOrdinaryPictures;
using devtools_testing::kPremiumPictures;
using devtools_testing::LinkEverything;
using devtools_testing::PackSheet;
using devtools_testing::Pointer;
using devtools_testing::ToolBench;
using devtools_testing::WriteSheet;
using platform::Json;
using ::testing::ElementsAre;

// Keeps the order of the list, so an ElementsAre on the result checks the sequence as well as the
// values.
std::vector<std::string> Names(const Json& list, const char* key) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(platform::json::Text(entry, key));
    return names;
}

// The reference points into the document passed in, so that document must outlive it. An unknown
// id throws, which GoogleTest reports as a failure of the running test, rather than handing back
// an empty pack that later checks would misread.
const Json& PackIn(const Json& document, const std::string& packId) {
    for (const auto& category : document["Categories"])
        for (const auto& pack : category["subcategories"])
            if (pack["objectId"] == packId) return pack;
    throw std::runtime_error("no pack " + packId);
}

// An entry without tags gives a null value, so a comparison with Json() tells "no tags" apart from
// an empty list.
Json TagsOf(const Json& entry) {
    return entry.contains("tags") ? entry["tags"] : Json();
}

TEST(CatalogueTools, HandEnteredTablesAreLinkedTaggedAndPublishedWhole) {
    ToolBench bench(HandEnteredTables());
    LinkEverything(bench);
    // A fatal assertion inside a helper returns from the helper only; without this check the test
    // would go on with half-linked tables.
    if (HasFatalFailure()) return;
    ASSERT_EQ(bench.Rows("PackItem").size(), static_cast<std::size_t>(kOrdinaryPictures + kPremiumPictures));
    // Both tag sheets must be loaded before the publish step, since the document read below is
    // expected to carry their tags already.
    ASSERT_EQ(
        bench.Run({"tag-pictures", "--all-packs", "--sheet", WriteSheet(bench, "images.json", ImageSheet())}),
        0);
    ASSERT_EQ(bench.Run({"tag-packs", "--sheet", WriteSheet(bench, "packs.json", PackSheet())}), 0);
    ASSERT_EQ(bench.Run({"publish", "--app", "AppTessora"}), 0);

    const Json document = bench.Published();
    // The text file holds the same document as the compressed one.
    EXPECT_EQ(*platform::json::Parse(*bench.Data().ReadText("metaServer.txt")), document);
    // The order of the keys counts here: sorted by name, BundleItems would stand before
    // Categories.
    EXPECT_EQ(document.items().begin().key(), "Categories");
    EXPECT_FALSE(document.contains("OfferPacks"));

    // Categories in their order, each known by its category link rather than its Category row.
    const Json& categories = document["Categories"];
    EXPECT_THAT(Names(categories, "name"), ElementsAre("Special", "Cities", "Nature"));
    EXPECT_THAT(Names(categories, "sortOrder"), ElementsAre("0", "1", "2"));
    // A backward search from position 0 can match only at the very start, so npos means the id
    // does not begin with Ct, the prefix of Category rows. Ct further along in an id would still
    // pass.
    for (const auto& category : categories)
        EXPECT_EQ(category["objectId"].get<std::string>().rfind("Ct", 0), std::string::npos);
    EXPECT_THAT(Names(categories[1]["subcategories"], "objectId"), ElementsAre("PkSmallPk1", "PkDraftPk1"));

    // Every picture of the big pack, in order, across the page boundary; a missing year reads 0.
    const Json& big = PackIn(document, "PkBigPack1");
    // Asserted rather than expected, because the loop below indexes up to kBigPackPictures - 1 and
    // must not run past a short list.
    ASSERT_EQ(big["imagesData"].size(), static_cast<std::size_t>(kBigPackPictures));
    // Picture numbers start at 1 and are published as text: entry 0 must hold "1", entry 1 must
    // hold "2".
    for (int n = 0; n < kBigPackPictures; ++n)
        ASSERT_EQ(big["imagesData"][n]["imageId"], std::to_string(n + 1));
    EXPECT_EQ(big["year"], "0");
    EXPECT_EQ(big["isNew"], "true");
    EXPECT_EQ(big["imagesData"][0]["availableDate"], "12/31/9999 23:59:59");
    EXPECT_EQ(TagsOf(big), Json({"foret", "big"}));  // the pack's first list, trimmed, plain, small
    // Looks at the far end of the pack, so a tag upload that stopped after the first page of
    // pictures would show.
    EXPECT_EQ(TagsOf(big["imagesData"][kBigPackPictures - 1]), Json({"last"}));

    const Json& small = PackIn(document, "PkSmallPk1");
    EXPECT_EQ(TagsOf(small), Json({"existing"}));
    // The title keeps its capitals and its accent, while the tags checked next are in small
    // letters and plain: CAFÉ beside cafe.
    EXPECT_EQ(small["imagesData"][0]["title"], "CAFÉ AU LAIT");
    EXPECT_EQ(TagsOf(small["imagesData"][0]), Json({"cafe", "au lait"}));
    EXPECT_EQ(TagsOf(small["imagesData"][1]), Json({"kept"}));
    EXPECT_EQ(TagsOf(small["imagesData"][2]), Json());
    EXPECT_EQ(TagsOf(PackIn(document, "PkDraftPk1")), Json());

    // Premium pictures show their source's texts under their own numbers and dates.
    const Json& premium = PackIn(document, "PkPremium1")["imagesData"];
    ASSERT_EQ(premium.size(), 2u);
    EXPECT_EQ(premium[0]["imageId"], "1");
    EXPECT_EQ(premium[0]["title"], "THREE");
    EXPECT_EQ(premium[0]["premiumSubCatId"], "PkSmallPk1");
    // The two numbers differ on purpose: picture 1 of the premium pack is picture 3 of PkSmallPk1.
    // Had the source's number been copied into imageId, the check on "1" above would fail.
    EXPECT_EQ(premium[0]["originalImageId"], "3");
    EXPECT_EQ(premium[0]["availableDate"], "01/02/2030 00:00:00");
    EXPECT_EQ(premium[1]["title"], "CAFÉ AU LAIT");
    EXPECT_EQ(premium[1]["availableDate"], "12/31/9999 23:59:59");

    // Only this edition's promotions and groups, the groups by their order.
    EXPECT_THAT(Names(document["Promotions"], "objectId"), ElementsAre("PrOurs0001"));
    EXPECT_THAT(Names(document["BundleItems"], "objectId"), ElementsAre("BdFirst001", "BdLater001"));

    // And the game reads it.
    KTDataModel::KTMetaDataModel catalogue(document, true);
    // Must be fatal, since the next check dereferences the same lookup.
    ASSERT_NE(catalogue.GetSubcategoryWithId("PkBigPack1"), nullptr);
    EXPECT_EQ(catalogue.GetSubcategoryWithId("PkBigPack1")->GetImageModels().size(),
              static_cast<std::size_t>(kBigPackPictures));
}

TEST(CatalogueTools, ASecondRunOfALinkFillerAddsASecondSet) {
    ToolBench bench(HandEnteredTables());
    ASSERT_EQ(bench.Run({"link-categories"}), 0);
    ASSERT_EQ(bench.Run({"link-categories"}), 0);
    auto links = bench.Rows("Application_Category");
    // Three categories linked twice make 3 x 2 = 6 rows: the filler appends without looking for
    // links that are already there, so running it again is not harmless.
    ASSERT_EQ(links.size(), 6u);
    // Every link goes to the first edition.
    for (const auto& link : links) EXPECT_EQ(link.GetObject("appObjectId")->ObjectId(), "AppTessora");
}

// A table of damage that must stop a tool, with nothing half done where that can be helped.
struct BrokenTable {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    // The command expected to fail; it also decides which earlier fillers have to run first.
    const char* tool;
    // Edits the test's own copy of the tables, before the bench is built from them.
    std::function<void(Json&)> damage;
};

// Holds no state of its own: each case builds fresh tables and a fresh bench, so one case's damage
// cannot reach another.
class LinkFillerStops : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(LinkFillerStops, OnARowWithoutWhatItNeeds) {
    Json tables = HandEnteredTables();
    GetParam().damage(tables);
    ToolBench bench(tables);
    // Each filler builds on the links of the one before it. These earlier runs must succeed, or
    // the failure expected at the end could come from the wrong tool.
    if (std::string(GetParam().tool) != "link-categories") {
        ASSERT_EQ(bench.Run({"link-categories"}), 0);
    }
    // Matches both link-pictures and link-premium-pictures, which need the pack links too. For
    // link-packs only the categories are linked beforehand.
    if (std::string(GetParam().tool).find("pictures") != std::string::npos) {
        ASSERT_EQ(bench.Run({"link-packs"}), 0);
    }
    // Checks the exit code alone; what is left in the table after a failure is the subject of the
    // two tests further down.
    EXPECT_EQ(bench.Run({GetParam().tool}), 1);
}

// Damage for a later filler has to go unnoticed by the earlier ones: a picture without its number
// must still let link-categories and link-packs return 0. Rows are picked by index, so reordering
// the hand-entered tables changes which row is broken. A case is listed as, for example,
// Rows/LinkFillerStops.OnARowWithoutWhatItNeeds/PackWithoutIsNew.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkFillerStops,
    ::testing::Values(
        BrokenTable{"CategoryWithoutOrder", "link-categories",
                    [](Json& t) { t["Category"][1].erase("sortOrder"); }},
        BrokenTable{"PackWithoutIsNew", "link-packs", [](Json& t) { t["SubCategory"][2].erase("isNew"); }},
        BrokenTable{"PackWithoutCategory", "link-packs",
                    [](Json& t) { t["SubCategory"][0].erase("CategoryType"); }},
        BrokenTable{"PackOfAnUnlinkedCategory", "link-packs",
                    [](Json& t) { t["SubCategory"][3]["CategoryType"] = Pointer("Category", "CtNowhere1"); }},
        BrokenTable{"PictureWithoutNumber", "link-pictures",
                    [](Json& t) { t["Images"][5].erase("imageId"); }},
        BrokenTable{"PremiumPictureWithoutSourcePack", "link-premium-pictures",
                    [](Json& t) { t["Images"][kFirstPremiumPicture].erase("premiumSubCatId"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueTools, APictureLinkFillerStopsBeforeSavingWhenAPictureIsBroken) {
    Json tables = HandEnteredTables();
    // The broken picture is not the first, so at least one good row stands before it. An empty
    // PackItem at the end therefore shows that nothing is saved until the rows have been gone
    // through.
    tables["Images"][kFirstSmallPicture + 1].erase("SubCategory");
    ToolBench bench(tables);
    ASSERT_EQ(bench.Run({"link-categories"}), 0);
    ASSERT_EQ(bench.Run({"link-packs"}), 0);
    EXPECT_EQ(bench.Run({"link-pictures"}), 1);
    EXPECT_TRUE(bench.Rows("PackItem").empty());
}

TEST(CatalogueTools, APremiumPictureWithoutItsSourceIsTheOnlyOneLeftUnlinked) {
    Json tables = HandEnteredTables();
    // Points the first premium picture at a source number that cannot be found, while the other
    // premium picture stays whole.
    tables["Images"][kFirstPremiumPicture]["originalImageId"] = 99;
    ToolBench bench(tables);
    ASSERT_EQ(bench.Run({"link-categories"}), 0);
    ASSERT_EQ(bench.Run({"link-packs"}), 0);
    // Unlike link-pictures, this filler reports failure yet still saves what it could link. As
    // link-pictures is not run here, PackItem holds premium links only: two pictures less the
    // broken one leaves 1.
    EXPECT_EQ(bench.Run({"link-premium-pictures"}), 1);
    auto links = bench.Rows("PackItem");
    ASSERT_EQ(links.size(), 1u);
    // Shows which of the two went through, not just that one did.
    EXPECT_EQ(links[0].GetObject("imageObjectId")->ObjectId(), "ImSmall001");
}

}  // namespace
