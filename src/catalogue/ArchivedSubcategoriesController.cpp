/*
 * Keeps a list of pack ids in memory and mirrors it to a JSON file. Whichever list operation comes
 * first triggers the read through EnsureLoaded, and each change that is made is followed by a full
 * rewrite. A failed read is logged and leaves the list empty; a failed write is logged and
 * returned by the save, but adding and removing ignore that status and keep their change in
 * memory.
 */
#include "catalogue/ArchivedSubcategoriesController.h"

#include <algorithm>

#include "platform/Json.h"
#include "platform/JsonWriter.h"
#include "platform/KeptAside.h"
#include "platform/Log.h"

using platform::Json;
namespace js = platform::json;

namespace {

constexpr std::string_view kListKey = "Subcategories";

}  // namespace

ArchivedSubcategoriesController::ArchivedSubcategoriesController(const platform::DataDir& folder)
    : folder_(folder), path_((folder.Root() / kFileName).string()) {}

void ArchivedSubcategoriesController::GetArchivedSubcategories() {
    // Set before the read, so a failed one also counts as loaded and EnsureLoaded does not retry
    // it; calling this method again does.
    loaded_ = true;
    list_.clear();
    if (auto made = folder_.EnsureFile(kFileName); !made) {
        spdlog::error("archive: cannot create {}: {}", path_, made.message());
        return;
    }
    auto text = folder_.ReadText(kFileName);
    if (!text) {
        spdlog::error("archive: cannot read {}: {}", path_, text.message());
        return;
    }
    // A file just created is empty. That means an empty archive, and must not reach the parser and
    // be set aside as damaged.
    if (text->empty()) return;
    auto document = js::Parse(*text);
    // Each test guards the next: the key is looked up only in an object, and fetched only once it
    // is known to exist.
    bool readable = document && document->is_object() && document->contains(kListKey) &&
                    document->at(std::string(kListKey)).is_array();
    if (!readable) {
        // Keep what was there for someone to look at; the next save would otherwise replace it.
        auto kept = platform::KeepAside(folder_, kFileName);
        spdlog::error("archive: {} does not read; {}", path_,
                      kept ? "set aside as " + *kept : "and cannot be set aside: " + kept.message());
        return;
    }
    for (const auto& element : js::List(*document, kListKey)) {
        // Repeated ids in the file are kept as they stand.
        list_.push_back(js::TextOf(element));
        spdlog::debug("~~~archived {}", list_.back());
    }
}

bool ArchivedSubcategoriesController::AddSubcategoryToArchive(std::string_view packId) {
    EnsureLoaded();
    if (std::find(list_.begin(), list_.end(), packId) != list_.end()) return false;
    list_.emplace_back(packId);
    (void)SaveArchivedSubcategories();
    // Tells that the list changed, not that the file was written.
    return true;
}

void ArchivedSubcategoriesController::RemoveSubcategoryFromArchive(std::string_view packId) {
    EnsureLoaded();
    auto it = std::find(list_.begin(), list_.end(), packId);
    if (it != list_.end()) list_.erase(it);
    (void)SaveArchivedSubcategories();
}

bool ArchivedSubcategoriesController::ContainsSubcategory(std::string_view packId) {
    EnsureLoaded();
    return std::find(list_.begin(), list_.end(), packId) != list_.end();
}

platform::Status ArchivedSubcategoriesController::SaveArchivedSubcategories() {
    // Without this, a save made before any read would replace the stored ids with an empty list.
    EnsureLoaded();
    Json ids = Json::array();
    for (const auto& id : list_) ids.push_back(id);
    Json document = Json::object();
    document[std::string(kListKey)] = std::move(ids);
    auto written = folder_.WriteFile(kFileName, js::WriteSaved(document));
    if (!written) spdlog::error("archive: cannot write {}: {}", path_, written.message());
    return written;
}

const std::vector<std::string>& ArchivedSubcategoriesController::ArchivedSubcategories() {
    EnsureLoaded();
    return list_;
}

void ArchivedSubcategoriesController::EnsureLoaded() {
    if (!loaded_) GetArchivedSubcategories();
}
