#pragma once
// The play popups' rules, apart from their pixels: what the difficulty popup shows for a picture's
// progress record and the chosen rotation and clock (the New or Continue button, and the bar of
// each piece count), and which rows the continue popup lists.
#include <array>
#include <optional>
#include <vector>

#include "play/KTPuzzleType.h"

namespace play {
class KTProgressModel;
}

namespace menus {

// Piece shadows are drawn for the three smaller counts only.
bool ShadowsSupportedFor(play::KTPuzzleType type);
// The difficulty with that piece count; none for any other number.
std::optional<play::KTPuzzleType> PuzzleTypeForPieces(int pieceCount);

struct BarShown {
    enum class Change { Keep, Clear, Show };
    Change change = Change::Keep;
    float value = 0;  // with Show: counter / piece count
};

struct DifficultyView {
    // Whether the chosen variant is in progress: Continue then, else New. None: the buttons
    // stay as they are (a chosen count that is none of the five).
    std::optional<bool> offerContinue;
    std::array<BarShown, play::NUMBER_OF_PUZZLE_TYPES> bars;  // 42 to 550
};

// `record`: the picture's progress record, or none.
DifficultyView DifficultyViewFor(const play::KTProgressModel* record, int chosenPieceCount, bool rotation,
                                 bool clock);

// One row of the continue popup.
class KTInProgressModel {
  public:
    KTInProgressModel(int number, play::KTPuzzleType type, bool rotation, bool timer, float progress)
        : number_(number), type_(type), rotation_(rotation), timer_(timer), progress_(progress) {}

    int Number() const { return number_; }  // from 1
    play::KTPuzzleType Type() const { return type_; }
    bool Rotation() const { return rotation_; }
    bool Timer() const { return timer_; }
    float Progress() const { return progress_; }

  private:
    int number_;
    play::KTPuzzleType type_;
    bool rotation_;
    bool timer_;
    float progress_;
};

// Every variant in progress, by difficulty and within one by rotation on before off, then clock
// on before off; numbered from 1.
std::vector<KTInProgressModel> InProgressRowsFor(const play::KTProgressModel* record);

}  // namespace menus
