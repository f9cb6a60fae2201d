#pragma once
// The progress record of one picture: its puzzle id and one progress counter per puzzle variant.
// A counter of 0 means the variant is not in progress; starting it sets 1, each join of two piece
// groups adds 1, and the join that completes the picture (the counter reaching the piece count)
// sets it back to 0. The menus show counter / piece count as a bar and offer Continue for it.
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "play/KTPuzzleType.h"

namespace play {

class KTProgressModel {
  public:
    // The four counters of one difficulty, by rotation ("r" on, "s" off) and clock ("t", "nt").
    struct DifficultyObject {
        int progress_s_nt = 0;
        int progress_r_nt = 0;
        int progress_s_t = 0;
        int progress_r_t = 0;

        int& Counter(bool rotation, bool clock);
        int Counter(bool rotation, bool clock) const;
        static DifficultyObject FromJson(const platform::Json& node);
        platform::Json ToJsonNode() const;
    };

    // A record with all 20 counters at 0.
    explicit KTProgressModel(std::string id = {}) : puzzleId(std::move(id)) {}
    // The value of a record's "progress" key. A missing "puzzle_id" gives a record with no id,
    // which matches no picture; a difficulty that is missing, empty or no object reads as zeros.
    static KTProgressModel FromJson(const platform::Json& progress);
    // {"progress": {"42": {...}, ..., "550": {...}, "puzzle_id": id}}, every counter as text.
    platform::Json ToJsonNode() const;

    // A difficulty outside the five changes nothing and reads as not in progress.
    void ResetProgress(KTPuzzleType type, bool rotation, bool clock);
    // One more; reaching the piece count is completion, which sets the counter to 0.
    void UpdateProgress(KTPuzzleType type, bool rotation, bool clock);
    // Sets the counter outright (a restored board says how far the game is); the piece count
    // itself, a completed game, is stored as 0.
    void SetProgress(KTPuzzleType type, bool rotation, bool clock, int counter);
    int Counter(KTPuzzleType type, bool rotation, bool clock) const;
    float GetProgress(KTPuzzleType type, bool rotation, bool clock) const;
    bool IsPuzzleInProgress(KTPuzzleType type, bool rotation, bool clock) const;
    // Any counter above 0.
    bool IsAnyPuzzleInProgress() const;

    // The board snapshot file of a variant: puzzle id, "_", piece count, "_", "r" or "s", "t" or
    // "nt" (Birds_7_143_rnt).
    std::string GetFileNameForPuzzle(const PuzzleVariant& variant) const;

    DifficultyObject* Difficulty(KTPuzzleType type);
    const DifficultyObject* Difficulty(KTPuzzleType type) const;

    DifficultyObject x42, x72, x143, x288, x550;
    std::string puzzleId;
};

}  // namespace play
