#pragma once

#include <filesystem>
#include <string_view>

namespace app {

// What the build knows and the running game needs: the version, and where the build put the
// assets. They live in one source file of their own, so that the rest of the game compiles the
// same wherever the checkout lies and a compiler cache can share it between checkouts.
std::string_view GameVersion();
std::filesystem::path DefaultAssetDir();

}  // namespace app
