/*
 * Answers from the probe on the data folder's root and from the gallery's state.
 */
#include "platform/desktop/DesktopSystem.h"

namespace platform::desktop {

Result<std::uint64_t> DesktopSystem::FreeSpace() const {
    // Tests whether there is an answer, so zero free bytes still counts as one.
    if (auto free = freeSpace_(dataDir_.Root())) return *free;
    return MakeError(ErrorKind::Io, "cannot ask the free space of " + dataDir_.Root().string());
}

Result<std::string> DesktopSystem::ExternalStorageState() const {
    return gallery_.State();
}

}  // namespace platform::desktop
