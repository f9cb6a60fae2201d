/*
 * Fills a ServiceUnderTest from one of two sources, so that the same test can run on either. For
 * the real services the values come from a JSON file, found through an environment variable, and a
 * new CurlTransport carries the requests. For the built-in one they come from the opened service's
 * own connection, and that service is the transport as well. UniqueName stands apart from both and
 * gives tests names for their rows.
 */
#include "platform/backend/BackendServices.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/BuildInfo.h"
#include "platform/CurlTransport.h"
#include "platform/Json.h"

namespace backend_testing {

std::filesystem::path CatalogueDir() {
    return app::DefaultAssetDir() / "catalogue";
}

std::optional<ServiceUnderTest> RealServices() {
    const char* file = std::getenv("TESSORA_SERVICES");
    if (!file || !*file) return std::nullopt;
    return ServicesFrom(file);
}

std::optional<ServiceUnderTest> ServicesFrom(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // A missing or empty file leaves the text empty, which is no JSON object, so it ends in
    // nullopt like a broken one.
    auto info = platform::json::Parse(text.str());
    if (!info || !info->is_object()) return std::nullopt;
    using platform::json::Text;
    ServiceUnderTest s;
    s.name = "Real";
    s.settings.serverUrl = Text(*info, "serverUrl");
    s.settings.applicationId = Text(*info, "applicationId");
    s.settings.clientKey = Text(*info, "clientKey");
    s.settings.restKey = Text(*info, "restKey");
    s.settings.masterKey = Text(*info, "masterKey");
    s.storage = {Text(*info, "accessKeyId"), Text(*info, "secretAccessKey"), Text(*info, "bucket")};
    s.storageUrl = Text(*info, "storageUrl");
    s.keyWithBlanks = Text(*info, "keyWithBlanks");
    s.keyWithBlanksBytes = Text(*info, "keyWithBlanksBytes");
    s.settingsFile = Text(*info, "settingsFile");
    s.transport = std::make_shared<platform::CurlTransport>();
    return s;
}

ServiceUnderTest BuiltInService(std::shared_ptr<const platform::Clock> clock) {
    auto service =
        local::LocalService::Open({.catalogueDir = CatalogueDir(), .clock = std::move(clock), .seed = 7});
    if (!service) throw std::runtime_error("the built-in service does not open: " + service.message());
    const auto& c = (*service)->Connection();
    ServiceUnderTest s;
    s.name = "BuiltIn";
    s.settings.serverUrl = c.serverUrl;
    s.settings.applicationId = c.applicationId;
    s.settings.clientKey = c.clientKey;
    s.settings.restKey = c.restKey;
    s.settings.masterKey = c.masterKey;
    s.storage = {c.accessKeyId, c.secretAccessKey, c.bucket};
    s.storageUrl = c.StorageUrl();
    // transport and local share ownership of one service, so it lives as long as any copy of this
    // struct holds it.
    s.transport = *service;
    s.local = *service;
    return s;
}

std::string UniqueName(std::string_view prefix) {
    static std::atomic<int> counter{0};
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // The counter separates names made within one millisecond. At 1930478400123 ms the prefix p
    // gives p78400123x0, and the next call ends in x1.
    return std::string(prefix) + std::to_string(ms % 100000000) + "x" + std::to_string(counter++);
}

}  // namespace backend_testing
