/*
 * Saves a picture in a folder, then deletes the other files there and leaves subfolders alone.
 */
#include "menus/PictureStore.h"

#include <string>

#include "core/UtilityStorage.h"
#include "platform/DataDir.h"
#include "platform/Log.h"

namespace menus {

platform::Status ReplaceFolderPicture(const platform::DataDir& dir, const engine::Texture& picture,
                                      std::string_view folder, std::string_view name) {
    if (auto saved = Utility::SaveTexture(dir, picture, folder, name); !saved) return saved;
    auto entries = dir.List(folder);
    if (!entries) {
        spdlog::warn("app data: could not list {} to tidy it: {}", folder, entries.message());
        // The new picture is already stored, so a failure to list or delete the old ones is logged
        // and still counts as success.
        return {};
    }
    for (const platform::DirEntry& entry : *entries) {
        // Without the name test the loop would delete the picture just saved.
        if (entry.kind != platform::EntryKind::File || entry.name == name) continue;
        const std::string path = std::string(folder) + "/" + entry.name;
        if (auto removed = dir.Remove(path); !removed)
            spdlog::warn("app data: could not delete {}: {}", path, removed.message());
    }
    return {};
}

}  // namespace menus
