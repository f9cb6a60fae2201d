// The review prompt's counters as completions and answers move them.
#include "play/ReviewPrompt.h"

#include <gtest/gtest.h>

#include "platform/DataDir.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"

namespace {

using play::ReviewAnswer;
using play::ReviewDecision;

class ReviewPromptTest : public testing::Test {
  protected:
    // The order matters: the folder must exist before dir opens it, and dir before prefs is built
    // on it.
    platform::testing::TempFolder temp;
    platform::DataDir dir = *platform::DataDir::Open(temp.path());
    platform::PrefStore prefs{dir};

    std::int64_t Games() const { return prefs.GetInt("gamesCompletedBeforeReview"); }
};

// The count goes from 1 to 4, and a completion that finds it at 4 asks.
TEST_F(ReviewPromptTest, FourCompletionsCountAndTheFifthAsks) {
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(play::DecideReviewPrompt(prefs, true), ReviewDecision::Counted);
        EXPECT_EQ(Games(), i);
    }
    EXPECT_EQ(play::DecideReviewPrompt(prefs, true), ReviewDecision::Ask);
    EXPECT_EQ(Games(), 4) << "asking counts nothing";
    EXPECT_FALSE(prefs.IsDirty()) << "the counts are saved at once";
}

TEST_F(ReviewPromptTest, ThreeNewDaysAskAtTheNextCompletion) {
    // Days alone are enough: no game has been counted yet, and 3 days ask while 2 just count the
    // completion.
    prefs.SetInt("activeDaysBeforeReview", 3);
    EXPECT_EQ(play::DecideReviewPrompt(prefs, true), ReviewDecision::Ask);
    prefs.SetInt("activeDaysBeforeReview", 2);
    EXPECT_EQ(play::DecideReviewPrompt(prefs, true), ReviewDecision::Counted);
}

TEST_F(ReviewPromptTest, SwitchedOffOrAnsweredNothingIsCounted) {
    EXPECT_EQ(play::DecideReviewPrompt(prefs, false), ReviewDecision::None);
    EXPECT_EQ(Games(), 0);
    // Four games and seven days would each lead to a prompt, so the zeros below come from the
    // answer. No and Close store the same status, -1. The passes share one store, so each answer
    // also replaces the status of the one before.
    for (ReviewAnswer answer : {ReviewAnswer::Yes, ReviewAnswer::No, ReviewAnswer::Close}) {
        prefs.SetInt("gamesCompletedBeforeReview", 4);
        prefs.SetInt("activeDaysBeforeReview", 7);
        prefs.SetInt("passiveDaysAfterReview", 5);
        play::AnswerReviewPrompt(prefs, answer);
        EXPECT_EQ(prefs.GetInt("reviewStatus"), answer == ReviewAnswer::Yes ? 1 : -1);
        EXPECT_EQ(Games(), 0);
        EXPECT_EQ(prefs.GetInt("activeDaysBeforeReview"), 0);
        EXPECT_EQ(prefs.GetInt("passiveDaysAfterReview"), 0);
        // Six completions are more than the five that would otherwise bring the prompt, and they
        // still give None.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(play::DecideReviewPrompt(prefs, true), ReviewDecision::None);
    }
}

}  // namespace
