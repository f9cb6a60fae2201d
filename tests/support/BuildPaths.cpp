#include "support/BuildPaths.h"

namespace testing_support {

std::filesystem::path SourceDir() {
    return TESSORA_SOURCE_DIR;
}

std::filesystem::path BinaryDir() {
    return TESSORA_BINARY_DIR;
}

}  // namespace testing_support
