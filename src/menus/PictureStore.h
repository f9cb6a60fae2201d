#pragma once
// Keeping a downloaded picture in a pack folder whose pictures it replaces (today's daily
// picture, its film strip thumbnail). The new picture is stored first and the others are deleted
// only once it is: a failed write keeps the picture there was, and never leaves an empty file
// that would count as the picture.
#include <string_view>

#include "engine/render/Texture.h"
#include "platform/Result.h"

namespace platform {
class DataDir;
}

namespace menus {

platform::Status ReplaceFolderPicture(const platform::DataDir& dir, const engine::Texture& picture,
                                      std::string_view folder, std::string_view name);

}  // namespace menus
