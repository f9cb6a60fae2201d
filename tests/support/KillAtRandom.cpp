/*
 * Runs work in a forked child that counts its disk calls and kills itself at a chosen one. The
 * child sends the steps it finished through a pipe, so the parent knows what was done before the
 * death. CountDiskCalls runs the work to its end to learn the number of calls, and RunInChild dies
 * at one of them; both go through Run.
 */
#include "support/KillAtRandom.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace testing_support {

namespace {

constexpr const char* kSeedVariable = "TESSORA_KILL_SEED";
constexpr const char* kCountVariable = "TESSORA_KILL_COUNT";
constexpr int kWorkReturned = 0;
constexpr int kChildFailed = 3;

// Every disk call counts; the chosen one is never made (or, for a write, only its first part).
class DyingDiskIo : public platform::DiskIo {
  public:
    DyingDiskIo(std::int64_t dieAt, std::uint64_t partSeed) : dieAt_(dieAt), part_(partSeed) {}
    std::int64_t Calls() const { return calls_.load(); }

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        // Never the whole write: of 100 bytes, 0 to 99 land.
        if (Due()) {
            // Some of the bytes land, as when a kill comes while the system copies them.
            std::size_t landed =
                size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(part_);
            if (landed > 0) (void)platform::DiskIo::Write(fd, data, landed);
            Die();
        }
        return platform::DiskIo::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        if (Due()) Die();
        return platform::DiskIo::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        if (Due()) Die();
        return platform::DiskIo::Rename(from, to);
    }

  private:
    // Calls count from 1, so a dieAt of 0 never comes due. The atomic step gives each call its own
    // number, even from several threads.
    bool Due() { return ++calls_ == dieAt_; }
    // SIGKILL cannot be caught, so no destructor runs and no buffer is flushed. Bytes already
    // handed to the system stay.
    [[noreturn]] static void Die() {
        ::raise(SIGKILL);
        ::_exit(kChildFailed);  // not reached
    }

    std::atomic<std::int64_t> calls_{0};
    std::int64_t dieAt_;
    std::mt19937_64 part_;
};

bool ReadNumber(const char* name, std::uint64_t& out) {
    const char* text = std::getenv(name);
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtoull sets errno when a number is too large but does not clear it, so an old error would
    // look like a new one. On failure `out` keeps its value.
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

ChildEnd Run(std::int64_t dieAt, std::uint64_t partSeed, const ChildWork& work, bool reportCalls) {
    ChildEnd end;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return end;
    // Only the calling thread goes on in the child; a lock held by another thread at this moment
    // would stay locked there.
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return end;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Lives until _exit, so the default never points at a dead object. The parent's own
        // default is untouched.
        DyingDiskIo disk(dieAt, partSeed);
        platform::SetDefaultDiskIo(&disk);
        ChildReport report(pipeEnds[1]);
        work(report);
        if (reportCalls) report.Finished(disk.Calls());
        // No exit handlers and no leak check: the parent owns what the child inherited.
        ::_exit(kWorkReturned);
    }
    ::close(pipeEnds[1]);
    std::int64_t value = 0;
    // Ends when the child's end of the pipe closes, by exit or by kill, which works because the
    // parent has closed its own copy. Reading comes before waitpid, since a child facing a full
    // pipe would block and never exit.
    for (;;) {
        ssize_t n = ::read(pipeEnds[0], &value, sizeof value);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof value)) break;
        end.finished.push_back(value);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A kill means the chosen call was reached; a good exit means the work returned first. Any
    // other end leaves both false.
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    end.exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == kWorkReturned;
    return end;
}

}  // namespace

std::string KillSchedule::Describe() const {
    return std::string(kSeedVariable) + "=" + std::to_string(seed) + " " + kCountVariable + "=" +
           std::to_string(count);
}

KillSchedule ScheduleFromEnvironment(int defaultCount) {
    KillSchedule schedule;
    schedule.count = defaultCount;
    std::uint64_t value = 0;
    if (ReadNumber(kSeedVariable, value)) schedule.seed = value;
    // A count of 0 is ignored and the default stays, while a seed of 0 is taken.
    if (ReadNumber(kCountVariable, value) && value > 0) schedule.count = static_cast<int>(value);
    return schedule;
}

// Written straight to the pipe with no buffer, so a step reported before the kill still reaches
// the parent.
void ChildReport::Finished(std::int64_t step) const {
    ssize_t n;
    do {
        n = ::write(fd_, &step, sizeof step);
    } while (n < 0 && errno == EINTR);
}

ChildEnd RunInChild(std::int64_t dieAt, std::uint64_t partSeed, const ChildWork& work) {
    return Run(dieAt, partSeed, work, false);
}

std::int64_t CountDiskCalls(const ChildWork& work) {
    // The count is sent after any steps the work reported, so it is the last value.
    ChildEnd end = Run(0, 0, work, true);
    return end.exitedWell ? end.LastFinished(0) : 0;
}

}  // namespace testing_support
