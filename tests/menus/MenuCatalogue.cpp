/*
 * Builds a whole catalogue in memory as JSON and hands it to the metadata model. Each pack is an
 * object whose pictures are appended to its imagesData; the packs are then copied into the one
 * category, and that into the document. Picture numbers and flags are written as strings. Every
 * call builds everything anew, so a change to one model does not reach the next.
 */
#include "menus/MenuCatalogue.h"

#include <fmt/format.h>

namespace menus_testing {

using platform::Json;

Json PictureRecord(int number, std::string title, std::string date) {
    return Json{
        {"imageId", std::to_string(number)}, {"title", std::move(title)}, {"availableDate", std::move(date)}};
}

Json CatalogueDocument() {
    Json birds = {{"objectId", kBirdsId},
                  {"subCatname", "Birds"},
                  {"subCatDisplayName", "Birds"},
                  {"directoryURL", "packs/birds"},
                  {"publishStatus", "Live"}};
    for (int n = 1; n <= 8; ++n) birds["imagesData"].push_back(PictureRecord(n, fmt::format("Bird {}", n)));
    Json birds2 = {{"objectId", kBirds2Id},
                   {"subCatname", "Birds2"},
                   {"subCatDisplayName", "More Birds"},
                   {"directoryURL", "packs/birds2"}};
    for (int n = 1; n <= 3; ++n) birds2["imagesData"].push_back(PictureRecord(n, fmt::format("Other {}", n)));
    Json daily = {{"objectId", kDailyId},
                  {"subCatname", "Puzzle of the Day"},
                  {"subCatDisplayName", "Puzzle of the Day"},
                  {"directoryURL", "packs/DailyFree"},
                  {"isDailyFree", "true"}};
    for (int n = 1; n <= 31; ++n) daily["imagesData"].push_back(PictureRecord(n, fmt::format("Day {}", n)));
    Json premium = {{"objectId", kPremiumId},
                    {"subCatname", "Premium Pack"},
                    {"subCatDisplayName", "Premium Pack"},
                    {"directoryURL", "packs/premium"},
                    {"isPremium", "true"}};
    for (int n = 1; n <= kPremiumCount; ++n) {
        // Released one a day from 14 February 2031; picture n is Birds picture (n - 1) % 8 + 1.
        const int day = 14 + n - 1;
        // February 2031 has 28 days, so picture 15 falls on day 28 and stays 02/28, picture 16 on
        // day 29 becomes 03/01, and picture 20 on day 33 becomes 03/05.
        const std::string date = day <= 28 ? fmt::format("02/{:02}/2031 00:00:00", day)
                                           : fmt::format("03/{:02}/2031 00:00:00", day - 28);
        Json picture = PictureRecord(n, fmt::format("Premium {}", n), date);
        picture["premiumSubCatId"] = kBirdsId;
        // Counts round the eight Birds pictures: 8 gives 8, 9 gives 1 and 20 gives 4.
        picture["originalImageId"] = std::to_string((n - 1) % 8 + 1);
        premium["imagesData"].push_back(picture);
    }
    Json category = {{"objectId", "VSXouwKKfb"}, {"name", "Free"}, {"subcategories", Json::array()}};
    // The packs are copied here, so their pictures must be added before this loop.
    for (const Json& pack : {birds, birds2, daily, premium}) category["subcategories"].push_back(pack);
    return Json{{"Categories", Json::array({category})}};
}

std::shared_ptr<KTDataModel::KTMetaDataModel> Catalogue() {
    return std::make_shared<KTDataModel::KTMetaDataModel>(CatalogueDocument(), false);
}

}  // namespace menus_testing
