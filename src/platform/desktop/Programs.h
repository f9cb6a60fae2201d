#pragma once
// Starting the desktop's own programs (the mail composer, the notification tool) by argument
// list, never through a shell: each argument reaches the program as one argument, whatever it
// holds. A program is looked up on the search path it is handed (the user's PATH), and it is
// collected when it ends on a thread of its own, so the game never waits for it; one that ends
// badly is logged with its name and status.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform::desktop {

class Programs {
  public:
    virtual ~Programs() = default;
    // Starts argv[0] with the rest as its arguments and returns at once. An error says the
    // program could not be started (not found, not allowed); how it ends is only logged.
    virtual Status Start(const std::vector<std::string>& argv) = 0;
};

class SpawnedPrograms : public Programs {
  public:
    // Folders separated by ":", searched in order; the programs get it as their PATH as well.
    explicit SpawnedPrograms(std::string searchPath);
    Status Start(const std::vector<std::string>& argv) override;

    // Waits until every program started so far has ended, at most `within`; answers whether
    // they all had.
    bool WaitForAll(std::chrono::milliseconds within);

  private:
    struct Children;

    Result<std::string> Find(const std::string& program) const;

    std::string searchPath_;
    std::shared_ptr<Children> children_;  // shared with the threads that collect them
};

// The user's PATH, or the system's usual folders when none is set.
std::string UserSearchPath();

}  // namespace platform::desktop
