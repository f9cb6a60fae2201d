/*
 * Turns the hub's timer ticks into the texts of a countdown to the next premium picture. It
 * listens while enabled, and each tick moves through stages kept in flags: today's picture is
 * found, the time left is measured, then it is counted down. The finding tick does not measure;
 * that waits for a later one. The texts are rebuilt on each counting tick, so readers can take
 * them at any moment.
 */
#include "menus/KTPremiumPackTimer.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/UtilityShared.h"

namespace {
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kMillisecondsPerSecond = 1000;
}  // namespace

CountdownParts CountdownPartsOf(std::int64_t remainingSeconds) {
    // Once the next picture is due the countdown rests at zero: a clock that runs past the
    // release shows no negative time.
    const std::int64_t s = remainingSeconds > 0 ? remainingSeconds : 0;
    // Each part is what the larger unit leaves over: 93784 seconds give "1", "2", "3" and "4",
    // that is 86400 + 7200 + 180 + 4.
    return {std::to_string(s / kSecondsPerDay), std::to_string(s % kSecondsPerDay / kSecondsPerHour),
            std::to_string(s % kSecondsPerHour / kSecondsPerMinute), std::to_string(s % kSecondsPerMinute)};
}

void KTPremiumPackTimer::onEnable() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        hub->TimerTick.subscribe(this, &KTPremiumPackTimer::Tick);
}

void KTPremiumPackTimer::onDisable() {
    if (GameDirector* hub = GameDirector::Instance(world()))
        hub->TimerTick.unsubscribe(this, &KTPremiumPackTimer::Tick);
}

bool KTPremiumPackTimer::FindPremiumImage() {
    GameDirector* hub = GameDirector::Instance(world());
    // Once found, the answer is kept and the search is not repeated. Before the catalogue and the
    // server time are there it returns false, and the caller may ask again.
    if (isPremiumImageSet || !hub || !hub->MetaDataModel || !hub->isServerTimeFetched)
        return isPremiumImageSet;
    isPremiumImageSet = Utility::SetIsPremiumImageAvailableForCurrentDate(*hub);
    return isPremiumImageSet;
}

void KTPremiumPackTimer::Tick(bool refresh) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // Kept in a field because the refresh may come before the picture is found; it then waits
    // until a measurement succeeds.
    if (refresh) refreshTimer = true;
    if (!isPremiumImageSet && hub->MetaDataModel) {
        FindPremiumImage();
    } else if (refreshTimer && isPremiumImageSet) {
        auto premium = hub->MetaDataModel ? hub->MetaDataModel->GetPremiumSubcategory() : nullptr;
        const std::size_t next = static_cast<std::size_t>(hub->PremiumImageIndex) + 1;
        // The last picture has none after it: at index 4 of 5, next is 5 and nothing is measured.
        // The sign is tested apart because -1 would wrap round to a next of 0.
        if (premium && hub->PremiumImageIndex >= 0 && next < premium->GetImageModels().size()) {
            timerLimit = premium->GetImageModels()[next].AvailableDate();
            remainingTime = (timerLimit.UnixMilliseconds() - hub->CurrentDate.UnixMilliseconds()) /
                            kMillisecondsPerSecond;
            refreshTimer = false;
            timerRunning = true;
        }
    }
    if (timerRunning && isPremiumImageSet) {
        // The measuring tick counts as well, so a measured 10 is first shown as 9.
        if (remainingTime > 0) --remainingTime;
        CountdownParts parts = CountdownPartsOf(remainingTime);
        remainingDays = parts.days;
        remainingHours = parts.hours;
        remainingMinutes = parts.minutes;
        remainingSeconds = parts.seconds;
    }
}
