// The tag uploaders against the built-in service: which rows they fill and when they stop.
#include <gtest/gtest.h>

#include "devtools/HandEnteredCatalogue.h"
#include "devtools/ToolBench.h"

namespace {

using devtools_testing::HandEnteredTables;
using devtools_testing::ImageSheet;
using devtools_testing::PackSheet;
using devtools_testing::ToolBench;
using devtools_testing::WriteSheet;
using platform::backend::ParseObject;

// The tags of every row of a table that has them, by row id.
std::map<std::string, std::vector<std::string>> Tags(ToolBench& bench, std::string_view table) {
    std::map<std::string, std::vector<std::string>> tags;
    for (const auto& row : bench.Rows(table))
        if (auto list = row.GetStringList("tags")) tags[row.ObjectId()] = *list;
    return tags;
}

TEST(TagUploaders, OnePackOrEveryPackOrNoneAndASecondRunChangesNothing) {
    ToolBench bench(HandEnteredTables());
    const std::string sheet = WriteSheet(bench, "images.json", ImageSheet());
    const auto before = Tags(bench, "Images");

    // Named no pack: the sheet is read and nothing more.
    EXPECT_EQ(bench.Run({"tag-pictures", "--sheet", sheet}), 0);
    EXPECT_EQ(Tags(bench, "Images"), before);

    EXPECT_EQ(bench.Run({"tag-pictures", "--sheet", sheet, "--pack", "PkBigPack1"}), 0);
    auto onePack = before;
    onePack["ImBig11100"] = {"Last"};
    EXPECT_EQ(Tags(bench, "Images"), onePack);

    EXPECT_EQ(bench.Run({"tag-pictures", "--sheet", sheet, "--all-packs"}), 0);
    auto everyPack = onePack;
    everyPack["ImSmall001"] = {"Cafe", "AU LAIT"};
    EXPECT_EQ(Tags(bench, "Images"), everyPack);

    // Rows that have tags are passed over, so the second run saves nothing.
    bench.Faults().Fail(platform::HttpMethod::Post, {"/classes/Images/"}, 0, 1000);
    EXPECT_EQ(bench.Run({"tag-pictures", "--sheet", sheet, "--all-packs"}), 0);
    EXPECT_EQ(bench.Faults().Failed(), 0);
}

TEST(TagUploaders, OnlyLivePacksWithoutTagsGetThePackSheetsFirstList) {
    ToolBench bench(HandEnteredTables());
    EXPECT_EQ(bench.Run({"tag-packs", "--sheet", WriteSheet(bench, "packs.json", PackSheet())}), 0);
    auto tags = Tags(bench, "SubCategory");
    EXPECT_EQ(tags["PkBigPack1"], (std::vector<std::string>{"Foret", "Big"}));
    EXPECT_EQ(tags["PkSmallPk1"], std::vector<std::string>{"Existing"});
    EXPECT_FALSE(tags.count("PkDraftPk1"));
}

TEST(TagUploaders, AMissingSheetOrAnUnknownPackStopsTheUpload) {
    ToolBench bench(HandEnteredTables());
    const std::string missing = (bench.Folder() / "no-such-sheet.json").string();
    EXPECT_EQ(bench.Run({"tag-pictures", "--sheet", missing, "--all-packs"}), 1);
    EXPECT_EQ(bench.Run({"tag-packs", "--sheet", missing}), 1);
    const std::string sheet = WriteSheet(bench, "images.json", ImageSheet());
    EXPECT_EQ(bench.Run({"tag-pictures", "--sheet", sheet, "--pack", "PkNoSuchPk"}), 1);
}

}  // namespace
