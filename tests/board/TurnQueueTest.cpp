/*
 * Drives the tap queue and the lift order through short event sequences and checks their return
 * values, which tell the caller when to start a turn or lower the play canvas.
 */
#include "board/TurnQueue.h"

#include <gtest/gtest.h>

namespace {

// Runs taps and snaps through the queue; counts the quarter turns it starts.
int TurnsStarted(board::TurnQueue& queue, const std::string& events) {
    int started = 0;
    for (char e : events) {
        if (e == 't' && queue.OnTap()) ++started;
        if (e == 's' && queue.OnSnapCompleted()) ++started;
    }
    return started;
}

TEST(TurnQueue, TapsQueueAtMostThreeTurnsCountingTheRunningOne) {
    struct Case {
        const char* events;  // t: a tap, s: a snap at the end of a glide or a turn
        int turns;
        int queueAfter;
    };
    // The first tap starts a turn at once and later ones wait. In ttttsss the fourth tap is
    // dropped at 3; two snaps start the waiting turns and the third empties the queue, so 3 turns
    // start.
    const Case cases[] = {
        {"t", 1, 1},      {"ts", 1, 0}, {"tttt", 1, 3},  {"ttttsss", 3, 0},
        {"ttssss", 2, 0}, {"s", 0, 0},  {"tstss", 2, 0}, {"ttts", 2, 2},
    };
    for (const Case& c : cases) {
        board::TurnQueue queue;
        EXPECT_EQ(TurnsStarted(queue, c.events), c.turns) << c.events;
        EXPECT_EQ(queue.RotationQueue(), c.queueAfter) << c.events;
    }
}

TEST(TurnQueue, ARefusedTurnEmptiesTheQueueAndTheNextTapTurns) {
    board::TurnQueue queue;
    ASSERT_TRUE(queue.OnTap());
    EXPECT_FALSE(queue.OnTap());
    queue.OnTurnRefused();  // a power-up was running
    EXPECT_EQ(queue.RotationQueue(), 0);
    EXPECT_FALSE(queue.Rotating());
    EXPECT_TRUE(queue.OnTap());
    // A negative length returns false and leaves the queue at 1.
    EXPECT_FALSE(queue.SetRotationQueue(-1));
    EXPECT_EQ(queue.RotationQueue(), 1);
}

TEST(TurnQueue, ATapIsAFingerLiftedWithinNinePixels) {
    EXPECT_TRUE(board::IsTap({100, 100}, {108.9f, 100}));
    EXPECT_FALSE(board::IsTap({100, 100}, {109, 100}));
    // The distance is measured straight: 6.4 each way is about 9.05 pixels, over the limit.
    EXPECT_FALSE(board::IsTap({100, 100}, {106.4f, 106.4f}));
}

TEST(LiftSortOrder, EachLiftGoesOnTopAndTheLastDropLowersThePlayCanvas) {
    board::LiftSortOrder order;
    EXPECT_EQ(order.OnLift(), 30002);
    EXPECT_EQ(order.OnLift(), 30004);
    EXPECT_FALSE(order.OnDrop()) << "a group is still lifted: the play canvas stays at 30001";
    EXPECT_TRUE(order.OnDrop());
    EXPECT_EQ(order.Current(), board::LiftSortOrder::kResting);
    EXPECT_TRUE(order.OnDrop()) << "a drop without a lift changes nothing";
    // The spare drop left no trace: the numbering begins again at 30002.
    EXPECT_EQ(order.OnLift(), 30002);
}

}  // namespace
