/*
 * Feeds the world's time into the clock rules on each update and lays out the tray for the clock
 * shown or hidden. Visibility and counting are kept apart: HideTimer leaves the clock alone, and
 * StopTimer leaves the layout alone. start and StartTimer touch both.
 */
#include "board/hud/Timer.h"

#include "engine/core/World.h"

double Timer::Now() const {
    return world().time().time;
}

void Timer::start() {
    Show(true);
    clock_.Start(Now());
}

void Timer::update() {
    clock_.Update(Now());
    if (!clock_.IsRunning() || clock_.IsPaused()) return;
    if (engine::Text* label = timerLabel.get()) label->setText(clock_.GetFormatedTime());
}

void Timer::OnRestart() {
    clock_.OnRestart(Now());
}

void Timer::StartTimer(float seconds) {
    Show(true);
    clock_.StartTimer(seconds);
}

void Timer::HideTimer() {
    Show(false);
}

void Timer::Pause() {
    clock_.Pause();
}

void Timer::Resume() {
    clock_.Resume();
}

void Timer::StopTimer() {
    clock_.StopTimer();
}

void Timer::Show(bool shown) {
    shown_ = shown;
    if (engine::Object* view = inventoryPanel.get()) {
        const float height = shown ? kTrayViewHeightWithClock : kTrayViewHeightWithoutClock;
        const float top = shown ? kTrayViewTopWithClock : kTrayViewTopWithoutClock;
        view->transform().setSize({kTrayViewWidth, height});
        // Both layouts share a bottom edge: 392 + 1144 and 320 + 1216 are both 1536, so only the
        // top edge moves.
        view->transform().setAnchoredPosition({0, -top - height / 2});
    }
    if (engine::Object* o = timerInventoryBackground.get()) o->setActive(shown);
    if (engine::Object* o = nonTimerInventoryBackground.get()) o->setActive(!shown);
    if (engine::Object* o = timerBackground.get()) o->setActive(shown);
    if (engine::Text* label = timerLabel.get()) label->object().setActive(shown);
}
