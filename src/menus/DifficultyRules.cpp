#include "menus/DifficultyRules.h"

#include "play/KTProgressModel.h"

namespace menus {

bool ShadowsSupportedFor(play::KTPuzzleType type) {
    return type == play::KTPuzzleType::x42 || type == play::KTPuzzleType::x72 ||
           type == play::KTPuzzleType::x143;
}

std::optional<play::KTPuzzleType> PuzzleTypeForPieces(int pieceCount) {
    for (int i = 0; i < play::NUMBER_OF_PUZZLE_TYPES; ++i)
        if (play::kPieceCounts[static_cast<std::size_t>(i)] == pieceCount)
            return static_cast<play::KTPuzzleType>(i);
    return std::nullopt;
}

DifficultyView DifficultyViewFor(const play::KTProgressModel* record, int chosenPieceCount, bool rotation,
                                 bool clock) {
    DifficultyView view;
    for (int i = 0; i < play::NUMBER_OF_PUZZLE_TYPES; ++i) {
        const auto type = static_cast<play::KTPuzzleType>(i);
        const int pieces = play::kPieceCounts[static_cast<std::size_t>(i)];
        const bool chosen = pieces == chosenPieceCount;
        BarShown& bar = view.bars[static_cast<std::size_t>(i)];
        if (!record) {
            // Without a record only the chosen row changes.
            if (chosen) {
                view.offerContinue = false;
                bar.change = BarShown::Change::Clear;
            }
            continue;
        }
        const int counter = record->Counter(type, rotation, clock);
        if (counter != 0) {
            if (chosen) view.offerContinue = true;
            bar = {BarShown::Change::Show, static_cast<float>(counter) / static_cast<float>(pieces)};
        } else {
            if (chosen) view.offerContinue = false;
            bar.change = BarShown::Change::Clear;
        }
    }
    return view;
}

std::vector<KTInProgressModel> InProgressRowsFor(const play::KTProgressModel* record) {
    std::vector<KTInProgressModel> rows;
    if (!record) return rows;
    constexpr std::array<std::pair<bool, bool>, 4> kVariants = {
        std::pair{true, true}, std::pair{true, false}, std::pair{false, true}, std::pair{false, false}};
    for (int i = 0; i < play::NUMBER_OF_PUZZLE_TYPES; ++i) {
        const auto type = static_cast<play::KTPuzzleType>(i);
        for (auto [rotation, clock] : kVariants) {
            const float progress = record->GetProgress(type, rotation, clock);
            if (progress > 0)
                rows.emplace_back(static_cast<int>(rows.size()) + 1, type, rotation, clock, progress);
        }
    }
    return rows;
}

}  // namespace menus
