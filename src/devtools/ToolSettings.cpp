/*
 * Turns the TOML text of a settings file into ToolSettings. Each known key is copied by one rule,
 * then the required ones are checked and the server address is brought to its closing "/".
 * Failures come back as a Result whose message names the file; a settings object is returned only
 * when all checks have passed. ReadToolSettingsFile adds the reading from disk, and StorageUrl
 * later builds the bucket's address from the values read.
 */
#include "devtools/ToolSettings.h"

#include <toml++/toml.h>

#include "core/KTConstants.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"

namespace devtools {

using platform::ErrorKind;
using platform::MakeError;

namespace {

// A settings file holds a few addresses and keys; anything larger is not one.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

// The text at table.key; empty when missing, an error when it holds anything but text.
platform::Result<std::string> Text(const toml::table& root, std::string_view table, std::string_view key,
                                   const std::string& fileName) {
    // The dotted path, such as "backend.rest_key", finds no node when either the table or the key
    // is missing; both count as left out.
    const toml::node* node = root.at_path(std::string(table) + "." + std::string(key)).node();
    if (!node) return std::string();
    // The type is asked for as well, so rest_key = 12 is an error, while a missing rest_key is
    // just empty.
    if (auto text = node->value<std::string>(); text && node->is_string()) return *text;
    return MakeError(ErrorKind::Corrupt, "settings file " + fileName + ": " + std::string(table) + "." +
                                             std::string(key) + " is no text");
}

}  // namespace

platform::Result<ToolSettings> ReadToolSettings(std::string_view text, const std::string& fileName) {
    toml::table root;
    try {
        // toml++ reports bad syntax by throwing; it is caught here so that callers have only the
        // Result to look at.
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        return MakeError(ErrorKind::Corrupt, "settings file " + fileName + " line " +
                                                 std::to_string(e.source().begin.line) + ": " +
                                                 std::string(e.description()));
    }
    ToolSettings settings;
    struct Field {
        std::string_view table;
        std::string_view key;
        std::string* into;
    };
    // One line for each key the file may hold. The pointers lead into the local `settings`, so the
    // list is of use only inside this function.
    const Field fields[] = {
        {"backend", "server_url", &settings.backend.serverUrl},
        {"backend", "application_id", &settings.backend.applicationId},
        {"backend", "client_key", &settings.backend.clientKey},
        {"backend", "rest_key", &settings.backend.restKey},
        {"backend", "master_key", &settings.backend.masterKey},
        {"storage", "bucket", &settings.storage.bucket},
        {"storage", "host", &settings.storageHost},
        {"storage", "access_key_id", &settings.storage.accessKeyId},
        {"storage", "secret_access_key", &settings.storage.secretAccessKey},
        {"storage", "endpoint", &settings.storageEndpoint},
        {"accounts", "default_password", &settings.defaultPassword},
    };
    // Stops at the first value that is no text; the half-filled settings are dropped with the
    // error.
    for (const auto& field : fields) {
        auto value = Text(root, field.table, field.key, fileName);
        if (!value) return value.error();
        *field.into = std::move(*value);
    }
    // Checked after the copying, so a missing key and one set to "" are refused alike. The back()
    // call further down relies on server_url not being empty.
    if (settings.backend.serverUrl.empty() || settings.backend.applicationId.empty())
        return MakeError(
            ErrorKind::Corrupt,
            "settings file " + fileName + ": backend.server_url and backend.application_id are required");
    if (!platform::IsWebAddress(settings.backend.serverUrl))
        return MakeError(ErrorKind::Corrupt, "settings file " + fileName + ": backend.server_url " +
                                                 settings.backend.serverUrl + " is no http or https address");
    // An address ending in "/parse" becomes "/parse/"; one that has the slash is left as it is.
    if (settings.backend.serverUrl.back() != '/') settings.backend.serverUrl += '/';
    // One password serves both uses, so it must be copied after the loop has filled it; it stays
    // empty when the file has none.
    settings.backend.reloginPassword = settings.defaultPassword;
    return settings;
}

// An endpoint puts the bucket in the path, and its own closing slashes are cut first: one ending
// in ":9000//" with the bucket "packs" gives ":9000/packs/".
std::string ToolSettings::StorageUrl() const {
    if (storageEndpoint.empty()) return KTConstants::VirtualHostedAddress(storage.bucket, storageHost);
    std::string base = storageEndpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + storage.bucket + "/";
}

platform::Result<ToolSettings> ReadToolSettingsFile(const std::filesystem::path& file) {
    auto bytes = platform::ReadWholeFile(file, kMaxSettingsBytes);
    // Keeps the reader's error kind, so a caller can still tell the kinds of failure apart, and
    // adds which file it was.
    if (!bytes) return MakeError(bytes.kind(), "settings file " + file.string() + ": " + bytes.message());
    return ReadToolSettings(platform::AsText(*bytes), file.string());
}

}  // namespace devtools
