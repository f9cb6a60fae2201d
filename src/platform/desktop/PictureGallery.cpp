/*
 * Copies a picture into a gallery folder and reports whether that folder can be written. Save
 * checks the name, reads the picture, writes it to a temporary file in the gallery itself and
 * links that to the first free name, then removes the temporary one. MayWrite and State judge the
 * folder from what is on disk at the time of the call. UserPicturesFolder finds the user's
 * pictures folder from the environment and the desktop's record of folders.
 */
#include "platform/desktop/PictureGallery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/DataDir.h"

namespace platform::desktop {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPictureMode = 0644;
// Names tried for one picture before the save gives up: " (2)" up to this.
constexpr int kMaxNameTries = 1000;
constexpr std::string_view kUserDirsFile = "user-dirs.dirs";
constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHomeVariable = "$HOME";

// The nearest folder that exists, the folder itself included.
std::optional<fs::path> NearestExisting(fs::path folder) {
    std::error_code ec;
    while (!folder.empty()) {
        if (fs::exists(folder, ec)) return folder;
        // The root is its own parent, which ends the climb; a relative path runs down to empty
        // instead. With only /data present, /data/a/b gives /data.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

Status WriteAll(int fd, const Bytes& data, const fs::path& file) {
    const auto* p = data.data();
    for (std::size_t left = data.size(); left > 0;) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so EIO stands in for it.
        if (n <= 0) return ErrorFromErrno(n < 0 ? errno : EIO, "write", file);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Forces the data out now, so that a late disk error shows before the picture gets its name.
    if (::fsync(fd) != 0) return ErrorFromErrno(errno, "flush", file);
    return {};
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    // The test of the first character covers ".", ".." and hidden names at once. A NUL would cut
    // the name short in the system calls.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.front() != '.';
}

bool PictureGallery::MayWrite() const {
    std::error_code ec;
    const auto existing = NearestExisting(folder_);
    if (!existing || !fs::is_directory(*existing, ec)) return false;
    // Making an entry in a folder takes both write and search permission.
    return ::access(existing->c_str(), W_OK | X_OK) == 0;
}

std::string PictureGallery::State() const {
    std::error_code ec;
    const bool there = fs::is_directory(folder_, ec);
    // Asked first, so a missing folder that could still be made counts as mounted.
    if (MayWrite()) return "mounted";
    return there ? "mounted_ro" : "removed";
}

Result<fs::path> PictureGallery::Save(const fs::path& picture, std::string_view fileName) const {
    if (!IsPlainFileName(fileName)) {
        return MakeError(ErrorKind::Refused, "the gallery name '" + std::string(fileName) +
                                                 "' is not a plain file name inside " + folder_.string());
    }
    // Read before the folder is made, so an unreadable or too large picture leaves nothing behind
    // in the gallery.
    auto bytes = ReadWholeFile(picture, kMaxPictureBytes);
    if (!bytes) return bytes.error();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return ErrorFromErrno(ec.value(), "make the gallery folder", folder_);

    // Written whole under a hidden name first, then given its name by a link, which never replaces
    // a picture that is already there.
    std::string temporary = (folder_ / ".tessora-save-XXXXXX").string();
    // Fills in the X's in place and makes the file with mode 0600, hence the fchmod below. It lies
    // in the gallery because a link cannot cross file systems.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return ErrorFromErrno(errno, "write into the gallery", folder_);
    Status written = WriteAll(fd, *bytes, folder_ / fileName);
    if (written && ::fchmod(fd, kPictureMode) != 0)
        written = ErrorFromErrno(errno, "set the mode of", temporary);
    // close can report a late write error, which counts as a failure unless an earlier one is
    // already kept.
    if (::close(fd) != 0 && written) written = ErrorFromErrno(errno, "close", temporary);
    if (!written) {
        ::unlink(temporary.c_str());
        return written.error();
    }
    const fs::path name(std::string{fileName});
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    for (int n = 1; n <= kMaxNameTries; ++n) {
        // For tea.png the names are tea.png, "tea (2).png", "tea (3).png" and so on. Only the last
        // extension stays behind the number: a.tar.gz becomes "a.tar (2).gz".
        const fs::path target =
            folder_ / (n == 1 ? name.string() : stem + " (" + std::to_string(n) + ")" + extension);
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return target;
        }
        // Only a taken name is worth another try; other errors would meet the next name as well.
        if (errno != EEXIST) {
            const int err = errno;
            ::unlink(temporary.c_str());
            return ErrorFromErrno(err, "save the picture as", target);
        }
    }
    ::unlink(temporary.c_str());
    return MakeError(ErrorKind::Io, "every name for " + name.string() + " is taken in " + folder_.string());
}

fs::path UserPicturesFolder(const std::function<std::optional<std::string>(const char*)>& env) {
    const auto homeSet = env("HOME");
    const fs::path home = homeSet && !homeSet->empty() ? fs::path(*homeSet) : fs::path("/tmp");
    fs::path config = home / ".config";
    if (auto set = env("XDG_CONFIG_HOME"); set && !set->empty() && fs::path(*set).is_absolute())
        config = *set;

    std::ifstream dirs(config / kUserDirsFile);
    std::string line;
    while (std::getline(dirs, line)) {
        if (line.rfind(kPicturesKey, 0) != 0) continue;
        std::string value = line.substr(kPicturesKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME" alone means the folder is switched off; the default below is used then.
        if (value.rfind(std::string(kHomeVariable) + "/", 0) == 0) {
            // The first usable line wins. The + 1 drops the slash too, since joining home with a
            // path that starts with "/" would discard home: "$HOME/Art" gives Art below home.
            return home / value.substr(kHomeVariable.size() + 1);
        }
        if (!value.empty() && value.front() == '/') return value;
    }
    return home / "Pictures";
}

}  // namespace platform::desktop
