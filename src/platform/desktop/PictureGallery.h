#pragma once
// The photo gallery of the desktop: the user's Pictures folder. It is responsible for saving a
// finished picture there without ever writing outside it or over a picture the user already has:
// the file name must be a plain name (no folder, no "..", nothing hidden), and a name that is
// taken gets " (2)", " (3)" and so on before its extension. A save is written whole or not at all.
// The gallery may be written when the folder (or, while it does not exist yet, the nearest
// folder above it) lets this user write.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform::desktop {

class PictureGallery {
  public:
    // Pictures are at most this large: a finished puzzle's picture is a few megabytes.
    static constexpr std::size_t kMaxPictureBytes = 64u << 20;

    explicit PictureGallery(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    bool MayWrite() const;
    // "mounted" (may be written), "mounted_ro" (there, but not for us) or "removed" (neither
    // there nor possible to make).
    std::string State() const;

    // Copies the picture file in under the name; gives the file written.
    Result<std::filesystem::path> Save(const std::filesystem::path& picture, std::string_view fileName) const;

  private:
    std::filesystem::path folder_;
};

// Whether a gallery file name stays inside its folder: not empty, no "/", no NUL, not "." or
// "..", and not hidden.
bool IsPlainFileName(std::string_view name);

// The user's Pictures folder: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (the desktop's
// own record of its folders), else $HOME/Pictures. `env` reads an environment variable.
std::filesystem::path UserPicturesFolder(const std::function<std::optional<std::string>(const char*)>& env);

}  // namespace platform::desktop
