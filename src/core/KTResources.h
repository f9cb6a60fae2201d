#pragma once
// The built-in resources that ship with the game: the configuration "gameConfig", the catalogue
// copy "metaData", the asset archives "otherAssets", "assets-HD" and "assets-NHD", sounds,
// music and art. A resource is asked for by its name without the file's extension; this class is
// responsible for finding the file in the game's resource folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Bytes.h"
#include "platform/Result.h"

class KTResources {
  public:
    explicit KTResources(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // The file of a resource, by name ("gameConfig", "sound/generalButton"); none when missing.
    std::optional<std::filesystem::path> Path(std::string_view name) const;
    platform::Result<platform::Bytes> Bytes(std::string_view name) const;
    // The resource's text; empty text when it is missing (logged).
    std::string Text(std::string_view name) const;

  private:
    std::filesystem::path folder_;
};
