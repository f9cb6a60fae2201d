#pragma once
// The publisher's two output files in the app data folder: "metaServer.txt", the catalogue
// document as UTF-8 text, and "metaServer.lzma", the same text as UTF-16 little-endian code units
// compressed in the LZMA-alone layout, which is what the backend's "MetaData" row holds in its
// "metaFile" column and the game downloads.
#include <string_view>

#include "platform/DataDir.h"
#include "platform/Result.h"

namespace devtools {

inline constexpr std::string_view kMetaServerText = "metaServer.txt";
inline constexpr std::string_view kMetaServerLzma = "metaServer.lzma";

// Replaces both files. The compressed form is made before either file is touched, so a failure
// to make it leaves both files of an earlier run as they were.
platform::Status SaveMeta(const platform::DataDir& dir, std::string_view text);

}  // namespace devtools
