/*
 * Pins the text in which catalogue records are saved, and checks that such text reads back into
 * records that write the same text again. A model is built from a backend row or straight from a
 * JSON document, turned into a node by ToJsonNode and handed to WriteSaved. Most comparisons take
 * the whole string, so key order, spacing and the quoting of numbers and flags are part of what is
 * checked, and a change to any of them shows up here. The last test nests a picture in a pack in a
 * category to show that the levels also work together.
 */
#include <gtest/gtest.h>

#include "catalogue/BackendRow.h"
#include "catalogue/KTBundleItemModel.h"
#include "catalogue/KTCategoryModel.h"
#include "catalogue/KTImageModel.h"
#include "catalogue/KTPromotionModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "platform/JsonWriter.h"

using namespace KTDataModel;
using platform::Json;
using platform::json::WriteSaved;

namespace {

// No class name is given, because the writers under test put none in their output.
std::shared_ptr<BackendRow> Row(Json rest) {
    return BackendRow::FromRest(rest);
}

// A date column is a tagged object around an ISO text, not a bare string.
Json Date(std::string iso) {
    return {{"__type", "Date"}, {"iso", iso}};
}

// The file name can stay fixed: the expected records hold the URL alone.
Json File(std::string url) {
    return {{"__type", "File"}, {"name", "f.jpg"}, {"url", url}};
}

// Reading changes some texts before they are written: the title goes to upper case and the tags to
// lower case, while the caption keeps its case and has its quotes escaped. Numbers and flags
// become quoted text, and the ISO date 2031-03-05T07:08:09 is written month first, as 03/05/2031
// 07:08:09.
TEST(CatalogueWriters, APictureIsWrittenInTheSavedLayout) {
    // The row has a "premiumSubCatId", which is what lets its "originalImageId" of 9 through to
    // the output.
    auto image = KTImageModel::FromRow(*Row({{"objectId", "i1"},
                                             {"imageId", 4},
                                             {"title", "Harbour at Dawn"},
                                             {"caption", "Boats \"resting\""},
                                             {"source", "S"},
                                             {"credits", "C"},
                                             {"creditURL", "u"},
                                             {"availableDate", Date("2031-03-05T07:08:09.000Z")},
                                             {"copyRightDisplay", true},
                                             {"premiumSubCatId", "src"},
                                             {"originalImageId", 9},
                                             {"tags", {"Sea", "Boat Harbour"}}}));
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(
        WriteSaved(image->ToJsonNode()),
        R"({"imageId":"4", "originalImageId":"9", "title":"HARBOUR AT DAWN", "caption":"Boats \"resting\"", )"
        R"("source":"S", "credits":"C", "creditURL":"u", "availableDate":"03/05/2031 07:08:09", )"
        R"("copyRightDisplay":"true", "premiumSubCatId":"src", "tags":[ "sea", "boat harbour" ]})");

    // Without a premium source the number is not read, and is written as 0; no date reads as the
    // latest one, which is written to the second; no tags, no "tags".
    auto plain = KTImageModel::FromRow(*Row({{"objectId", "i2"}, {"imageId", 5}, {"originalImageId", 9}}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(
        WriteSaved(plain->ToJsonNode()),
        R"({"imageId":"5", "originalImageId":"0", "title":"", "caption":"", "source":"", "credits":"", )"
        R"("creditURL":"", "availableDate":"12/31/9999 23:59:59", "copyRightDisplay":"false", )"
        R"("premiumSubCatId":""})");
    // Read back by the game, that date is the same one to the second.
    KTImageModel reread(plain->ToJsonNode());
    EXPECT_EQ(reread.AvailableDate(), *platform::DateTime::FromCivil(9999, 12, 31, 23, 59, 59));
}

// The record holds its values as text, and the pack reads them before writing: " 7" loses its
// space and becomes "7", "-3" keeps its sign, and "isNew" given as "0" comes out as "true". Flags
// absent from the record, such as "isLocal", are written as "false".
TEST(CatalogueWriters, APackIsWrittenWithPicturesAndTagsOnlyWhenItHasThem) {
    Json record = {{"objectId", "p1"},
                   {"subCatname", "Lakes"},
                   {"subCatDisplayName", "Quiet Lakes"},
                   {"sortOrder", " 7"},
                   {"sortOrderPopular", "-3"},
                   {"versionNumber", "2"},
                   {"year", "2020"},
                   {"month", "6"},
                   {"isNew", "0"},
                   {"isPremium", "true"},
                   {"publishStatus", "Live"},
                   {"directoryURL", "2020/6/Lakes"},
                   {"thumbURL", "lakes"},
                   {"tags", {"Blue Water", "CALM"}}};
    // The "cat" passed beside the record does not appear in the written text.
    KTSubCategoryModel pack(record, "cat");
    EXPECT_EQ(
        WriteSaved(pack.ToJsonNode()),
        R"({"objectId":"p1", "subCatname":"Lakes", "subCatDisplayName":"Quiet Lakes", "sortOrder":"7", )"
        R"("sortOrderPopular":"-3", "versionNumber":"2", "year":"2020", "month":"6", "isNew":"true", )"
        R"("isLocal":"false", "isPurchaseItem":"false", "isPopular":"false", "isDailyFree":"false", )"
        R"("isPremium":"true", "publishStatus":"Live", "directoryURL":"2020/6/Lakes", "thumbURL":"lakes", )"
        R"("tags":[ "blue water", "calm" ]})");

    // The same record now gets a picture and loses its tags, so both optional lists are tried in
    // both states. The extra braces make a list holding one object.
    record["imagesData"] = {{{"imageId", "1"}, {"title", "a"}}};
    record.erase("tags");
    KTSubCategoryModel withPictures(record, "cat");
    std::string written = WriteSaved(withPictures.ToJsonNode());
    // The searched text runs from the end of "thumbURL" into the first picture, so it pins the
    // place of the list as well as its presence.
    EXPECT_NE(written.find(R"("thumbURL":"lakes", "imagesData":[ {"imageId":"1", )"), std::string::npos)
        << written;
    // The picture has no tags of its own either, so the key must be absent from the whole text,
    // nested records included.
    EXPECT_EQ(written.find("\"tags\""), std::string::npos);
}

// A category without packs still writes its "subcategories" key, with two spaces between the
// brackets, unlike a pack, which leaves out its empty lists. The text "yes" reads as a set flag.
TEST(CatalogueWriters, CategoriesPromotionsAndGroupsAreWrittenInTheSavedLayout) {
    KTCategoryModel empty(
        Json{{"objectId", "c1"}, {"name", "Birds"}, {"sortOrder", "3"}, {"displayCategory", "yes"}});
    EXPECT_EQ(
        WriteSaved(empty.ToJsonNode()),
        R"({"objectId":"c1", "sortOrder":"3", "name":"Birds", "displayCategory":"true", "subcategories":[  ]})");

    // The two file columns are reduced to their URLs, and the keys come out in the writer's order,
    // not the row's: "promotionPackName" follows the pictures.
    auto promo = KTPromotionModel::FromRow(*Row({{"objectId", "pr1"},
                                                 {"featured_label", "HOT"},
                                                 {"promotionPackId", "b1"},
                                                 {"promotionPackName", "Set"},
                                                 {"isBundleItem", true},
                                                 {"image", File("https://files/hd.jpg")},
                                                 {"image_NHD", File("https://files/sd.jpg")},
                                                 {"sortOrder", 2}}));
    ASSERT_TRUE(promo);
    EXPECT_EQ(
        WriteSaved(promo->ToJsonNode()),
        R"({"objectId":"pr1", "featured_label":"HOT", "promotionPackId":"b1", "isBundleItem":"true", )"
        R"("image":"https://files/hd.jpg", "image_NHD":"https://files/sd.jpg", "promotionPackName":"Set", )"
        R"("sortOrder":"2"})");

    // The row has no "sortOrder", which is therefore written as "0".
    auto bundle = KTBundleItemModel::FromRow(*Row({{"objectId", "b1"},
                                                   {"bundleName", "Set"},
                                                   {"publishStatus", "Live"},
                                                   {"packIds", "p1,p2"},
                                                   {"packCounts", 2},
                                                   {"puzzleCount", 60}}));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->IdsList().empty());  // only the game splits the ids
    // The ids are written from the joined text "p1,p2", since the split list is still empty at
    // this point.
    EXPECT_EQ(WriteSaved(bundle->ToJsonNode()),
              R"({"objectId":"b1", "bundleName":"Set", "publishStatus":"Live", "packCounts":"2", )"
              R"("puzzleCount":"60", "sortOrder":"0", "packIds":"p1,p2"})");
    // Building from the saved document is the path that splits "p1,p2" at the comma.
    KTBundleItemModel reread(bundle->ToJsonNode());
    EXPECT_EQ(reread.IdsList(), (std::vector<std::string>{"p1", "p2"}));
}

// Reading a written catalogue must lose nothing, and the changes of case must be stable: "Surf"
// becomes "SURF" once and stays so at the second reading.
TEST(CatalogueWriters, AWrittenCatalogueReadsBackAsTheGameSeesIt) {
    KTCategoryModel category(
        Json{{"objectId", "c"},
             {"name", "Sea"},
             {"subcategories",
              {{{"objectId", "p"},
                {"subCatname", "Sea"},
                {"tags", {"Waves"}},
                {"imagesData", {{{"imageId", "2"}, {"title", "Surf"}, {"tags", {"Foam"}}}}}}}}});
    KTCategoryModel reread(category.ToJsonNode());
    const auto& pack = *reread.GetSubcategoryModels().at(0);
    // The pack's own record has no category id, so "c" can only come from the category that
    // encloses it.
    EXPECT_EQ(pack._categoryId, "c");
    EXPECT_EQ(pack.GetSubCategoryTags(), (std::vector<std::string>{"waves"}));
    EXPECT_EQ(pack.GetImageModels().at(0).GetImageTitle(), "SURF");
    EXPECT_EQ(pack.GetImageModels().at(0).GetImageTags(), (std::vector<std::string>{"foam"}));
    // Comparing the two texts also covers the fields not checked one by one above.
    EXPECT_EQ(WriteSaved(reread.ToJsonNode()), WriteSaved(category.ToJsonNode()));
}

}  // namespace
