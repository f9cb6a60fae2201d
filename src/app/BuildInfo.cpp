/*
 * Hands the running game two values that the build defines.
 */
#include "app/BuildInfo.h"

namespace app {

std::string_view GameVersion() {
    return TESSORA_VERSION;
}

std::filesystem::path DefaultAssetDir() {
    return TESSORA_DEFAULT_ASSET_DIR;
}

}  // namespace app
