#include "menus/DifficultyViewController.h"

#include "core/GameDirector.h"
#include "core/KTToggleWidgets.h"
#include "engine/core/World.h"
#include "menus/DifficultyRules.h"
#include "menus/MenuScreens.h"
#include "menus/ProgressHandler.h"
#include "platform/Json.h"
#include "play/KTProgressModel.h"
#include "play/KTPuzzleStatesModel.h"
#include "services/SoundFxManager.h"

namespace {

CustomToggle* OnlyToggle(CustomToggleGroup* group) {
    return group && !group->toggles.empty() ? group->toggles.front().get() : nullptr;
}

}  // namespace

void DifficultyViewController::awake() {
    handleMessage(std::string(menus::kCloseMessage), &DifficultyViewController::OnCloseButtonClick);
}

void DifficultyViewController::start() {
    LoadChoice();
    for (auto* group : {difficultyToggleGroup.get(), rotationToggleGroup.get(), timerToggleGroup.get()})
        if (group) group->updateView.subscribe(this, &DifficultyViewController::UpdateDifficultyView);
    // The choice was just read from the hub: nothing to copy back.
    SetDifficultyView();
}

void DifficultyViewController::LoadChoice() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (CustomToggleGroup* rotation = rotationToggleGroup.get()) {
        rotation->currentValue = hub->rotationEnabled ? kRotationOn : kRotationOff;
        rotation->UpdateGroup();
    }
    // A group of one toggle flips on UpdateGroup: its switch is set directly, without a sound.
    if (CustomToggle* clock = OnlyToggle(timerToggleGroup.get())) clock->Toggle(hub->timerEnabled);
    const auto type = play::IsPuzzleType(hub->puzzleType) ? static_cast<play::KTPuzzleType>(hub->puzzleType)
                                                          : play::KTPuzzleType::x42;
    hub->shadowsSupported = menus::ShadowsSupportedFor(type);
    if (CustomToggleGroup* difficulty = difficultyToggleGroup.get()) {
        difficulty->currentValue = std::to_string(play::PieceCountOf(type));
        difficulty->UpdateGroup();
    }
}

void DifficultyViewController::UpdateDifficultyView() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (CustomToggleGroup* rotation = rotationToggleGroup.get())
        hub->rotationEnabled = rotation->currentValue == kRotationOn;
    if (CustomToggleGroup* difficulty = difficultyToggleGroup.get()) {
        std::optional<int> pieces = platform::json::ParseInteger(difficulty->currentValue);
        if (auto type = menus::PuzzleTypeForPieces(pieces.value_or(0))) {
            hub->puzzleType = static_cast<int>(*type);
            hub->shadowsSupported = menus::ShadowsSupportedFor(*type);
        }
    }
    SetDifficultyView();
}

void DifficultyViewController::SetDifficultyView() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (CustomToggle* clock = OnlyToggle(timerToggleGroup.get())) hub->timerEnabled = clock->toggleOn;
    const int chosen = difficultyToggleGroup
                           ? platform::json::ParseInteger(difficultyToggleGroup->currentValue).value_or(0)
                           : 0;
    std::shared_ptr<play::KTProgressModel> record =
        hub->puzzleStates ? hub->puzzleStates->GetProgressModel(hub->currentPuzzleID) : nullptr;
    const menus::DifficultyView view =
        menus::DifficultyViewFor(record.get(), chosen, hub->rotationEnabled, hub->timerEnabled);
    if (view.offerContinue) {
        if (engine::Object* button = buttonNewGame.get()) button->setActive(!*view.offerContinue);
        if (engine::Object* button = buttonContinueGame.get()) button->setActive(*view.offerContinue);
    }
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        ProgressHandler* bar = handlers[i].get();
        if (!bar) continue;
        switch (view.bars[i].change) {
            case menus::BarShown::Change::Show:
                bar->UpdateProgress(view.bars[i].value);
                break;
            case menus::BarShown::Change::Clear:
                bar->ClearProgress();
                break;
            case menus::BarShown::Change::Keep:
                break;
        }
    }
}

void DifficultyViewController::Start(bool resume) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    hub->isResumeGame = resume;
    hub->RunPuzzleScene();
}

void DifficultyViewController::OnNewButtonClick() {
    Start(false);
}

void DifficultyViewController::OnContinueButtonClick() {
    Start(true);
}

void DifficultyViewController::OnCloseButtonClick() {
    menus::SendToPopupHost(world(), menus::kDifficultyCloseMessage);
}
