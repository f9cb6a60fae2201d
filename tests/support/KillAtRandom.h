#pragma once
// Work run in a forked child that is killed at one of its own disk calls (a write, a flush or a
// rename), chosen from a seed: the kill lands before that call, or half way through a write. The
// same seed kills at the same calls again, so a failure can be run once more by hand.
//
// TESSORA_KILL_SEED and TESSORA_KILL_COUNT set the seed and the number of kills, so a test can be
// run far longer than it runs in the suite.
#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/DiskIo.h"

namespace testing_support {

struct KillSchedule {
    std::uint64_t seed = 1;
    int count = 0;
    // What a failing test prints, so that it can be run again as it was.
    std::string Describe() const;
};

// The schedule the environment asks for, else the test's own count with seed 1.
KillSchedule ScheduleFromEnvironment(int defaultCount);

// What the child tells the parent: steps it finished (each a number of the work's choosing).
class ChildReport {
  public:
    explicit ChildReport(int fd) : fd_(fd) {}
    void Finished(std::int64_t step) const;

  private:
    int fd_;
};

struct ChildEnd {
    bool killed = false;      // by the disk call it was to die at
    bool exitedWell = false;  // the work returned
    std::vector<std::int64_t> finished;
    std::int64_t LastFinished(std::int64_t none) const { return finished.empty() ? none : finished.back(); }
};

using ChildWork = std::function<void(const ChildReport&)>;

// Runs the work in a child whose every disk call goes through a counter; the child dies at call
// number dieAt (from 1; 0 never). The parent waits for it.
ChildEnd RunInChild(std::int64_t dieAt, std::uint64_t partSeed, const ChildWork& work);

// The number of disk calls the work makes when nothing kills it (run once in a child, so that the
// parent's own state stays as it was).
std::int64_t CountDiskCalls(const ChildWork& work);

// Draws kill moments: a call number in 1..calls, and a seed for how much of a write lands.
class KillMoments {
  public:
    KillMoments(std::uint64_t seed, std::int64_t calls) : random_(seed), calls_(calls) {}
    std::int64_t NextCall() { return std::uniform_int_distribution<std::int64_t>(1, calls_)(random_); }
    std::uint64_t NextPartSeed() { return random_(); }

  private:
    std::mt19937_64 random_;
    std::int64_t calls_;
};

}  // namespace testing_support
