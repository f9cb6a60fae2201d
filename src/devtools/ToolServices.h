#pragma once
// What a developer tool is handed to reach the outside world: the backend client, plain HTTP (for
// cloud functions and the storage), the app data folder its output goes to, the clock, and the
// addresses and keys of one deployment. The caller owns all of it for the length of the run; a
// tool never makes a connection of its own.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/backend/ParseClient.h"
#include "platform/backend/StorageSignature.h"

namespace devtools {

struct ToolServices {
    platform::backend::ParseClient* backend = nullptr;
    platform::HttpClient* http = nullptr;
    const platform::DataDir* dataDir = nullptr;
    const platform::Clock* clock = nullptr;

    // The cloud functions' base ("https://host/parse/functions/") and the two headers every call
    // of one carries.
    std::string functionsUrl;
    std::string applicationId;
    std::string restKey;
    // The shared password of every player account; the backend check's log-in and sign-up use it.
    std::string defaultPassword;

    // The pack archives' storage, and its bucket's address with a closing "/".
    platform::backend::StorageCredentials storage;
    std::string storageUrl;

    // Chance: the backend check's new user names come from it.
    std::uint64_t seed = 0;
};

}  // namespace devtools
