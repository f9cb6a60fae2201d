#include "devtools/PostSubcategoryTagsToParse.h"

#include "core/KTConstants.h"
#include "devtools/CatalogueTables.h"
#include "devtools/TagText.h"
#include "platform/Log.h"

namespace devtools {

using platform::Json;
using platform::backend::ParseObject;
using platform::backend::ParseQuery;
namespace column = tables::column;
namespace json = platform::json;

namespace {

constexpr std::string_view kSubcategoryId = "Subcategory ID";
constexpr std::string_view kTags = "Tags";

}  // namespace

PostSubcategoryTagsToParse::Dictionary PostSubcategoryTagsToParse::ReadSheet(
    const Json& sheet, std::vector<std::string>* repeated) {
    Dictionary dictionary;
    for (const auto& [key, entries] : sheet.items()) {
        for (const auto& entry : entries) {
            SubcategoryTags tags;
            tags.subcategoryID = json::Text(entry, kSubcategoryId);
            if (tags.subcategoryID.empty()) continue;
            if (auto list = entry.find(kTags); list != entry.end() && list->is_array())
                for (const auto& tag : *list) tags.tags.push_back(CleanTag(json::TextOf(tag)));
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
    auto sheet = ReadSheetFile(TAGS_FILE_PATH);
    if (!sheet) {
        Stop(sheet.message());
        co_return;
    }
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
    auto reading = ReadAllRows(ParseQuery(std::string(tables::kSubCategory)), "GetCategories  : Faulted",
                               "GetCategories  : Faulted", &subCategoriesList);
    co_await reading;
    if (Stopped()) co_return;
    spdlog::info(" All Subcategories fetched from server ");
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
        auto current = pack.GetStringList(column::kTags);
        if (current && !current->empty()) continue;
        ParseObject row = pack;
        row.Set(column::kTags, tags->second);
        auto saveCall = SaveCall(row);
        co_await saveCall;
    }
    EndWalk();
}

}  // namespace devtools
