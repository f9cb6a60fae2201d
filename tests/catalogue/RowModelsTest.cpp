/*
 * Follows backend rows from single columns up to finished catalogue records. The first test reads
 * columns by kind, the second builds link rows, which join two other rows through pointers, and
 * the third merges a record's own row with its link row as publishing does. Reading gives a result
 * that holds either a value or an error with a message, so the tests assert success before they
 * use the value. The rows mostly hold just the columns a case needs, which makes the defaults for
 * missing columns part of the checks.
 */
#include <gtest/gtest.h>

#include "catalogue/BackendRow.h"
#include "catalogue/KTAppCategoryModel.h"
#include "catalogue/KTCategoryModel.h"
#include "catalogue/KTImageModel.h"
#include "catalogue/KTPackItemModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTSubcategoryAppCategoryModel.h"

using namespace KTDataModel;
using platform::DateTime;
using platform::ErrorKind;
using platform::Json;

namespace {

// Names another row by class and id without carrying any of its columns.
Json Pointer(std::string className, std::string id) {
    return {{"__type", "Pointer"}, {"className", className}, {"objectId", id}};
}

// The class name "Test" is given so that the reading of ClassName can be checked.
std::shared_ptr<BackendRow> Row(Json rest) {
    return BackendRow::FromRest(rest, "Test");
}

// A missing column and a column of the wrong kind are different cases: the first gives a default,
// the second an error for texts, numbers, flags and dates. Lists, files and pointers have no error
// and answer with nullopt, an empty text or a null pointer.
TEST(BackendRows, ColumnsReadByKindWithDefaultsForMissingOnes) {
    auto row = Row(
        {{"objectId", "r1"},
         {"name", "Forest"},
         {"count", 4},
         {"whole", 5.0},
         {"half", 2.5},
         {"flag", true},
         {"when", {{"__type", "Date"}, {"iso", "2031-03-05T12:00:00.000Z"}}},
         {"tags", {"a", 3}},
         {"notList", "x"},
         {"file", {{"__type", "File"}, {"name", "m.lzma"}, {"url", "https://files/m.lzma"}}},
         {"link", Pointer("Other", "o1")},
         {"included",
          {{"__type", "Object"}, {"className", "UserState"}, {"objectId", "s1"}, {"purchaseState", "{}"}}},
         {"nothing", nullptr}});
    EXPECT_EQ(row->ObjectId(), "r1");
    EXPECT_EQ(row->ClassName(), "Test");
    EXPECT_EQ(*row->Text("name"), "Forest");
    EXPECT_EQ(*row->Text("missing"), "");
    // A column that is present but null reads like a missing one.
    EXPECT_EQ(*row->Text("nothing"), "");
    EXPECT_EQ(*row->Integer("count"), 4);
    // A number stored as 5.0 is accepted as an integer because it has no fraction; 2.5 is refused
    // further down, not rounded.
    EXPECT_EQ(*row->Integer("whole"), 5);
    EXPECT_EQ(*row->Integer("missing"), 0);
    EXPECT_EQ(*row->Float("half"), 2.5f);
    EXPECT_TRUE(*row->Flag("flag"));
    EXPECT_FALSE(*row->Flag("missing"));
    EXPECT_EQ(*row->Date("when"), *DateTime::FromCivil(2031, 3, 5, 12));
    // A missing date is the latest possible one, so it compares as later than real dates and does
    // not look already reached.
    EXPECT_EQ(*row->Date("missing"), DateTime::Max());
    // The number 3 in the list is turned into the text "3", though a number in a plain text column
    // is an error.
    EXPECT_EQ(row->TextList("tags"), (std::vector<std::string>{"a", "3"}));
    // A text where a list is expected gives the same answer as no column at all.
    EXPECT_EQ(row->TextList("notList"), std::nullopt);
    EXPECT_EQ(row->TextList("missing"), std::nullopt);
    EXPECT_EQ(row->FileUrl("file"), "https://files/m.lzma");
    // "name" holds a plain text, not a file object, and gives an empty URL without an error.
    EXPECT_EQ(row->FileUrl("name"), "");
    EXPECT_EQ(row->FileUrl("missing"), "");
    ASSERT_TRUE(row->Pointer("link"));
    EXPECT_EQ(row->Pointer("link")->ObjectId(), "o1");
    EXPECT_EQ(row->Pointer("link")->ClassName(), "Other");
    // An included row comes through the same call as a bare pointer, but its columns can be read
    // as well.
    EXPECT_EQ(*row->Pointer("included")->Text("purchaseState"), "{}");
    EXPECT_EQ(row->Pointer("name"), nullptr);

    // A column of another kind is an error that names the row and the column.
    auto wrongText = row->Text("count");
    // The message is only meaningful on a failed result, so the failure is asserted first.
    ASSERT_FALSE(wrongText);
    EXPECT_EQ(wrongText.kind(), ErrorKind::Corrupt);
    EXPECT_NE(wrongText.message().find("\"count\""), std::string::npos);
    EXPECT_NE(wrongText.message().find("r1"), std::string::npos);
    EXPECT_FALSE(row->Integer("half"));
    EXPECT_FALSE(row->Integer("name"));
    EXPECT_FALSE(row->Flag("count"));
    EXPECT_FALSE(row->Date("name"));
    EXPECT_FALSE(row->Float("name"));
}

// A link row is refused when a pointer it needs is missing. Other columns differ by model: a pack
// link without its order gets 0, while a picture link without its order is refused.
TEST(BackendRows, LinkRowsNeedTheirPointers) {
    auto link = KTAppCategoryModel::FromRow(*Row({{"objectId", "ac1"},
                                                  {"categoryObjectId", Pointer("Category", "c1")},
                                                  {"appObjectId", Pointer("Application", "a1")},
                                                  {"sortOrderCategory", 3},
                                                  {"displayCategory", true}}));
    ASSERT_TRUE(link) << link.message();
    EXPECT_EQ(link->Id(), "ac1");
    EXPECT_EQ(link->CategoryId(), "c1");
    EXPECT_EQ(link->AppId(), "a1");
    EXPECT_EQ(link->SortOrder(), 3);
    EXPECT_TRUE(link->DisplayCategory());

    // The row is complete but for its application pointer, so the message must name that column.
    auto noApp = KTAppCategoryModel::FromRow(
        *Row({{"objectId", "ac2"}, {"categoryObjectId", Pointer("Category", "c1")}}));
    ASSERT_FALSE(noApp);
    EXPECT_NE(noApp.message().find("appObjectId"), std::string::npos);

    auto packLink = KTSubcategoryAppCategoryModel::FromRow(
        *Row({{"objectId", "sl1"},
              {"appCategoryObjectId", Pointer("Application_Category", "ac1")},
              {"subcategoryObjectId", Pointer("SubCategory", "s1")},
              {"isDailyFree", true},
              {"publishStatus", "Live"},
              {"thumbURL", "tile"}}));
    ASSERT_TRUE(packLink) << packLink.message();
    EXPECT_EQ(packLink->SortOrder(), 0);  // no "sortOrderSubcategory"
    EXPECT_TRUE(packLink->IsDailyfreeImage());
    EXPECT_EQ(packLink->AppCategoryObjectId(), "ac1");
    EXPECT_EQ(packLink->SubcategoryObjectId(), "s1");
    // With neither pointer present the row cannot say what it links, and reading fails.
    EXPECT_FALSE(KTSubcategoryAppCategoryModel::FromRow(*Row({{"objectId", "sl2"}})));

    // "originalImageId" is 11 here, but there is no "premiumSubcategoryId", so the model reports
    // 0.
    auto item = KTPackItemModel::FromRow(*Row({{"objectId", "pi1"},
                                               {"imageObjectId", Pointer("Images", "i1")},
                                               {"subcategoryObjectId", Pointer("SubCategory", "s1")},
                                               {"sortOrderImage", 6},
                                               {"originalImageId", 11}}));
    ASSERT_TRUE(item) << item.message();
    EXPECT_EQ(item->SortOrderImage(), 6);
    EXPECT_EQ(item->AvailableDate(), DateTime::Max());
    EXPECT_EQ(item->OriginalImageId(), 0);  // no premium source: the number is not read
    // Both pointers are there; the missing "sortOrderImage" is what makes this row fail.
    EXPECT_FALSE(KTPackItemModel::FromRow(*Row({{"objectId", "pi2"},
                                                {"imageObjectId", Pointer("Images", "i1")},
                                                {"subcategoryObjectId", Pointer("SubCategory", "s1")}})));
    // A premium copy must say where it comes from.
    EXPECT_FALSE(KTPackItemModel::FromRow(*Row({{"objectId", "pi3"},
                                                {"imageObjectId", Pointer("Images", "i1")},
                                                {"subcategoryObjectId", Pointer("SubCategory", "s1")},
                                                {"sortOrderImage", 1},
                                                {"premiumSubcategoryId", "src"}})));
    // The same row as the refused one before it, now with "originalImageId", so that column alone
    // decides between failure and success.
    auto premium = KTPackItemModel::FromRow(*Row({{"objectId", "pi4"},
                                                  {"imageObjectId", Pointer("Images", "i1")},
                                                  {"subcategoryObjectId", Pointer("SubCategory", "s1")},
                                                  {"sortOrderImage", 1},
                                                  {"premiumSubcategoryId", "src"},
                                                  {"originalImageId", 11}}));
    ASSERT_TRUE(premium);
    EXPECT_EQ(premium->OriginalImageId(), 11);
}

// The own row and the link row are given conflicting values on purpose, so that each check shows
// which of the two was used. Names come from the own row; orders, flags and the pack's tile come
// from the link.
TEST(BackendRows, PublishedRecordsTakeOrdersAndFlagsFromTheirLinks) {
    auto categoryLink = KTAppCategoryModel::FromRow(*Row({{"objectId", "ac1"},
                                                          {"categoryObjectId", Pointer("Category", "c1")},
                                                          {"appObjectId", Pointer("Application", "a1")},
                                                          {"sortOrderCategory", 8},
                                                          {"displayCategory", true}}));
    ASSERT_TRUE(categoryLink);
    // Order 1 and a hidden category here stand against order 8 and a shown one in the link.
    auto categoryRow =
        Row({{"objectId", "c1"}, {"name", "Birds"}, {"sortOrder", 1}, {"displayCategory", false}});
    auto category = KTCategoryModel::FromRow(*categoryRow, *categoryLink);
    ASSERT_TRUE(category);
    // A category built with a link takes the link's id, "ac1" and not "c1"; a pack, further down,
    // keeps the id of its own row.
    EXPECT_EQ(category->Id(), "ac1");
    EXPECT_EQ(category->SortOrder(), 8);
    EXPECT_TRUE(category->DisplayCategory());
    EXPECT_EQ(category->Name(), "Birds");
    // Without a link the category falls back on its own row for the id and the order.
    auto own = KTCategoryModel::FromRow(*categoryRow);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Id(), "c1");
    EXPECT_EQ(own->SortOrder(), 1);

    auto packLink =
        KTSubcategoryAppCategoryModel::FromRow(*Row({{"objectId", "sl1"},
                                                     {"appCategoryObjectId", Pointer("AC", "ac1")},
                                                     {"subcategoryObjectId", Pointer("SubCategory", "s1")},
                                                     {"sortOrderSubcategory", 4},
                                                     {"isNew", true},
                                                     {"publishStatus", "Live"},
                                                     {"thumbURL", "linkTile"}}));
    ASSERT_TRUE(packLink);
    // The order 99, the tile "rowTile" and the unset "isNew" must all give way to the link's 4,
    // "linkTile" and true.
    auto packRow = Row({{"objectId", "s1"},
                        {"subCatname", "Owls"},
                        {"subCatDisplayName", "Night Owls"},
                        {"directoryURL", "2020/1/Owls"},
                        {"thumbURL", "rowTile"},
                        {"sortOrder", 99},
                        {"isNew", false}});
    auto pack = KTSubCategoryModel::FromRow(*packRow, *packLink);
    ASSERT_TRUE(pack) << pack.message();
    EXPECT_EQ(pack->SubCatId(), "s1");
    EXPECT_EQ(pack->SubCatName(), "Owls");
    EXPECT_EQ(pack->DirectoryURL(), "2020/1/Owls");
    EXPECT_EQ(pack->SortOrder(), 4);
    EXPECT_TRUE(pack->IsNew());
    EXPECT_EQ(pack->ThumbURL(), "linkTile");
    // Neither row supplies the category id, so it is empty after this step.
    EXPECT_EQ(pack->_categoryId, "");
    EXPECT_TRUE(pack->GetSubCategoryTags().empty());

    // This date has no fraction of a second, unlike the one in the column test, and must read all
    // the same.
    auto link = KTPackItemModel::FromRow(
        *Row({{"objectId", "pi"},
              {"imageObjectId", Pointer("Images", "i1")},
              {"subcategoryObjectId", Pointer("SubCategory", "s1")},
              {"sortOrderImage", 3},
              {"availableDate", {{"__type", "Date"}, {"iso", "2031-01-02T00:00:00Z"}}},
              {"premiumSubcategoryId", "src"},
              {"originalImageId", 17}}));
    ASSERT_TRUE(link);
    // The picture number is the link's order: the row says 50, the link says 3, and 3 wins. The
    // date and the premium source also come from the link, the title from the row.
    auto image = KTImageModel::FromRow(*Row({{"objectId", "i1"}, {"imageId", 50}, {"title", "Owl"}}), *link);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetImageId(), 3);
    EXPECT_EQ(image->GetImageTitle(), "OWL");
    EXPECT_EQ(image->AvailableDate(), *DateTime::FromCivil(2031, 1, 2));
    EXPECT_EQ(image->PremiumCatID(), "src");
    EXPECT_EQ(image->OriginalImageId(), 17);

    // A row that cannot be read stops the publishing run with the reason.
    EXPECT_FALSE(KTImageModel::FromRow(*Row({{"objectId", "i2"}, {"title", "No number"}})));
    // "subCatname" is the number 7, which is an error and is not turned into text.
    auto wrong = KTSubCategoryModel::FromRow(*Row({{"objectId", "s2"}, {"subCatname", 7}}));
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.message().find("subCatname"), std::string::npos);
}

}  // namespace
