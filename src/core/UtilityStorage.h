#pragma once
// The app data folder's routines: how a path is formed and when a file or folder comes into
// being, how texts, pictures and byte arrays are written and read, the saved puzzle state, the
// publishing tool's output, zip extraction, removal, and the tests that tell whether a pack is
// in the collection and unpacked. What a file holds belongs to its owner; the rules here are
// the ones all of them share.
//
// Every name is a relative name under the app data folder (it may reach into sub-folders with
// "/"). A name that is absolute or climbs out of the folder is refused and logged, and the
// routine then does nothing: names come from the catalogue, the backend and the preferences.
// An empty file stands for nothing stored: readers give none for it, and the existence tests
// count it as missing, so a picture that was once asked for and never arrived is fetched again.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "platform/Bytes.h"
#include "platform/DataDir.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace KTDataModel {
class KTSubCategoryModel;
class KTUserModel;
}  // namespace KTDataModel

namespace Utility {

inline constexpr std::string_view kPuzzleStatesFile = "puzzleStates";
inline constexpr std::string_view kMetaServerText = "metaServer.txt";
inline constexpr std::string_view kMetaServerLzma = "metaServer.lzma";
inline constexpr int kCacheJpgQuality = 75;
// What a picture reads as when it is not on the device, or cannot be decoded.
inline constexpr int kPlaceholderSide = 2;

// --- Paths. ---
// The full path of a file, created empty when missing; an empty name gives the folder itself
// and creates nothing. None for a refused name, or when the file cannot be made (logged).
std::optional<std::filesystem::path> GetDocumentPath(const platform::DataDir& dir, std::string_view name);
// The full path of a folder, made with every missing parent; empty: the app data folder.
std::optional<std::filesystem::path> GetDirPathInDocument(const platform::DataDir& dir,
                                                          std::string_view folder);
// Whether a file with content lies there; creates nothing.
bool IsFileExistInDocumentDirectory(const platform::DataDir& dir, std::string_view name);
bool IsFileExistAtPath(const platform::DataDir& dir, std::string_view folder, std::string_view name);
bool IsDirectoryExistInDocumentDirectory(const platform::DataDir& dir, std::string_view folder);

// --- Saved puzzle state. Absent or empty text is refused: the file keeps what it had. ---
platform::Status SaveCurrentPuzzleLocally(const platform::DataDir& dir, std::string_view name,
                                          std::string_view text);
std::optional<std::string> LoadCurrentPuzzleLocally(const platform::DataDir& dir, std::string_view name);
// The puzzle-states model's JSON node, written in the saved layout.
platform::Status SavePuzzleStatesLocally(const platform::DataDir& dir, const platform::Json& states);
std::optional<std::string> LoadPuzzleStatesLocally(const platform::DataDir& dir);

// --- Texts and bytes. ---
// The catalogue publishing tool's output: "metaServer.txt", the document as UTF-8 text, and
// "metaServer.lzma", the same text as UTF-16 little-endian compressed in the LZMA-alone layout,
// which is what the backend's "MetaData" row holds and the game downloads. Both are replaced; the
// compressed form is made before either file is touched, so a failure to make it leaves both files
// of an earlier run as they were.
platform::Status SaveMeta(const platform::DataDir& dir, std::string_view text);
// The text's UTF-16 code units, low byte first, no byte-order mark; and back.
platform::Bytes GetBytes(std::string_view text);
platform::Result<std::string> GetString(const platform::Bytes& bytes);
// Every byte of the file; empty when it is missing (which leaves it made, empty).
platform::Bytes GetByteArrayFromPngFile(const platform::DataDir& dir, std::string_view name);

// --- Pictures. ---
// JPG at quality 75 into folder/name, the folder made when missing, an old file replaced.
platform::Status SaveTexture(const platform::DataDir& dir, const engine::Texture& texture,
                             std::string_view folder, std::string_view name);
// A PNG copy of a picture at "temp_" and its relative name with every "/" made "_".
platform::Status SaveTexture(const platform::DataDir& dir, const engine::Texture& texture,
                             std::string_view imagePath);
std::string GetTempImageNameFromImagePath(std::string_view imagePath);
std::optional<std::filesystem::path> GetTempImagePathFromImagePath(const platform::DataDir& dir,
                                                                   std::string_view imagePath);
platform::Status SaveTextureToFile(const platform::DataDir& dir, const engine::Texture& texture,
                                   std::string_view name);
// The picture at that name for display, for reading its pixels, and for the picture being played.
// A missing, empty or undecodable file (or a missing folder) gives the 2 x 2 placeholder and
// leaves nothing behind.
engine::TexturePtr RetriveImageTexture(const platform::DataDir& dir, std::string_view name);
engine::TexturePtr RetriveReadableTexture(const platform::DataDir& dir, std::string_view name);
engine::TexturePtr RetriveImageTextureHQ(const platform::DataDir& dir, std::string_view name);
bool IsPlaceholder(const engine::Texture& texture);

// --- Archives and removal. ---
// Unpacks every file entry into the target folder (full paths), with the password when one is
// given. Entries that would land outside it are skipped.
platform::Status ExtractZipFile(const std::filesystem::path& archive, std::string_view password,
                                const std::filesystem::path& target);
// Deletes every file directly inside the folder when it exists; sub-folders stay.
void RemoveAllFileInDirectory(const platform::DataDir& dir, std::string_view folder);
// Deletes the pack folder's "images" and "thumb_c" with their files; the rest of it stays.
void RemoveSubCatImagesAndThumbC(const platform::DataDir& dir, std::string_view packFolder);
// Only for the daily and the premium pack: deletes their board snapshots at the top of the
// folder (every file whose name begins with the pack's folder name).
void RemoveAllFileWithPrefix(const platform::DataDir& dir, std::string_view packFolder);

// --- Packs. ---
// A new copy of a pack is unpacked into this folder inside the pack folder; while its two folders
// move into place, each earlier copy waits there under the prefix. Once both have moved, the
// folder is renamed to the finished name before it is removed: from then on nothing rolls back.
inline constexpr std::string_view kPackUnpackFolder = ".unpack";
inline constexpr std::string_view kPackUnpackFinished = ".unpack-finished";
inline constexpr std::string_view kEarlierCopyPrefix = "earlier-";
// Puts a pack folder back as it was before an unpack that a kill or a power cut stopped half way:
// every earlier copy that waits aside takes its place again, and what is left of the new copy
// goes. Gives whether anything was left over. Run before a pack folder is tested or unpacked into.
bool RecoverUnfinishedUnpack(const platform::DataDir& dir, std::string_view packFolder);
// The same for every pack folder, once at start before anything looks at a pack; gives how many
// had something left over.
std::size_t RecoverUnfinishedUnpacks(const platform::DataDir& dir);
// The pack folder holds both "thumb_c" and "images" (what lies in them is not examined). The
// pack folder is made when missing, as it always has been.
bool IsDownloaded(const platform::DataDir& dir, const KTDataModel::KTSubCategoryModel& pack);
// The pack is in the player's pack list; false without a player.
bool IsPurchased(const KTDataModel::KTUserModel* player, const KTDataModel::KTSubCategoryModel& pack);
bool IsPurchasedAndDownloaded(const platform::DataDir& dir, const KTDataModel::KTUserModel* player,
                              const KTDataModel::KTSubCategoryModel& pack);

}  // namespace Utility
