#pragma once
// A pack's folder name becomes a folder under the app data folder, the stem of its puzzle ids and
// of files named after it, and the target of deletions. A name that is empty, absolute, climbs
// out with "..", or names the app data folder itself would turn a pack's files, or a deletion,
// loose on the rest of the game's files; such a pack is left out of the catalogue.
#include <string_view>

namespace KTDataModel {

bool IsSafePackFolderName(std::string_view name);

}  // namespace KTDataModel
