/*
 * Decides after a finished puzzle whether to ask for a review, and records the answer. The stored
 * status gates everything: once AnswerReviewPrompt has moved it off 0, DecideReviewPrompt returns
 * None and counts nothing.
 */
#include "play/ReviewPrompt.h"

#include "core/KTConstants.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace play {

namespace {

constexpr int kMayAsk = 0;
constexpr int kSaidYes = 1;
constexpr int kSaidNo = -1;

void Save(platform::PrefStore& prefs) {
    if (auto saved = prefs.Save(); !saved)
        spdlog::error("The review counters were not saved to {}: {}", prefs.FileName(), saved.message());
}

}  // namespace

ReviewDecision DecideReviewPrompt(platform::PrefStore& prefs, bool showReviewPopup) {
    if (!showReviewPopup || prefs.GetInt(KTConstants::REVIEW_STATUS) != kMayAsk) return ReviewDecision::None;
    const auto days = prefs.GetInt(KTConstants::ACTIVE_DAYS_BEFORE_REVIEW);
    const auto games = prefs.GetInt(KTConstants::GAMES_COMPLETED_BEFORE_REVIEW);
    // With no new days counted, four completions raise games from 0 to 4 and the fifth asks. Ask
    // writes nothing, so an unanswered prompt is asked for again at the next completion.
    if (days > kReviewActiveDays || games > kReviewCompletedGames) return ReviewDecision::Ask;
    prefs.SetInt(KTConstants::GAMES_COMPLETED_BEFORE_REVIEW, games + 1);
    Save(prefs);
    return ReviewDecision::Counted;
}

void AnswerReviewPrompt(platform::PrefStore& prefs, ReviewAnswer answer) {
    prefs.SetInt(KTConstants::ACTIVE_DAYS_AFTER_REVIEW, 0);
    prefs.SetInt(KTConstants::REVIEW_STATUS, answer == ReviewAnswer::Yes ? kSaidYes : kSaidNo);
    prefs.SetInt(KTConstants::ACTIVE_DAYS_BEFORE_REVIEW, 0);
    prefs.SetInt(KTConstants::GAMES_COMPLETED_BEFORE_REVIEW, 0);
    // One save after all four values are set, so they are written together.
    Save(prefs);
}

}  // namespace play
