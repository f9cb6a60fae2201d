/*
 * Turns relative names into paths under the app data folder and reads, writes and deletes there.
 * Texts pass through ReadStored and WriteStored, pictures through LoadPicture, and a failure is
 * logged and comes back as an empty value, a placeholder or an error status. Asking for a path
 * with GetDocumentPath or GetDirPathInDocument creates what is missing, so code that must leave no
 * trace uses Resolved or HasContent instead. Recovery of unfinished unpacks belongs before the
 * pack tests, because it decides which copy of a pack's folders they will find.
 */
#include "core/UtilityStorage.h"

#include <array>
#include <system_error>

#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/KTConstants.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "platform/Lzma.h"
#include "platform/Utf16.h"
#include "platform/ZipExtract.h"

namespace Utility {

namespace {

using platform::DataDir;
using platform::ErrorKind;

// The two packs whose board snapshots are dropped when their picture is fetched anew.
constexpr std::array<std::string_view, 2> kReplaceablePacks = {"Puzzle of the Day", "Premium Pack"};
// A light grey, so a missing picture reads as an empty frame rather than as a black hole.
constexpr engine::Color kPlaceholderColor{204, 204, 204, 255};

// Puts exactly one "/" between the parts when the folder has none at its end: "Premium Pack" and
// "images" give "Premium Pack/images". An empty folder gives the bare name, which then lies at the
// top of the app data folder.
std::string Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string joined(folder);
    if (joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

// The full path, or none for a refused name (logged with the name).
std::optional<std::filesystem::path> Resolved(const DataDir& dir, std::string_view name) {
    auto path = dir.Resolve(name);
    if (!path) {
        spdlog::error("app data: refused the name \"{}\": {}", name, path.message());
        return std::nullopt;
    }
    return *path;
}

// Resolves the name without EnsureFile, so a mere question never leaves an empty file behind. A
// folder, a missing file, an empty file and a size that cannot be read all give false.
bool HasContent(const DataDir& dir, std::string_view name) {
    auto path = dir.Resolve(name);
    if (!path) {
        spdlog::error("app data: refused the name \"{}\": {}", name, path.message());
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return false;
    auto size = std::filesystem::file_size(*path, ec);
    return !ec && size > 0;
}

engine::TexturePtr Placeholder() {
    return engine::Texture::Create(kPlaceholderSide, kPlaceholderSide, kPlaceholderColor);
}

// HasContent goes first so that a picture not yet fetched gives the placeholder quietly; only a
// file that has bytes but does not decode is logged as an error. Callers get a placeholder in each
// failing case, so they can draw the result without a branch of their own.
engine::TexturePtr LoadPicture(const DataDir& dir, std::string_view name) {
    if (!HasContent(dir, name)) return Placeholder();
    auto path = Resolved(dir, name);
    if (!path) return Placeholder();
    auto texture = engine::Texture::Load(path->string());
    if (!texture || !*texture) {
        spdlog::error("app data: the picture {} does not decode: {}", path->string(), texture.message());
        return Placeholder();
    }
    return *texture;
}

std::optional<std::string> ReadStored(const DataDir& dir, std::string_view name) {
    // Called for its effect as much as for its answer: it creates a missing file empty, so a first
    // read ends at the empty test below and gives none without an error in the log.
    if (!GetDocumentPath(dir, name)) return std::nullopt;
    auto text = dir.ReadText(name);
    if (!text) {
        spdlog::error("app data: could not read {}: {}", name, text.message());
        return std::nullopt;
    }
    if (text->empty()) return std::nullopt;
    // Moves the text out of the local result, which spares a copy of the whole file.
    return std::move(*text);
}

platform::Status WriteStored(const DataDir& dir, std::string_view name, std::string_view text,
                             std::string_view refusal) {
    if (!GetDocumentPath(dir, name)) {
        return platform::MakeError(ErrorKind::Refused, "no file " + std::string(name) + " in the app data");
    }
    // This test has to stand before WriteFile: returning here is what keeps the last good save
    // when the caller has nothing to write. The file itself may already have been created, empty,
    // by the path check above.
    if (text.empty()) {
        spdlog::error("{}", refusal);
        return platform::MakeError(ErrorKind::Corrupt, std::string(refusal));
    }
    auto written = dir.WriteFile(name, text);
    if (!written) spdlog::error("app data: could not write {}: {}", name, written.message());
    return written;
}

}  // namespace

std::optional<std::filesystem::path> GetDocumentPath(const DataDir& dir, std::string_view name) {
    auto path = Resolved(dir, name);
    // An empty name resolves to the folder itself, so it must leave before EnsureFile, which is
    // meant for files.
    if (!path || name.empty()) return path;
    if (auto made = dir.EnsureFile(name); !made) {
        spdlog::error("app data: could not make {}: {}", path->string(), made.message());
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> GetDirPathInDocument(const DataDir& dir, std::string_view folder) {
    auto path = Resolved(dir, folder);
    if (!path || folder.empty()) return path;
    if (auto made = dir.MakeFolders(folder); !made) {
        spdlog::error("app data: could not make the folder {}: {}", path->string(), made.message());
        return std::nullopt;
    }
    return path;
}

bool IsFileExistInDocumentDirectory(const DataDir& dir, std::string_view name) {
    return HasContent(dir, name);
}

bool IsFileExistAtPath(const DataDir& dir, std::string_view folder, std::string_view name) {
    return HasContent(dir, Join(folder, name));
}

bool IsDirectoryExistInDocumentDirectory(const DataDir& dir, std::string_view folder) {
    if (!Resolved(dir, folder)) return false;
    return dir.FolderExists(folder);
}

platform::Status SaveCurrentPuzzleLocally(const DataDir& dir, std::string_view name, std::string_view text) {
    return WriteStored(dir, name, text, "In SaveCurrentPuzzleLocally.. but data corrupted didnt overwrite");
}

std::optional<std::string> LoadCurrentPuzzleLocally(const DataDir& dir, std::string_view name) {
    return ReadStored(dir, name);
}

platform::Status SavePuzzleStatesLocally(const DataDir& dir, const platform::Json& states) {
    // A null node becomes empty text, which WriteStored refuses, so the states saved earlier
    // survive.
    std::string text = states.is_null() ? std::string() : platform::json::WriteSaved(states);
    return WriteStored(dir, kPuzzleStatesFile, text,
                       "In SavePuzzleStatesLocally.. but data corrupted didnt overwrite");
}

std::optional<std::string> LoadPuzzleStatesLocally(const DataDir& dir) {
    return ReadStored(dir, kPuzzleStatesFile);
}

platform::Status SaveMeta(const DataDir& dir, std::string_view text) {
    platform::Bytes utf16 = GetBytes(text);
    auto packed = platform::EncodeLzmaAlone(utf16);
    if (!packed) return packed.error();
    // The text goes first, and if that write fails the compressed file is not attempted.
    if (auto written = dir.WriteFile(kMetaServerText, text); !written) return written;
    return dir.WriteFile(kMetaServerLzma, std::span<const std::uint8_t>(*packed));
}

platform::Bytes GetBytes(std::string_view text) {
    return platform::text::EncodeUtf16Le(text);
}

platform::Result<std::string> GetString(const platform::Bytes& bytes) {
    return platform::text::DecodeUtf16Le(bytes);
}

platform::Bytes GetByteArrayFromPngFile(const DataDir& dir, std::string_view name) {
    if (!GetDocumentPath(dir, name)) return {};
    auto bytes = dir.ReadBytes(name);
    if (!bytes) {
        spdlog::error("app data: could not read {}: {}", name, bytes.message());
        return {};
    }
    return std::move(*bytes);
}

platform::Status SaveTexture(const DataDir& dir, const engine::Texture& texture, std::string_view folder,
                             std::string_view name) {
    // The folder must exist before the JPG is written into it, since saveJpg is handed just a full
    // path. The joined name is then checked on its own, because a good folder can still be
    // followed by a refused name.
    if (!GetDirPathInDocument(dir, folder)) {
        return platform::MakeError(ErrorKind::Refused,
                                   "no folder " + std::string(folder) + " in the app data");
    }
    auto path = Resolved(dir, Join(folder, name));
    if (!path)
        return platform::MakeError(ErrorKind::Refused, "refused the picture name " + std::string(name));
    auto saved = texture.saveJpg(path->string(), kCacheJpgQuality);
    if (!saved) {
        spdlog::error("app data: could not save the picture {}: {}", path->string(), saved.message());
        return saved.error();
    }
    return {};
}

// "images/3.png" becomes "temp_images_3.png". With no "/" left, the copy lies directly in the app
// data folder and needs no sub-folder made for it.
std::string GetTempImageNameFromImagePath(std::string_view imagePath) {
    std::string name = "temp_" + std::string(imagePath);
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

std::optional<std::filesystem::path> GetTempImagePathFromImagePath(const DataDir& dir,
                                                                   std::string_view imagePath) {
    return Resolved(dir, GetTempImageNameFromImagePath(imagePath));
}

platform::Status SaveTexture(const DataDir& dir, const engine::Texture& texture, std::string_view imagePath) {
    return SaveTextureToFile(dir, texture, GetTempImageNameFromImagePath(imagePath));
}

// Makes no folders, unlike the overload that takes a folder and a name; a name with "/" in it
// relies on its folder being there already.
platform::Status SaveTextureToFile(const DataDir& dir, const engine::Texture& texture,
                                   std::string_view name) {
    auto path = Resolved(dir, name);
    if (!path)
        return platform::MakeError(ErrorKind::Refused, "refused the picture name " + std::string(name));
    auto saved = texture.savePng(path->string());
    if (!saved) {
        spdlog::error("app data: could not save the picture {}: {}", path->string(), saved.message());
        return saved.error();
    }
    return {};
}

engine::TexturePtr RetriveImageTexture(const DataDir& dir, std::string_view name) {
    return LoadPicture(dir, name);
}

engine::TexturePtr RetriveReadableTexture(const DataDir& dir, std::string_view name) {
    return LoadPicture(dir, name);
}

engine::TexturePtr RetriveImageTextureHQ(const DataDir& dir, std::string_view name) {
    return LoadPicture(dir, name);
}

// Judged by size alone, so a stored picture of 2 x 2 counts as a placeholder too.
bool IsPlaceholder(const engine::Texture& texture) {
    return texture.width() == kPlaceholderSide && texture.height() == kPlaceholderSide;
}

platform::Status ExtractZipFile(const std::filesystem::path& archive, std::string_view password,
                                const std::filesystem::path& target) {
    platform::ZipExtractOptions options;
    options.password = std::string(password);
    auto report = platform::ExtractZip(archive, target, options);
    if (!report) return report.error();
    // Skipped entries are warnings, not failures: the status is still success, and a caller that
    // needs a certain file has to look for it.
    for (const std::string& skipped : report->skipped) {
        spdlog::warn("unzip {}: skipped {}", archive.string(), skipped);
    }
    return {};
}

void RemoveAllFileInDirectory(const DataDir& dir, std::string_view folder) {
    if (!IsDirectoryExistInDocumentDirectory(dir, folder)) return;
    auto entries = dir.List(folder);
    if (!entries) {
        spdlog::error("app data: could not list {}: {}", folder, entries.message());
        return;
    }
    for (const platform::DirEntry& entry : *entries) {
        if (entry.kind != platform::EntryKind::File) continue;
        // One file that cannot be deleted does not stop the loop; the rest still go.
        if (auto removed = dir.Remove(Join(folder, entry.name)); !removed) {
            spdlog::error("app data: could not delete {}/{}: {}", folder, entry.name, removed.message());
        }
    }
}

void RemoveSubCatImagesAndThumbC(const DataDir& dir, std::string_view packFolder) {
    // The empty test matters because Join would turn an empty pack folder into plain "images" and
    // "thumb_c", and the deletion would strike at the top of the app data folder.
    if (!Resolved(dir, packFolder) || packFolder.empty()) return;
    for (std::string_view sub : {KTConstants::ACTUAL_IMAGE, KTConstants::COLLECTION_IMAGE_DIR}) {
        std::string folder = Join(packFolder, sub);
        if (!dir.FolderExists(folder)) continue;
        // The files go before the folder that holds them. A folder that cannot be removed is
        // logged, and the other one still gets its turn.
        RemoveAllFileInDirectory(dir, folder);
        if (auto removed = dir.Remove(folder); !removed) {
            spdlog::error("app data: could not delete the folder {}: {}", folder, removed.message());
        }
    }
}

void RemoveAllFileWithPrefix(const DataDir& dir, std::string_view packFolder) {
    bool replaceable = false;
    // The whole name must match, so "Premium Pack 2" is not replaceable and the call does nothing.
    for (std::string_view name : kReplaceablePacks) replaceable = replaceable || name == packFolder;
    if (!replaceable) return;
    auto entries = dir.List("");
    if (!entries) {
        spdlog::error("app data: could not list the folder: {}", entries.message());
        return;
    }
    for (const platform::DirEntry& entry : *entries) {
        // Only files qualify: the pack's own folder begins with the same name and must stay. For
        // "Premium Pack", a file "Premium Pack_7" is deleted.
        if (entry.kind != platform::EntryKind::File || !entry.name.starts_with(packFolder)) continue;
        if (auto removed = dir.Remove(entry.name); !removed) {
            spdlog::error("app data: could not delete {}: {}", entry.name, removed.message());
        }
    }
}

// Tells two states apart by folder name. The finished folder means the new copy won, so whatever
// it holds is thrown away; the unpack folder means the move was cut short, so its earlier copies
// go back. The finished one is dealt with first, and both may be present in one call.
bool RecoverUnfinishedUnpack(const DataDir& dir, std::string_view packFolder) {
    const std::string aside = Join(packFolder, kPackUnpackFolder);
    const std::string finished = Join(packFolder, kPackUnpackFinished);
    bool leftOver = false;
    if (dir.FolderExists(finished)) {
        // The new copy was wholly in place; only the clean-up was cut short.
        leftOver = true;
        if (auto removed = dir.RemoveTree(finished); !removed)
            spdlog::warn("app data: {} stays: {}", finished, removed.message());
    }
    if (!dir.FolderExists(aside)) return leftOver;
    auto entries = dir.List(aside);
    if (!entries) {
        spdlog::error("app data: cannot look into {}: {}", aside, entries.message());
        // True although nothing was put back: something is left over, and the folder stays for the
        // next run to try again.
        return true;
    }
    for (const platform::DirEntry& entry : *entries) {
        // Whatever lacks the prefix belongs to the new copy. It is passed over here and goes with
        // the whole folder at the end.
        if (entry.kind != platform::EntryKind::Folder || !entry.name.starts_with(kEarlierCopyPrefix))
            continue;
        // Dropping the prefix gives the place to restore: "earlier-images" goes back to "images"
        // in the pack folder.
        const std::string place = Join(packFolder, entry.name.substr(kEarlierCopyPrefix.size()));
        // Removing first and moving second is safe to repeat: a second kill leaves the earlier
        // copy still aside, and the next look finishes the job.
        if (auto removed = dir.RemoveTree(place); !removed) {
            spdlog::error("app data: cannot clear {} for its earlier copy: {}", place, removed.message());
            // Leaving at once, here and after a failed move, keeps the unpack folder alive. Going
            // on would reach the RemoveTree below and destroy the earlier copies still waiting in
            // it.
            return true;
        }
        if (auto moved = dir.Move(Join(aside, entry.name), place); !moved) {
            spdlog::error("app data: cannot put back {}: {}", place, moved.message());
            return true;
        }
        spdlog::warn("app data: put back the earlier copy of {}, left aside by an unfinished unpack", place);
    }
    // Reached only after each earlier copy has moved back, so nothing in here is needed any more.
    if (auto removed = dir.RemoveTree(aside); !removed)
        spdlog::warn("app data: {} stays: {}", aside, removed.message());
    return true;
}

std::size_t RecoverUnfinishedUnpacks(const DataDir& dir) {
    auto entries = dir.List("");
    if (!entries) {
        spdlog::error("app data: cannot look for unfinished unpacks: {}", entries.message());
        return 0;
    }
    std::size_t recovered = 0;
    for (const platform::DirEntry& entry : *entries) {
        if (entry.kind != platform::EntryKind::Folder) continue;
        // Folders that are not packs come by here as well; holding neither unpack folder, they
        // give false and are not counted.
        if (RecoverUnfinishedUnpack(dir, entry.name)) ++recovered;
    }
    return recovered;
}

bool IsDownloaded(const DataDir& dir, const KTDataModel::KTSubCategoryModel& pack) {
    const std::string& folder = pack.SubCatName();
    // An empty name would resolve to the app data folder itself, and the test would then look for
    // the two folders at its top.
    if (folder.empty() || !GetDirPathInDocument(dir, folder)) return false;
    return dir.FolderExists(Join(folder, KTConstants::COLLECTION_IMAGE_DIR)) &&
           dir.FolderExists(Join(folder, KTConstants::ACTUAL_IMAGE));
}

bool IsPurchased(const KTDataModel::KTUserModel* player, const KTDataModel::KTSubCategoryModel& pack) {
    return player && player->UserStateModel().IsSubcategoryExistInState(pack.SubCatId());
}

bool IsPurchasedAndDownloaded(const DataDir& dir, const KTDataModel::KTUserModel* player,
                              const KTDataModel::KTSubCategoryModel& pack) {
    // The order matters: IsDownloaded creates a missing pack folder, so asking for the purchase
    // first keeps packs the player does not own from leaving empty folders.
    return IsPurchased(player, pack) && IsDownloaded(dir, pack);
}

}  // namespace Utility
