#pragma once

#include <filesystem>

namespace testing_support {

// The checkout and the build folder the tests were built from. Kept in one source file, so that
// every other test compiles the same in any checkout and the compiler cache can share it.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
// The release build's folder, where ./run builds the game a player starts.
std::filesystem::path ReleaseBinaryDir();

}  // namespace testing_support
