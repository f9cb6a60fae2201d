#pragma once
// The deployment a tool works against, read from the game's settings file (TOML):
//
//   [backend]   server_url (ends with "/"), application_id, client_key, rest_key, master_key
//   [storage]   bucket, host, access_key_id, secret_access_key, endpoint
//   [accounts]  default_password
//
// server_url and application_id are required; every other key may be left out (empty) when the
// tools that need it are not run. Keys and passwords are never logged.
#include <filesystem>
#include <string>

#include "platform/Result.h"
#include "platform/backend/ParseSettings.h"
#include "platform/backend/StorageSignature.h"

namespace devtools {

struct ToolSettings {
    platform::backend::ParseSettings backend;
    platform::backend::StorageCredentials storage;
    std::string storageHost;
    // An S3-compatible storage at another address, reached path-style; empty: the host.
    std::string storageEndpoint;
    std::string defaultPassword;

    // The bucket's address with a closing "/": https://BUCKET.HOST/, or ENDPOINT/BUCKET/.
    std::string StorageUrl() const;
};

// The whole text of a settings file; the name goes into every error.
platform::Result<ToolSettings> ReadToolSettings(std::string_view text, const std::string& fileName);
platform::Result<ToolSettings> ReadToolSettingsFile(const std::filesystem::path& file);

}  // namespace devtools
