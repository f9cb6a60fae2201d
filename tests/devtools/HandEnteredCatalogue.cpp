/*
 * Builds, in memory, the backend tables and the two tag sheets that the tool tests start from, and
 * offers helpers that write a sheet to disk and run the link tools. The tables hold only what is
 * typed in by hand; LinkEverything adds the link rows by running tools on a bench that was opened
 * on those tables. The sheets name packs and pictures by the ids and numbers used in the tables,
 * so a change to one has to be carried through to the other and to the row constants in the
 * header.
 */
#include "devtools/HandEnteredCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>

namespace devtools_testing {

using platform::Json;

Json HandEnteredTables() {
    Json t = Json::object();
    t["Application"] = Json::array({{{"objectId", "AppTessora"}}, {{"objectId", "AppOtherEd"}}});
    // Listed against their sortOrder: sorting gives Special, Cities, Nature, so a tool that merely
    // keeps row order is told apart from one that sorts.
    t["Category"] = Json::array({
        {{"objectId", "CtNature01"}, {"name", "Nature"}, {"sortOrder", 2}},
        {{"objectId", "CtCities01"}, {"name", "Cities"}, {"sortOrder", 1}},
        {{"objectId", "CtSpecial1"}, {"name", "Special"}, {"sortOrder", 0}},
    });
    // Packs share sortOrder 3, so that column cannot decide their order. The name also makes the
    // folder: "big" gives "packs/big".
    auto pack = [](const char* id, const char* name, const char* category, const char* status) {
        return Json{{"objectId", id},
                    {"subCatname", name},
                    {"subCatDisplayName", name},
                    {"directoryURL", std::string("packs/") + name},
                    {"CategoryType", Pointer("Category", category)},
                    {"publishStatus", status},
                    {"sortOrder", 3},
                    {"versionNumber", 2},
                    {"year", 2024},
                    {"isNew", false},
                    {"isLocal", false}};
    };
    Json big = pack("PkBigPack1", "big", "CtNature01", "Live");
    big["isNew"] = true;
    // Leaves one pack without a year, so the tools also meet a missing column.
    big.erase("year");
    Json small = pack("PkSmallPk1", "small", "CtCities01", "Live");
    // Tags that the pack sheet's "over existing" entry must not replace.
    small["tags"] = Json::array({"Existing"});
    Json premium = pack("PkPremium1", "premium", "CtSpecial1", "Live");
    premium["isPremium"] = true;
    Json draft = pack("PkDraftPk1", "draft", "CtCities01", "Draft");
    t["SubCategory"] = Json::array({big, small, premium, draft});

    Json images = Json::array();
    // Returns a pointer into the array. A later push_back may move the elements, so a caller has
    // to finish with it before adding the next picture.
    auto picture = [&](std::string id, const char* packId, int number, std::string title) {
        images.push_back({{"objectId", std::move(id)},
                          {"SubCategory", Pointer("SubCategory", packId)},
                          {"imageId", number},
                          {"title", std::move(title)},
                          {"caption", "caption"},
                          {"copyRightDisplay", true}});
        return &images.back();
    };
    // Counting from 10000 keeps the ids equally long: picture 1 is ImBig10001 and picture 1100 is
    // ImBig11100, so text order is number order.
    for (int n = 1; n <= kBigPackPictures; ++n)
        picture("ImBig" + std::to_string(10000 + n), "PkBigPack1", n, "big");
    picture("ImSmall001", "PkSmallPk1", 1, "Café au lait");
    (*picture("ImSmall002", "PkSmallPk1", 2, "two"))["tags"] = Json::array({"Kept"});
    picture("ImSmall003", "PkSmallPk1", 3, "three");
    // Premium picture 1 comes from picture 3 of the small pack and premium picture 2 from picture
    // 1, so mixing up own number and source number shows.
    Json* early = picture("ImPremium1", "PkPremium1", 1, "ignored");
    (*early)["premiumSubCatId"] = "PkSmallPk1";
    (*early)["originalImageId"] = 3;
    (*early)["availableDate"] = Date("2030-01-02T00:00:00.000Z");
    Json* undated = picture("ImPremium2", "PkPremium1", 2, "ignored");
    (*undated)["premiumSubCatId"] = "PkSmallPk1";
    (*undated)["originalImageId"] = 1;
    picture("ImDraft001", "PkDraftPk1", 1, "draft");
    t["Images"] = std::move(images);

    t["Promotions"] = Json::array({
        {{"objectId", "PrOurs0001"},
         {"appId", Pointer("Application", "AppTessora")},
         {"promotionPackId", "PkBigPack1"}},
        {{"objectId", "PrTheirs01"},
         {"appId", Pointer("Application", "AppOtherEd")},
         {"promotionPackId", "PkBigPack1"}},
    });
    // Filtered to AppTessora and sorted, the rows read BdFirst001 (1), BdLater001 (5), the reverse
    // of their order here.
    t["BundleItems"] = Json::array({
        {{"objectId", "BdLater001"}, {"appId", Pointer("Application", "AppTessora")}, {"sortOrder", 5}},
        {{"objectId", "BdTheirs01"}, {"appId", Pointer("Application", "AppOtherEd")}, {"sortOrder", 3}},
        {{"objectId", "BdFirst001"}, {"appId", Pointer("Application", "AppTessora")}, {"sortOrder", 1}},
    });
    return t;
}

// The stream is a temporary, so the file is flushed and closed before the path is returned and a
// tool can read it at once.
std::string WriteSheet(const ToolBench& bench, const std::string& name, const Json& sheet) {
    const std::string path = (bench.Folder() / name).string();
    std::ofstream(path) << sheet.dump();
    return path;
}

// Of the small pack's entries only the first one can write: number 1 comes again, 2 already has
// tags, "" names no picture and 3 has no "Tags". Number 1100 lies past the first thousand rows.
Json ImageSheet() {
    return Json{
        {"PkSmallPk1", Json::array({
                           {{"Unique ID", "1"}, {"Tags", {"  Café ", "AU LAIT"}}},
                           {{"Unique ID", "1"}, {"Tags", {"second entry"}}},
                           {{"Unique ID", "2"}, {"Tags", {"not over kept"}}},
                           {{"Unique ID", ""}, {"Tags", {"no picture"}}},
                           {{"Unique ID", "3"}},
                       })},
        {"PkBigPack1", Json::array({{{"Unique ID", "1100"}, {"Tags", {"Last"}}}})},
        {"PkNoSuchPk", Json::array({{{"Unique ID", "1"}, {"Tags", {"nobody"}}}})},
    };
}

// The big pack is in both sheets, and its list in "sheet one" is the one expected to win.
Json PackSheet() {
    return Json{
        {"sheet one", Json::array({
                          {{"Subcategory ID", "PkBigPack1"}, {"Tags", {" Forêt ", "Big"}}},
                          {{"Subcategory ID", "PkSmallPk1"}, {"Tags", {"over existing"}}},
                          {{"Subcategory ID", "PkDraftPk1"}, {"Tags", {"not live"}}},
                          {{"Subcategory ID", ""}, {"Tags", {"nobody"}}},
                      })},
        {"sheet two", Json::array({{{"Subcategory ID", "PkBigPack1"}, {"Tags", {"second list"}}}})},
    };
}

// Category links come first because pack links point at them. ASSERT_EQ leaves just this function,
// so after a failure the later tools are not run but the calling test goes on.
void LinkEverything(ToolBench& bench) {
    for (const char* tool : {"link-categories", "link-packs", "link-pictures", "link-premium-pictures"})
        ASSERT_EQ(bench.Run({tool}), 0) << tool;
}

}  // namespace devtools_testing
