/*
 * Builds one selectable row per game in progress and turns the selected row into the hub settings
 * that a resumed game starts from. UpdateInprogressView has to run first: it fills
 * inprogressModels and inProgressCells in step, and gives row k the text of k as its toggle value.
 * The toggle group then calls updateSelectedCell, which parses that text back into an index for
 * setDirectorValuesFromIndex. Closing and starting anew go to the popup host as messages.
 */
#include "menus/KTInProgressViewController.h"

#include "core/GameDirector.h"
#include "core/KTToggleWidgets.h"
#include "engine/core/World.h"
#include "menus/KTInprogressCell.h"
#include "menus/MenuScreens.h"
#include "platform/Json.h"
#include "play/KTProgressModel.h"
#include "play/KTPuzzleStatesModel.h"
#include "services/SoundFxManager.h"

void KTInProgressViewController::awake() {
    handleMessage(std::string(menus::kCloseMessage), &KTInProgressViewController::OnCloseButtonClick);
}

void KTInProgressViewController::start() {
    if (CustomToggleGroup* group = toggleGroup.get())
        group->updateView.subscribe(this, &KTInProgressViewController::updateSelectedCell);
}

void KTInProgressViewController::UpdateInprogressView() {
    GameDirector* hub = GameDirector::Instance(world());
    engine::Object* parent = panel.get();
    // The rows are built once: a call that finds rows already listed changes nothing.
    if (!hub || !parent || !inProgressCells.empty()) return;
    std::shared_ptr<play::KTProgressModel> record =
        hub->puzzleStates ? hub->puzzleStates->GetProgressModel(hub->currentPuzzleID) : nullptr;
    inprogressModels = menus::InProgressRowsFor(record.get());
    engine::Transform& rect = parent->transform();
    rect.setSizeWithCurrentAnchors(engine::Axis::Vertical,
                                   kPanelHeightPerRow * static_cast<float>(inprogressModels.size()));
    if (engine::Object* content = scrollContent.get())
        content->transform().setSizeWithCurrentAnchors(
            engine::Axis::Vertical, kRowStep * static_cast<float>(inprogressModels.size() + 1));
    CustomToggleGroup* group = toggleGroup.get();
    for (std::size_t k = 0; k < inprogressModels.size(); ++k) {
        engine::Object* row = world().instantiate(inProgressCellPrefeb, parent);
        if (!row) return;
        row->transform().setLocalScale({1, 1, 1});
        const glm::vec3 at = row->transform().localPosition();
        // Offsets count from the template's own height and start one full step down. Three rows
        // sit 160, 320 and 480 below it, in a panel 465 tall, while the scroll content gets one
        // step more than there are rows, 640.
        row->transform().setLocalPosition({kRowX, at.y - kRowStep * static_cast<float>(k + 1), at.z});
        const menus::KTInProgressModel& model = inprogressModels[k];
        if (KTInprogressCell* cell = row->get<KTInprogressCell>())
            cell->UpdateFields(model.Number(), model.Type(), model.Rotation(), model.Timer(),
                               model.Progress());
        if (CustomToggle* toggle = row->get<CustomToggle>()) {
            // The value is the row's index in inprogressModels, so rows and models must keep the
            // same order.
            toggle->value = std::to_string(k);
            toggle->toggleGroup = engine::Handle<CustomToggleGroup>(group);
            if (group) group->AddToggle(*toggle);
        }
        inProgressCells.push_back(row->handle());
    }
    if (inProgressCells.empty()) return;
    if (CustomToggle* first = inProgressCells.front()->get<CustomToggle>()) first->Toggle();
    // Set by hand so that the first row's values reach the hub before the player taps anything.
    if (group) group->currentValue = "0";
    updateSelectedCell();
}

void KTInProgressViewController::updateSelectedCell() {
    CustomToggleGroup* group = toggleGroup.get();
    if (inprogressModels.size() == 1) {
        if (group) group->currentValue = "0";
        // A group of one flips its one row on a tap; the only row stays the chosen one, and
        // looks it.
        if (CustomToggle* only =
                inProgressCells.front() ? inProgressCells.front()->get<CustomToggle>() : nullptr)
            only->Toggle(true);
        setDirectorValuesFromIndex(0);
        return;
    }
    if (!group) return;
    // Text that is not a number leaves the hub as it was.
    std::optional<int> index = platform::json::ParseInteger(group->currentValue);
    if (index) setDirectorValuesFromIndex(*index);
}

void KTInProgressViewController::setDirectorValuesFromIndex(int index) {
    GameDirector* hub = GameDirector::Instance(world());
    // With two rows, 0 and 1 pass, while -1 and 2 are dropped and the hub keeps its earlier
    // choice.
    if (!hub || index < 0 || index >= static_cast<int>(inprogressModels.size())) return;
    const menus::KTInProgressModel& row = inprogressModels[static_cast<std::size_t>(index)];
    hub->puzzleType = static_cast<int>(row.Type());
    hub->rotationEnabled = row.Rotation();
    hub->timerEnabled = row.Timer();
    hub->shadowsSupported = menus::ShadowsSupportedFor(row.Type());
    hub->isResumeGame = true;
}

void KTInProgressViewController::OnContinueButtonClick() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    // Selecting a row already set this, but OnNewButtonClick clears it, so it is set again before
    // the scene runs.
    hub->isResumeGame = true;
    hub->RunPuzzleScene();
}

void KTInProgressViewController::OnNewButtonClick() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    // Only this flag changes: the hub still holds the selected row's piece count, rotation and
    // clock when the difficulty popup takes over.
    hub->isResumeGame = false;
    menus::SendToPopupHost(world(), menus::kNewGameInProgressMessage);
}

void KTInProgressViewController::OnCloseButtonClick() {
    menus::SendToPopupHost(world(), menus::kInProgressCloseMessage);
}
