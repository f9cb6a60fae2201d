/*
 * Picks an unused name next to a damaged file and renames the file to it, returning the new name
 * or the error of the move.
 */
#include "platform/KeptAside.h"

namespace platform {

std::string FreeKeptAsideName(const DataDir& folder, std::string_view name) {
    const std::string base = std::string(name) + ".damaged";
    std::string kept = base;
    // With "x.damaged" taken, "x.damaged-2" is tried next; the loop stops after "-100", which is
    // returned even when it exists.
    for (int n = 2; folder.FileExists(kept) && n <= kMaxKeptAsideNames; ++n)
        kept = base + "-" + std::to_string(n);
    return kept;
}

Result<std::string> KeepAside(const DataDir& folder, std::string_view name) {
    std::string kept = FreeKeptAsideName(folder, name);
    if (auto moved = folder.Move(name, kept); !moved) return moved.error();
    return kept;
}

}  // namespace platform
