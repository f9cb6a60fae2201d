/*
 * Turns the application's pause signal into a rescheduling of the reminders; resuming does
 * nothing, nor does a pause while either director flag is set.
 */
#include "services/device/KTQuitGameScript.h"

#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "services/device/KTLocalNotificationController.h"

void KTQuitGameScript::onPause(bool paused) {
    if (!paused) return;
    GameDirector* director = GameDirector::Instance(world());
    if (!director || director->IsFacebookConnect || director->IsInAppPurchase) return;
    if (auto* reminders = director->Service<KTLocalNotificationController>()) reminders->DailyNotifications();
}
