#pragma once
// The review prompt's counters, as a finished puzzle and the player's answer change them. They are
// integer preferences (KTConstants' review keys, default 0): the status (0 may ask, 1 said Yes, -1
// said No or closed the prompt), the new days seen and the completions counted while the status is
// 0. The new-day step that also moves them belongs to the heartbeat.
namespace platform {
class PrefStore;
}

namespace play {

// Asked once the completion screen has settled.
enum class ReviewDecision {
    None,     // the prompt is switched off, or the player has answered it: nothing counted
    Counted,  // not yet: one more completion counted
    Ask,      // show the prompt; the counters stay
};

// More than this many new days, or this many completions, and the next completion asks.
inline constexpr int kReviewActiveDays = 2;
inline constexpr int kReviewCompletedGames = 3;

ReviewDecision DecideReviewPrompt(platform::PrefStore& prefs, bool showReviewPopup);

enum class ReviewAnswer { Yes, No, Close };

// Yes moves the status to 1, No and close to -1; every counter goes back to 0. Saved at once.
void AnswerReviewPrompt(platform::PrefStore& prefs, ReviewAnswer answer);

}  // namespace play
