#pragma once
// All the saved play state but the board snapshots: the progress record of every picture in
// progress and every completion. The hub holds one for the whole run; the menus query it, the
// puzzle flow finds and creates records in it, and the win appends completions. Records are
// shared: the running puzzle holds the same record object the model lists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"
#include "play/KTProgressModel.h"

namespace play {

class KTPuzzleStatesModel {
  public:
    // One finished game. A completion keeps no clock switch.
    struct KTPuzzleCompleted {
        KTPuzzleType puzzleType = KTPuzzleType::x42;
        std::string puzzleId;
        float timeSpent = 0;  // seconds; 99999 when the clock said exactly 0
        bool rotationEnabled = false;

        // None when "puzzleType" is missing or neither a difficulty's value nor its name.
        static std::optional<KTPuzzleCompleted> FromJson(const platform::Json& node);
        platform::Json ToJsonNode() const;
    };

    // The time a completion stores when the clock read exactly 0; never a best time.
    static constexpr float kNoTime = 99999;

    // The puzzle-states document. Entries that cannot be read are skipped and counted in
    // `skipped`; everything else is read.
    static KTPuzzleStatesModel FromJson(const platform::Json& root, int* skipped = nullptr);
    // {"puzzleStates": [records], "puzzlesCompleted": [completions]}.
    platform::Json ToJsonNode() const;

    // The first record with exactly that id, or none.
    std::shared_ptr<KTProgressModel> GetProgressModel(std::string_view puzzleId) const;
    // Every record with the record's id becomes the record; with none it is appended.
    void ReplaceProgressModel(const std::shared_ptr<KTProgressModel>& record);
    // Removes every record whose id starts with the text.
    void RemoveProgressModel(std::string_view prefix);
    // For every record, one for each of the packs (by folder name) its id starts with that is on
    // the device.
    int GetDownloadedAndInProgressCount(const std::vector<std::string>& packFolderNames,
                                        const std::function<bool(const std::string&)>& isDownloaded) const;
    // A win: the record of the current puzzle goes when none of its variants is still in progress;
    // the completion is appended in every case.
    void MarkAsCompleted(const KTPuzzleCompleted& completed, std::string_view currentPuzzleId);
    std::vector<KTPuzzleCompleted> GetCompletedModel(std::string_view prefix) const;
    void GetCompletedModelWithIds(std::string_view prefix, int imageId,
                                  std::vector<KTPuzzleCompleted>& list) const;
    void RemoveCompletedModel(std::string_view prefix);
    // Among the completions of that picture (number) whose pack is exactly the name, the largest
    // difficulty's piece count as text ("42" to "550"); none without such a completion.
    static std::optional<std::string> GetMaxCompletedPremiumPuzzle(const std::vector<KTPuzzleCompleted>* list,
                                                                   int imageId, std::string_view subCatName);
    // Whether such a completion exists; false without a list.
    static bool IsCompletedPuzzle(const std::vector<KTPuzzleCompleted>* list, int imageId,
                                  std::string_view subCatName);
    // The best time of all completions; -1 when there is none (completions at kNoTime are none).
    float GetFastestTime() const;

    std::vector<std::shared_ptr<KTProgressModel>> puzzles;
    std::vector<KTPuzzleCompleted> puzzlesCompleted;
};

}  // namespace play
