#include "devtools/PostImageTagsToParse.h"

#include "devtools/CatalogueTables.h"
#include "devtools/TagText.h"
#include "platform/Log.h"

namespace devtools {

using platform::Json;
using platform::backend::ParseQuery;
namespace column = tables::column;
namespace json = platform::json;

namespace {

constexpr std::string_view kUniqueId = "Unique ID";

}  // namespace

PostImageTagsToParse::Dictionary PostImageTagsToParse::ReadSheet(const Json& sheet) {
    Dictionary dictionary;
    for (const auto& [packId, entries] : sheet.items()) {
        std::vector<ImageTags> kept;
        for (const auto& entry : entries) {
            ImageTags tags;
            tags.uniqueID = json::Text(entry, kUniqueId);
            if (tags.uniqueID.empty()) continue;
            tags.tags = SheetTags(entry);
            kept.push_back(std::move(tags));
        }
        dictionary[packId] = std::move(kept);
        spdlog::info("{}", packId);
    }
    return dictionary;
}

std::optional<std::vector<std::string>> PostImageTagsToParse::GetTags(const std::vector<ImageTags>& entries,
                                                                      std::string_view uniqueID) {
    for (const auto& entry : entries)
        if (entry.uniqueID == uniqueID) return entry.tags;
    return std::vector<std::string>{};
}

std::string PostImageTagsToParse::RemoveDiacritics(std::string_view text) {
    return devtools::RemoveDiacritics(text);
}

engine::Routine PostImageTagsToParse::Run() {
    return LoadJson();
}

engine::Routine PostImageTagsToParse::LoadJson() {
    auto sheet = LoadSheet(TAGS_FILE_PATH);
    if (!sheet) co_return;
    dictionary = ReadSheet(*sheet);
    spdlog::info(" JSON loaded ");
    auto getSubcategories = GetSubcategories();
    co_await getSubcategories;
}

engine::Routine PostImageTagsToParse::GetSubcategories() {
    if (!uploadSingleSubcategoryTags) {
        auto reading = ReadAllPacks(&subCategoriesList);
        co_await reading;
        if (Stopped()) co_return;
    } else if (subcategoryId.empty()) {
        spdlog::warn("no pack named (--pack ID, or --all-packs): the sheet was read and nothing is uploaded");
        Finish();
        co_return;
    } else {
        auto query = ParseQuery(std::string(tables::kSubCategory));
        query.WhereEqualTo("objectId", subcategoryId);
        auto first = Backend().First(query);
        while (!first.IsDone()) co_await nextFrame();
        if (!first.IsCompleted()) {
            Stop("GetCategories  : Faulted: pack " + subcategoryId + ": " + Failure(first));
            co_return;
        }
        spdlog::info(" All Subcategories fetched from server ");
        spdlog::info("{}", first.Result().ObjectId());
        subCategoriesList.push_back(first.Result());
    }
    auto getImages = GetImages();
    co_await getImages;
}

engine::Routine PostImageTagsToParse::GetImages() {
    spdlog::info(" Started fetching images ");
    for (const auto& pack : subCategoriesList) {
        // Only packs the sheet lists can get tags; the others' pictures are not worth a request.
        if (!dictionary.count(pack.ObjectId())) continue;
        auto query = ParseQuery(std::string(tables::kImages));
        query.WhereEqualTo(std::string(column::kImageSubCategory),
                           Reference(tables::kSubCategory, pack.ObjectId()));
        query.Include(std::string(column::kImageSubCategory));
        auto reading = ReadAllRows(query, "Error occured while reading images = ",
                                   "Error occured while reading images = ", &images[pack.ObjectId()]);
        co_await reading;
        if (Stopped()) co_return;
    }
    spdlog::info(" Images fetching completed");
    auto updateTags = UpdateTags();
    co_await updateTags;
}

engine::Routine PostImageTagsToParse::UpdateTags() {
    spdlog::info(" Started updateding tags");
    for (const auto& pack : subCategoriesList) {
        auto entries = dictionary.find(pack.ObjectId());
        if (entries == dictionary.end()) continue;
        spdlog::info(" Subcategory found \"{}\"in JSON List ", pack.ObjectId());
        const std::size_t before = saved_;
        for (const auto& picture : images[pack.ObjectId()]) {
            auto number = picture.GetInt(column::kImageId);
            if (!number) {
                Stop("picture " + picture.ObjectId() + " cannot take tags: " + number.message());
                co_return;
            }
            auto tags = GetTags(entries->second, std::to_string(*number));
            if (!tags || tags->empty()) continue;
            auto filling = FillTags(picture, std::move(*tags));
            co_await filling;
        }
        spdlog::info("pack {}: {} pictures tagged", pack.ObjectId(), saved_ - before);
    }
    EndWalk();
}

}  // namespace devtools
