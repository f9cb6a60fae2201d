#pragma once
// The server migration record the developer panel stores: "ServerMigration" (1 or more: in
// force), "migrationData" (the new backend as the JSON form of a ParseConnection) and
// "migrationS3Address" (the new storage bucket). When in force it replaces every backend address
// and key and the bucket with its addresses, and sets the storage credentials and the content
// delivery base back to the built-in ones. A record that does not read (empty, or no JSON
// object) changes nothing: the production values stay, so a damaged record never costs the game
// its backend.
#include "platform/Result.h"

class KTConstants;
class KTParseInitializer;
struct KTServiceSettings;

namespace platform {
class PrefStore;
}

namespace KTServerMigration {

inline constexpr const char* kServerMigration = "ServerMigration";
inline constexpr const char* kMigrationData = "migrationData";
inline constexpr const char* kMigrationS3Address = "migrationS3Address";

// Answers whether a migration was applied.
bool CheckForServerMigration(KTParseInitializer& initializer, const platform::PrefStore& preferences,
                             KTConstants& constants, const KTServiceSettings& builtIn);

}  // namespace KTServerMigration
