#include "devtools/TagUploader.h"

#include "devtools/CatalogueTables.h"
#include "devtools/TagText.h"
#include "platform/DataDir.h"
#include "platform/Log.h"

namespace devtools {

using platform::ErrorKind;
using platform::Json;
using platform::MakeError;
using platform::backend::ParseObject;
using platform::backend::ParseQuery;

namespace {

constexpr std::string_view kTags = "Tags";

}  // namespace

platform::Result<Json> TagUploader::ReadSheetFile(const std::string& path) {
    auto bytes = platform::ReadWholeFile(path, kMaxSheetBytes);
    if (!bytes) return MakeError(bytes.kind(), "cannot read the tag sheet " + path + ": " + bytes.message());
    auto sheet = platform::json::Parse(platform::AsText(*bytes));
    if (!sheet)
        return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + " is no JSON: " + sheet.message());
    if (!sheet->is_object())
        return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + " holds no JSON object");
    for (const auto& [key, value] : sheet->items()) {
        if (!value.is_array())
            return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + ": \"" + key + "\" holds no list");
        for (const auto& entry : value)
            if (!entry.is_object())
                return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + ": \"" + key +
                                                         "\" holds an entry that is no object");
    }
    return std::move(*sheet);
}

std::optional<std::vector<std::string>> TagUploader::SheetTags(const Json& entry) {
    auto list = entry.find(kTags);
    if (list == entry.end() || !list->is_array()) return std::nullopt;
    std::vector<std::string> tags;
    for (const auto& tag : *list) tags.push_back(CleanTag(platform::json::TextOf(tag)));
    return tags;
}

std::optional<Json> TagUploader::LoadSheet(const std::string& path) {
    auto sheet = ReadSheetFile(path);
    if (!sheet) {
        Stop(sheet.message());
        return std::nullopt;
    }
    return std::move(*sheet);
}

engine::Routine TagUploader::ReadAllPacks(std::vector<ParseObject>* packs) {
    auto reading = ReadAllRows(ParseQuery(std::string(tables::kSubCategory)), "GetCategories  : Faulted",
                               "GetCategories  : Faulted", packs);
    co_await reading;
    if (!Stopped()) spdlog::info(" All Subcategories fetched from server ");
}

engine::Routine TagUploader::FillTags(ParseObject row, std::vector<std::string> tags) {
    // Tags a row has already were set by hand or by an earlier run, and are never overwritten.
    if (auto current = row.GetStringList(tables::column::kTags); current && !current->empty()) co_return;
    row.Set(tables::column::kTags, tags);
    auto saveCall = SaveCall(std::move(row));
    co_await saveCall;
}

engine::Routine TagUploader::SaveCall(platform::backend::ParseObject row) {
    auto saving = Backend().Save(row);
    while (!saving.IsDone()) co_await nextFrame();
    if (saving.IsCompleted()) {
        ++saved_;
    } else {
        ++failed_;
        spdlog::error("Error saving = {} ({} {})", Failure(saving), row.ClassName(), row.ObjectId());
    }
}

void TagUploader::EndWalk() {
    spdlog::info(" Completed ");
    if (failed_ > 0) {
        Stop(std::to_string(failed_) + " rows kept their old tags because their saves failed (" +
             std::to_string(saved_) + " saved)");
        return;
    }
    spdlog::info("{} rows got tags", saved_);
    Finish();
}

}  // namespace devtools
