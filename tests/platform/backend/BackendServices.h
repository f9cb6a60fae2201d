#pragma once
// The services a client test runs against: the built-in one, always, and the real ones (Parse
// Server on PostgreSQL, and an S3 server) when ./test has started them. The start script writes
// what they answer on to a file named by TESSORA_SERVICES; RealServices reads it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "local/LocalService.h"
#include "platform/Clock.h"
#include "platform/HttpTransport.h"
#include "platform/backend/ParseSettings.h"
#include "platform/backend/StorageSignature.h"

namespace backend_testing {

// The built catalogue the built-in service serves.
std::filesystem::path CatalogueDir();

struct ServiceUnderTest {
    std::string name;
    platform::backend::ParseSettings settings;  // master key included: tests set rows up with it
    std::shared_ptr<platform::HttpTransport> transport;
    platform::backend::StorageCredentials storage;
    std::string storageUrl;  // the bucket's base address, with a closing "/"
    // A stored key with blanks in it, and its bytes.
    std::string keyWithBlanks;
    std::string keyWithBlanksBytes;
    std::shared_ptr<local::LocalService> local;  // the built-in one only
    // The real ones only: a settings file for the game that points at them.
    std::string settingsFile;
};

// What ./test started, or none when TESSORA_SERVICES is not set.
std::optional<ServiceUnderTest> RealServices();
// The services that a start script's info file describes, or none when it does not read.
std::optional<ServiceUnderTest> ServicesFrom(const std::filesystem::path& file);
// A fresh built-in service on its own clock, its rows in memory.
ServiceUnderTest BuiltInService(std::shared_ptr<const platform::Clock> clock);

// Names that no earlier run has used, for rows and players on a real backend that keeps them.
std::string UniqueName(std::string_view prefix);

}  // namespace backend_testing
