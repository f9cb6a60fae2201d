// The publisher on a catalogue small enough to read at a glance: what a missing value publishes
// as, and which broken rows stop the run before anything is written.
#include <gtest/gtest.h>

#include <functional>

#include "devtools/ToolBench.h"

namespace {

using devtools_testing::Pointer;
using devtools_testing::ToolBench;
using platform::Json;

// One category, one pack and one picture, joined by link rows. The pack link points at the
// category's link row LkCat00001, not at the category, so the pack belongs to one edition; the
// picture link names the pack itself. The sort values 4, 9, 7 and 5 all differ, so a published
// number tells which link it came from.
Json LinkedTables() {
    Json t = Json::object();
    t["Application"] = Json::array({{{"objectId", "AppTessora"}}, {{"objectId", "AppOtherEd"}}});
    t["Category"] = Json::array({{{"objectId", "CtOne00001"}, {"name", "One"}, {"sortOrder", 0}}});
    // The first link has no displayCategory and the second sets it, so the tests see both the
    // default and a stored value.
    t["Application_Category"] = Json::array({
        {{"objectId", "LkCat00001"},
         {"appObjectId", Pointer("Application", "AppTessora")},
         {"categoryObjectId", Pointer("Category", "CtOne00001")},
         {"sortOrderCategory", 4}},
        {{"objectId", "LkCat00002"},
         {"appObjectId", Pointer("Application", "AppOtherEd")},
         {"categoryObjectId", Pointer("Category", "CtOne00001")},
         {"sortOrderCategory", 9},
         {"displayCategory", true}},
    });
    t["SubCategory"] =
        Json::array({{{"objectId", "PkOne00001"}, {"subCatname", "one"}, {"tags", Json::array()}}});
    t["Subcategory_Application_Category"] = Json::array({
        {{"objectId", "LkPack0001"},
         {"appCategoryObjectId", Pointer("Application_Category", "LkCat00001")},
         {"subcategoryObjectId", Pointer("SubCategory", "PkOne00001")},
         {"sortOrderSubcategory", 7}},
    });
    t["Images"] = Json::array({{{"objectId", "ImOne00001"},
                                {"SubCategory", Pointer("SubCategory", "PkOne00001")},
                                {"imageId", 1},
                                {"title", "One"}}});
    // The link numbers the picture 5 while its own row says imageId 1. The 9 is there to be
    // ignored, as the link names no premium source.
    t["PackItem"] = Json::array({{{"objectId", "LkPic00001"},
                                  {"imageObjectId", Pointer("Images", "ImOne00001")},
                                  {"subcategoryObjectId", Pointer("SubCategory", "PkOne00001")},
                                  {"sortOrderImage", 5},
                                  {"originalImageId", 9}}});
    t["Promotions"] = Json::array();
    t["BundleItems"] = Json::array();
    return t;
}

// Numbers and flags are expected as text: a stored 4 is published as "4" and an absent
// displayCategory as "false".
TEST(Publisher, MissingValuesPublishAsTheirDefaults) {
    ToolBench bench(LinkedTables());
    ASSERT_EQ(bench.Run({"publish", "--app", "AppTessora"}), 0);
    const Json document = bench.Published();
    // Has to be an ASSERT: the lines below index element 0 of a const document, which must exist.
    ASSERT_EQ(document["Categories"].size(), 1u);
    const Json& category = document["Categories"][0];
    // The category goes out under the id of its link, not as CtOne00001.
    EXPECT_EQ(category["objectId"], "LkCat00001");
    EXPECT_EQ(category["sortOrder"], "4");
    EXPECT_EQ(category["displayCategory"], "false");
    const Json& pack = category["subcategories"][0];
    EXPECT_EQ(pack["sortOrder"], "7");
    EXPECT_FALSE(pack.contains("tags"));  // an empty list is left out
    const Json& picture = pack["imagesData"][0];
    EXPECT_EQ(picture["imageId"], "5");
    // Without a premium source the source number is 0, whatever the link holds.
    EXPECT_EQ(picture["originalImageId"], "0");
    // Neither the picture nor its link has a date here, so this is the default text.
    EXPECT_EQ(picture["availableDate"], "12/31/9999 23:59:59");
    EXPECT_EQ(document["Promotions"], Json::array());
    EXPECT_EQ(document["BundleItems"], Json::array());
}

// Both editions share the category row, but no pack link points at LkCat00002, so the second
// edition gets the category with an empty pack list.
TEST(Publisher, EachEditionGetsTheCategoryUnderItsOwnLink) {
    ToolBench bench(LinkedTables());
    ASSERT_EQ(bench.Run({"publish", "--app", "AppOtherEd"}), 0);
    const Json other = bench.Published();
    const Json& category = other["Categories"][0];
    EXPECT_EQ(category["objectId"], "LkCat00002");
    EXPECT_EQ(category["sortOrder"], "9");
    EXPECT_EQ(category["displayCategory"], "true");
    EXPECT_EQ(category["subcategories"], Json::array());

    // An edition that no link names is not an error: the run ends with 0 and replaces the earlier
    // document by one without categories.
    ASSERT_EQ(bench.Run({"publish", "--app", "AppNobody1"}), 0);
    EXPECT_EQ(bench.Published()["Categories"], Json::array());
}

// One way to break the tables. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<void(Json&)> apply;
};

class PublisherStops : public ::testing::TestWithParam<Damage> {};

// The damage is done to a new copy of the tables, and before the bench is built, because its
// constructor writes them to disk. Each bench has its own data folder, so a file found there could
// come from this run alone.
TEST_P(PublisherStops, BeforeWritingAnything) {
    Json tables = LinkedTables();
    GetParam().apply(tables);
    ToolBench bench(tables);
    EXPECT_EQ(bench.Run({"publish", "--app", "AppTessora"}), 1);
    EXPECT_FALSE(bench.Data().FileExists("metaServer.txt"));
    EXPECT_FALSE(bench.Data().FileExists("metaServer.lzma"));
}

// The first three empty a table while the links to its rows stay, leaving pointers that lead
// nowhere. The others keep the rows and spoil a single value.
INSTANTIATE_TEST_SUITE_P(
    BrokenRows, PublisherStops,
    ::testing::Values(
        Damage{"CategoryRowMissing", [](Json& t) { t["Category"] = Json::array(); }},
        Damage{"PackRowMissing", [](Json& t) { t["SubCategory"] = Json::array(); }},
        Damage{"PictureRowMissing", [](Json& t) { t["Images"] = Json::array(); }},
        Damage{"CategoryLinkWithoutCategory",
               [](Json& t) { t["Application_Category"][0].erase("categoryObjectId"); }},
        Damage{"PackLinkWithoutPack",
               [](Json& t) { t["Subcategory_Application_Category"][0].erase("subcategoryObjectId"); }},
        Damage{"PictureLinkWithoutNumber", [](Json& t) { t["PackItem"][0].erase("sortOrderImage"); }},
        Damage{"PremiumLinkWithoutSourceNumber",
               [](Json& t) {
                   // The source has to be set as well: without one the link's originalImageId is
                   // not used, so erasing it alone would not stop the run.
                   t["PackItem"][0]["premiumSubcategoryId"] = "PkOne00001";
                   t["PackItem"][0].erase("originalImageId");
               }},
        Damage{"TitleThatIsNoText", [](Json& t) { t["Images"][0]["title"] = 5; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
