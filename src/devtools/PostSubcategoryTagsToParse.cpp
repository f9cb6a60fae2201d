#include "devtools/PostSubcategoryTagsToParse.h"

#include "core/KTConstants.h"
#include "devtools/CatalogueTables.h"
#include "devtools/TagText.h"
#include "platform/Log.h"

namespace devtools {

using platform::Json;
using platform::backend::ParseQuery;
namespace column = tables::column;
namespace json = platform::json;

namespace {

constexpr std::string_view kSubcategoryId = "Subcategory ID";

}  // namespace

PostSubcategoryTagsToParse::Dictionary PostSubcategoryTagsToParse::ReadSheet(
    const Json& sheet, std::vector<std::string>* repeated) {
    Dictionary dictionary;
    for (const auto& [key, entries] : sheet.items()) {
        for (const auto& entry : entries) {
            SubcategoryTags tags;
            tags.subcategoryID = json::Text(entry, kSubcategoryId);
            if (tags.subcategoryID.empty()) continue;
            tags.tags = SheetTags(entry).value_or(std::vector<std::string>{});
            // The first entry of a pack is the one that counts: a later one is a slip of the sheet's
            // author, and must not quietly undo the first.
            if (!dictionary.emplace(tags.subcategoryID, std::move(tags.tags)).second && repeated)
                repeated->push_back(tags.subcategoryID);
        }
        spdlog::info("{}", key);
    }
    return dictionary;
}

std::string PostSubcategoryTagsToParse::RemoveDiacritics(std::string_view text) {
    return devtools::RemoveDiacritics(text);
}

engine::Routine PostSubcategoryTagsToParse::Run() {
    return LoadJson();
}

engine::Routine PostSubcategoryTagsToParse::LoadJson() {
    auto sheet = LoadSheet(TAGS_FILE_PATH);
    if (!sheet) co_return;
    std::vector<std::string> repeated;
    dictionary = ReadSheet(*sheet, &repeated);
    for (const auto& id : repeated)
        spdlog::warn("pack {} is listed more than once in {}: its first entry's tags are kept", id,
                     TAGS_FILE_PATH);
    spdlog::info(" JSON loaded ");
    auto getSubcategories = GetSubcategories();
    co_await getSubcategories;
}

engine::Routine PostSubcategoryTagsToParse::GetSubcategories() {
    auto reading = ReadAllPacks(&subCategoriesList);
    co_await reading;
    if (Stopped()) co_return;
    auto updateTags = UpdateTags();
    co_await updateTags;
}

engine::Routine PostSubcategoryTagsToParse::UpdateTags() {
    for (const auto& pack : subCategoriesList) {
        if (pack.GetString(column::kPublishStatus).valueOr(std::string()) != KTConstants::SUBCATEGORY_LIVE)
            continue;
        auto tags = dictionary.find(pack.ObjectId());
        if (tags == dictionary.end() || tags->second.empty()) continue;
        spdlog::info(" Subcategory found \"{}\"in JSON List ", pack.ObjectId());
        auto filling = FillTags(pack, tags->second);
        co_await filling;
    }
    EndWalk();
}

}  // namespace devtools
