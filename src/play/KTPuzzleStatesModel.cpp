/*
 * Holds two lists, the progress records and the completions, and converts both to and from one
 * JSON document. Lookups work either by exact puzzle id or by a text the id starts with, which
 * lets a caller address a whole pack. Records are handed out as shared pointers, so a counter
 * changed by the running puzzle shows up in the next ToJsonNode without being stored back. A win
 * moves a puzzle from the first list towards the second through MarkAsCompleted.
 */
#include "play/KTPuzzleStatesModel.h"

#include <algorithm>

#include "play/PuzzleId.h"
#include "play/SavedNumbers.h"

namespace play {

namespace json = platform::json;
using platform::Json;

namespace {

constexpr std::string_view kStatesKey = "puzzleStates";
constexpr std::string_view kCompletedKey = "puzzlesCompleted";

// substr cuts at the end of a shorter text, so a prefix longer than the id simply fails to match.
// The comparison knows nothing of pack names: "Birds" fits "Birds_7" and "Birdsong_7" alike, and
// an empty prefix fits every id.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// An id from which no picture number can be read matches no picture.
bool IsPicture(const KTPuzzleStatesModel::KTPuzzleCompleted& c, int imageId) {
    const std::optional<int> number = PictureNumberOf(c.puzzleId);
    return number && *number == imageId;
}

}  // namespace

std::optional<KTPuzzleStatesModel::KTPuzzleCompleted> KTPuzzleStatesModel::KTPuzzleCompleted::FromJson(
    const Json& node) {
    if (!node.is_object()) return std::nullopt;
    const std::optional<KTPuzzleType> type = ParsePuzzleType(json::Text(node, "puzzleType"));
    if (!type) return std::nullopt;
    KTPuzzleCompleted c;
    c.puzzleType = *type;
    c.puzzleId = json::Text(node, "puzzle_id");
    c.timeSpent = SavedFloat(node, "timeSpent");
    c.rotationEnabled = json::Flag(node, "rotationEnabled");
    return c;
}

Json KTPuzzleStatesModel::KTPuzzleCompleted::ToJsonNode() const {
    Json node = Json::object();
    node["puzzle_id"] = puzzleId;
    node["timeSpent"] = timeSpent;
    node["rotationEnabled"] = rotationEnabled;
    // Saved as the enum's integer, so renumbering KTPuzzleType would change the meaning of
    // completions already saved.
    node["puzzleType"] = static_cast<int>(puzzleType);
    return node;
}

KTPuzzleStatesModel KTPuzzleStatesModel::FromJson(const Json& root, int* skipped) {
    KTPuzzleStatesModel model;
    int unreadable = 0;
    for (const Json& element : json::List(root, kStatesKey)) {
        // A record is an object whose "progress" is an object; anything else cannot be read.
        const auto progress = element.is_object() ? element.find("progress") : element.end();
        // The end iterator stands for both a non-object and an object without the key, so it must
        // be tested before progress is dereferenced.
        if (progress == element.end() || !progress->is_object()) {
            ++unreadable;
            continue;
        }
        model.puzzles.push_back(std::make_shared<KTProgressModel>(KTProgressModel::FromJson(*progress)));
    }
    for (const Json& element : json::List(root, kCompletedKey)) {
        if (auto completed = KTPuzzleCompleted::FromJson(element)) {
            model.puzzlesCompleted.push_back(std::move(*completed));
        } else {
            ++unreadable;
        }
    }
    // One total for both lists: a broken record and a completion of unknown type give 2. It is
    // written even when it is 0, so the caller need not set it first.
    if (skipped) *skipped = unreadable;
    return model;
}

Json KTPuzzleStatesModel::ToJsonNode() const {
    Json states = Json::array();
    for (const auto& record : puzzles) states.push_back(record->ToJsonNode());
    Json completed = Json::array();
    for (const KTPuzzleCompleted& c : puzzlesCompleted) completed.push_back(c.ToJsonNode());
    Json root = Json::object();
    root[std::string(kStatesKey)] = std::move(states);
    root[std::string(kCompletedKey)] = std::move(completed);
    return root;
}

// The caller gets the listed object itself, not a copy; changing it changes the model.
std::shared_ptr<KTProgressModel> KTPuzzleStatesModel::GetProgressModel(std::string_view puzzleId) const {
    for (const auto& record : puzzles) {
        if (record->puzzleId == puzzleId) return record;
    }
    return nullptr;
}

void KTPuzzleStatesModel::ReplaceProgressModel(const std::shared_ptr<KTProgressModel>& record) {
    // The other methods dereference the entries of puzzles without a check, so a null must not get
    // into the list.
    if (!record) return;
    bool found = false;
    // Runs on after a match because a loaded document may hold the same id twice, and an older
    // duplicate must not survive beside the new record. The place in the list is kept.
    for (auto& existing : puzzles) {
        if (existing->puzzleId == record->puzzleId) {
            existing = record;
            found = true;
        }
    }
    if (!found) puzzles.push_back(record);
}

void KTPuzzleStatesModel::RemoveProgressModel(std::string_view prefix) {
    std::erase_if(puzzles, [prefix](const auto& record) { return StartsWith(record->puzzleId, prefix); });
}

int KTPuzzleStatesModel::GetDownloadedAndInProgressCount(
    const std::vector<std::string>& packFolderNames,
    const std::function<bool(const std::string&)>& isDownloaded) const {
    int count = 0;
    for (const auto& record : puzzles) {
        for (const std::string& pack : packFolderNames) {
            // isDownloaded is asked again for each matching record and pack, after the cheaper
            // text test. With both "Bird" and "Birds" on the device, the record "Birds_7" adds 2.
            if (StartsWith(record->puzzleId, pack) && isDownloaded(pack)) ++count;
        }
    }
    return count;
}

// The finished variant's counter must already be 0 when this is called, as UpdateProgress leaves
// it after the last join; otherwise the record stays listed as in progress. A picture also being
// played at another difficulty keeps its record.
void KTPuzzleStatesModel::MarkAsCompleted(const KTPuzzleCompleted& completed,
                                          std::string_view currentPuzzleId) {
    if (auto record = GetProgressModel(currentPuzzleId); record && !record->IsAnyPuzzleInProgress()) {
        // The local record still owns its object during the erase, so a currentPuzzleId that views
        // that object's own id stays valid.
        std::erase_if(puzzles, [currentPuzzleId](const auto& r) { return r->puzzleId == currentPuzzleId; });
    }
    puzzlesCompleted.push_back(completed);
}

std::vector<KTPuzzleStatesModel::KTPuzzleCompleted> KTPuzzleStatesModel::GetCompletedModel(
    std::string_view prefix) const {
    std::vector<KTPuzzleCompleted> found;
    for (const KTPuzzleCompleted& c : puzzlesCompleted) {
        if (StartsWith(c.puzzleId, prefix)) found.push_back(c);
    }
    return found;
}

// Appends to list without clearing it, so results of several calls can be gathered. The list must
// not be puzzlesCompleted itself, since growing it would break the loop.
void KTPuzzleStatesModel::GetCompletedModelWithIds(std::string_view prefix, int imageId,
                                                   std::vector<KTPuzzleCompleted>& list) const {
    for (const KTPuzzleCompleted& c : puzzlesCompleted) {
        if (StartsWith(c.puzzleId, prefix) && IsPicture(c, imageId)) list.push_back(c);
    }
}

// Leaves the progress records alone; forgetting a pack entirely also takes RemoveProgressModel
// with the same prefix.
void KTPuzzleStatesModel::RemoveCompletedModel(std::string_view prefix) {
    std::erase_if(puzzlesCompleted,
                  [prefix](const KTPuzzleCompleted& c) { return StartsWith(c.puzzleId, prefix); });
}

std::optional<std::string> KTPuzzleStatesModel::GetMaxCompletedPremiumPuzzle(
    const std::vector<KTPuzzleCompleted>* list, int imageId, std::string_view subCatName) {
    if (!list) return std::nullopt;
    int largest = -1;
    for (const KTPuzzleCompleted& c : *list) {
        // The pack name must match in full here, unlike in the prefix searches. The maximum is
        // taken over enum values, which gives the largest piece count only while the enum ascends
        // by size: completions at x42 and x143 give "143".
        if (IsPicture(c, imageId) && PackNameOf(c.puzzleId) == subCatName)
            largest = std::max(largest, static_cast<int>(c.puzzleType));
    }
    // largest is still -1 when nothing matched, and that is no puzzle type.
    if (!IsPuzzleType(largest)) return std::nullopt;
    return std::to_string(PieceCountOf(static_cast<KTPuzzleType>(largest)));
}

bool KTPuzzleStatesModel::IsCompletedPuzzle(const std::vector<KTPuzzleCompleted>* list, int imageId,
                                            std::string_view subCatName) {
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [&](const KTPuzzleCompleted& c) {
        return IsPicture(c, imageId) && static_cast<int>(c.puzzleType) >= 0 &&
               PackNameOf(c.puzzleId) == subCatName;
    });
}

float KTPuzzleStatesModel::GetFastestTime() const {
    std::optional<float> fastest;
    for (const KTPuzzleCompleted& c : puzzlesCompleted) {
        // The strict comparison drops completions stored with kNoTime: times of 120, 95 and 99999
        // give 95. An empty optional marks that no time has been found yet, so the first real one
        // is taken whatever its size.
        if (c.timeSpent < kNoTime && (!fastest || c.timeSpent < *fastest)) fastest = c.timeSpent;
    }
    return fastest.value_or(-1.0f);
}

}  // namespace play
