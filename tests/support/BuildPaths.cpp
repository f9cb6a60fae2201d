#include "support/BuildPaths.h"

namespace testing_support {

std::filesystem::path SourceDir() {
    return TESSORA_SOURCE_DIR;
}

std::filesystem::path BinaryDir() {
    return TESSORA_BINARY_DIR;
}

std::filesystem::path ReleaseBinaryDir() {
    // The release preset's binaryDir in CMakePresets.json.
    return SourceDir() / "build" / "release";
}

}  // namespace testing_support
