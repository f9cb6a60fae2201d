// What the tools do when the backend fails them: a failed read stops the run at once with a
// non-zero exit and leaves earlier output as it was; a failed save is named, the rest of the walk
// goes on, and the run still ends non-zero.
#include <gtest/gtest.h>

#include "devtools/HandEnteredCatalogue.h"
#include "devtools/ToolBench.h"

namespace {

using devtools_testing::HandEnteredTables;
using devtools_testing::ImageSheet;
using devtools_testing::kOrdinaryPictures;
using devtools_testing::LinkEverything;
using devtools_testing::PackSheet;
using devtools_testing::ToolBench;
using devtools_testing::WriteSheet;
using platform::HttpMethod;
using platform::backend::ParseObject;

ParseObject RowWithId(const std::vector<ParseObject>& rows, const std::string& id) {
    for (const auto& row : rows)
        if (row.ObjectId() == id) return row;
    return ParseObject();
}

TEST(ToolFailures, AFailedPageStopsThePublisherAndTheLastDocumentStays) {
    ToolBench bench(HandEnteredTables());
    LinkEverything(bench);
    if (HasFatalFailure()) return;
    ASSERT_EQ(bench.Run({"publish", "--app", "AppTessora"}), 0);
    const auto text = *bench.Data().ReadBytes("metaServer.txt");
    const auto packed = *bench.Data().ReadBytes("metaServer.lzma");

    // The second page of pictures is lost on the way.
    bench.Faults().Fail(HttpMethod::Get, {"/classes/Images?", "skip=1000"});
    EXPECT_EQ(bench.Run({"publish", "--app", "AppTessora"}), 1);
    EXPECT_EQ(bench.Faults().Failed(), 1);
    EXPECT_EQ(*bench.Data().ReadBytes("metaServer.txt"), text);
    EXPECT_EQ(*bench.Data().ReadBytes("metaServer.lzma"), packed);
}

// One read that fails, for each tool: the count, a later page, or a table read once.
struct FailedRead {
    const char* name;
    std::vector<std::string> tool;
    std::vector<std::string> address;
};

class AFailedRead : public ::testing::TestWithParam<FailedRead> {};

TEST_P(AFailedRead, StopsTheToolAndNothingIsWritten) {
    ToolBench bench(HandEnteredTables());
    LinkEverything(bench);
    if (HasFatalFailure()) return;
    const auto linksBefore = bench.Rows("PackItem").size();

    std::vector<std::string> tool = GetParam().tool;
    if (tool[0] == "tag-pictures") tool.push_back(WriteSheet(bench, "images.json", ImageSheet()));
    if (tool[0] == "tag-packs") tool.push_back(WriteSheet(bench, "packs.json", PackSheet()));
    bench.Faults().Fail(HttpMethod::Get, GetParam().address);
    EXPECT_EQ(bench.Run(tool), 1);
    EXPECT_EQ(bench.Faults().Failed(), 1);
    EXPECT_FALSE(bench.Data().FileExists("metaServer.txt"));
    EXPECT_EQ(bench.Rows("PackItem").size(), linksBefore);
    EXPECT_FALSE(RowWithId(bench.Rows("Images"), "ImSmall001").Has("tags"));
    EXPECT_FALSE(RowWithId(bench.Rows("SubCategory"), "PkBigPack1").Has("tags"));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, AFailedRead,
    ::testing::Values(
        FailedRead{"PublisherCount", {"publish", "--app", "AppTessora"}, {"/classes/PackItem?", "count=1"}},
        FailedRead{
            "PublisherLinkPage", {"publish", "--app", "AppTessora"}, {"/classes/PackItem?", "skip=1000"}},
        FailedRead{"PublisherPromotions", {"publish", "--app", "AppTessora"}, {"/classes/Promotions?"}},
        FailedRead{"PictureFillerSecondPage", {"link-pictures"}, {"/classes/Images?", "skip=1000"}},
        FailedRead{
            "PictureFillerPackLinks", {"link-pictures"}, {"/classes/Subcategory_Application_Category?"}},
        FailedRead{"PremiumFillerCount", {"link-premium-pictures"}, {"/classes/Images?", "count=1"}},
        FailedRead{"PackFillerPacks", {"link-packs"}, {"/classes/SubCategory?"}},
        FailedRead{"CategoryFillerApplication", {"link-categories"}, {"/classes/Application?"}},
        FailedRead{"PictureTagsImages", {"tag-pictures", "--all-packs", "--sheet"}, {"/classes/Images?"}},
        FailedRead{"PackTagsPacks", {"tag-packs", "--sheet"}, {"/classes/SubCategory?"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolFailures, APictureLinkSaveIsTriedTwiceBeforeThePictureIsCountedMissed) {
    struct Case {
        int failures;
        int exitCode;
        int links;
    };
    for (Case c : {Case{1, 0, kOrdinaryPictures}, Case{2, 1, kOrdinaryPictures - 1}}) {
        ToolBench bench(HandEnteredTables());
        ASSERT_EQ(bench.Run({"link-categories"}), 0);
        ASSERT_EQ(bench.Run({"link-packs"}), 0);
        // The eleventh save fails, and with two failures its second try too.
        bench.Faults().Fail(HttpMethod::Post, {"/classes/PackItem"}, 10, c.failures);
        EXPECT_EQ(bench.Run({"link-pictures"}), c.exitCode) << c.failures;
        EXPECT_EQ(bench.Rows("PackItem").size(), static_cast<std::size_t>(c.links)) << c.failures;
    }
}

TEST(ToolFailures, AFailedLinkSaveOfTheCategoryFillerStopsIt) {
    ToolBench bench(HandEnteredTables());
    bench.Faults().Fail(HttpMethod::Post, {"/classes/Application_Category"}, 1);
    EXPECT_EQ(bench.Run({"link-categories"}), 1);
    EXPECT_EQ(bench.Rows("Application_Category").size(), 1u);
}

TEST(ToolFailures, AFailedTagSaveLeavesThatRowAloneAndTheOthersTagged) {
    ToolBench bench(HandEnteredTables());
    // The save of the small pack's first picture fails; the other pictures on the sheet get theirs.
    bench.Faults().Fail(HttpMethod::Post, {"/classes/Images/ImSmall001"});
    EXPECT_EQ(
        bench.Run({"tag-pictures", "--all-packs", "--sheet", WriteSheet(bench, "images.json", ImageSheet())}),
        1);
    auto pictures = bench.Rows("Images");
    EXPECT_FALSE(RowWithId(pictures, "ImSmall001").Has("tags"));
    EXPECT_EQ(RowWithId(pictures, "ImBig11100").GetStringList("tags").valueOr({}),
              std::vector<std::string>{"Last"});
    EXPECT_EQ(RowWithId(pictures, "ImSmall002").GetStringList("tags").valueOr({}),
              std::vector<std::string>{"Kept"});
}

}  // namespace
