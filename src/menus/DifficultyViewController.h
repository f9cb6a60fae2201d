#pragma once
// DifficultyViewController: the difficulty popup. The player picks the piece count, rotation and
// clock for the chosen picture, sees how far each piece count got with that rotation and clock,
// and starts a new game or continues the one in progress. Every choice is written into the hub at
// once and stays there as the next popup's default. The popup host slides it in and out.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "play/KTPuzzleType.h"

class CustomToggleGroup;
class ProgressHandler;

namespace engine {
class Object;
}

class DifficultyViewController : public engine::Component {
  public:
    static constexpr const char* kRotationOn = "R";
    static constexpr const char* kRotationOff = "S";

    engine::Handle<engine::Object> buttonNewGame;
    engine::Handle<engine::Object> buttonContinueGame;
    engine::Handle<CustomToggleGroup> difficultyToggleGroup;
    engine::Handle<CustomToggleGroup> rotationToggleGroup;
    engine::Handle<CustomToggleGroup> timerToggleGroup;
    // x42Handler to x550Handler.
    std::array<engine::Handle<ProgressHandler>, play::NUMBER_OF_PUZZLE_TYPES> handlers;

    // After every tap on a switch, and when the host closes the popup.
    void UpdateDifficultyView();
    void OnNewButtonClick();
    void OnContinueButtonClick();
    void OnCloseButtonClick();

  protected:
    void awake() override;
    void start() override;

  private:
    void LoadChoice();
    void SetDifficultyView();
    void Start(bool resume);
};
