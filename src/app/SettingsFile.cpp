/*
 * Checks a parsed settings table against a fixed list of sections and keys, then copies the values
 * into the services' settings and the backend profiles. Each section is read into one flat map
 * keyed "section.key", and the output is filled from that map, so the key names in the list and in
 * the lookups must match. Names of sections are checked first, then each section's contents, and
 * the first problem found is returned as the error.
 */
#include "app/SettingsFile.h"

#include <map>
#include <set>

#include "platform/HttpClient.h"

namespace app {

namespace {

using platform::ErrorKind;
using platform::MakeError;

enum class Need { Required, Optional };

// How the pack archives are fetched: through the native storage downloader, or (for development)
// by plain HTTP requests from the game itself.
constexpr const char* kNativeDownloads = "native";
constexpr const char* kHttpDownloads = "http";
// The end of an address matters because paths are joined by plain concatenation: a ServerAddress
// must end with a slash, a DeliveryBase must not, and a WebAddress may do either. Any is not
// checked at all.
enum class Form { Any, ServerAddress, DeliveryBase, WebAddress };

// `fallback` is the value used when the key is absent from a section that is read. For a required
// key it stays empty, which is what makes a missing one fail.
struct Key {
    const char* name;
    Need need;
    Form form = Form::Any;
    const char* fallback = "";
};

// `name` is a dotted path from the top of the file, so "backend.dev" is the table `dev` inside
// `backend`. `required` concerns the whole section: an optional section that is filled in must
// still have its own required keys.
struct Section {
    const char* name;
    bool required;
    std::vector<Key> keys;
};

// Every setting there is, by section; what the game cannot start without is required.
const std::vector<Section>& Sections() {
    // Adding a setting takes an entry here and a matching Get in ReadSettingsFile. A key without
    // an entry here is refused as unknown.
    static const std::vector<Section> sections = {
        {"backend",
         true,
         {{"server_url", Need::Required, Form::ServerAddress},
          {"application_id", Need::Required},
          {"rest_key", Need::Required},
          {"client_key", Need::Optional, Form::Any, "na"}}},
        {"backend.dev",
         false,
         {{"server_url", Need::Required, Form::ServerAddress},
          {"application_id", Need::Required},
          {"rest_key", Need::Required},
          {"client_key", Need::Optional, Form::Any, "na"}}},
        {"backend.hosted_dev",
         false,
         {{"server_url", Need::Required, Form::ServerAddress},
          {"application_id", Need::Required},
          {"rest_key", Need::Required},
          {"client_key", Need::Optional},
          {"classes_url", Need::Optional, Form::ServerAddress}}},
        {"accounts", true, {{"default_password", Need::Required}}},
        {"storage",
         true,
         {{"bucket", Need::Required},
          {"access_key_id", Need::Required},
          {"secret_access_key", Need::Required},
          {"host", Need::Optional, Form::Any, "s3.amazonaws.com"},
          {"endpoint", Need::Optional, Form::WebAddress},
          {"downloads", Need::Optional, Form::Any, kNativeDownloads}}},
        {"delivery", true, {{"cloud_front_base_url", Need::Required, Form::DeliveryBase}}},
        {"services",
         false,
         {{"push_application_id", Need::Optional},
          {"push_sender_project_no", Need::Optional},
          {"analytics_token", Need::Optional},
          {"support_email", Need::Optional}}},
    };
    return sections;
}

using Values = std::map<std::string, std::string, std::less<>>;

platform::Error Fail(std::string_view file, std::string_view what) {
    return MakeError(ErrorKind::Corrupt, "settings file " + std::string(file) + ": " + std::string(what));
}

// An empty value passes every form, so an optional address may be left blank. ReadSection refuses
// empty required values before it calls this.
std::optional<platform::Error> CheckForm(std::string_view file, const std::string& where,
                                         const std::string& value, Form form) {
    if (value.empty() || form == Form::Any) return std::nullopt;
    if (!platform::IsWebAddress(value)) return Fail(file, where + " is no http or https address");
    if (form == Form::ServerAddress && value.back() != '/') return Fail(file, where + " must end with \"/\"");
    if (form == Form::DeliveryBase && value.back() == '/')
        return Fail(file, where + " must not end with \"/\"");
    return std::nullopt;
}

// Reads one section into values["section.key"]; none when it is fine.
std::optional<platform::Error> ReadSection(const toml::table& file, std::string_view fileName,
                                           const Section& section, Values& values) {
    const toml::node* node = file.at_path(section.name).node();
    if (!node) {
        if (section.required)
            return Fail(fileName, std::string("the section [") + section.name + "] is missing");
        return std::nullopt;
    }
    const toml::table* table = node->as_table();
    if (!table) return Fail(fileName, std::string("[") + section.name + "] is no section");
    // A section one may leave out, kept as the example has it (every value empty), is left out.
    if (!section.required) {
        // A section stays blank while each known key is absent, empty or equal to its fallback:
        // [backend.dev] with empty addresses and client_key "na" is left out. Its keys then never
        // enter `values`, so even client_key reads back as empty rather than "na".
        bool blank = true;
        for (const Key& key : section.keys) {
            const toml::node* entry = table->get(key.name);
            auto text = entry ? entry->value<std::string>() : std::nullopt;
            // A value that is not text counts as filled in, so that the loop below can report its
            // type instead of the section being dropped silently.
            if (entry && (!text || (!text->empty() && *text != key.fallback))) blank = false;
        }
        if (blank) return std::nullopt;
    }
    std::set<std::string, std::less<>> known;
    for (const Key& key : section.keys) known.insert(key.name);
    for (const auto& [name, value] : *table) {
        if (value.is_table()) continue;  // a sub-section, read on its own
        if (!known.contains(name.str())) {
            return Fail(fileName,
                        "unknown setting " + std::string(name.str()) + " in [" + section.name + "]");
        }
    }
    for (const Key& key : section.keys) {
        std::string where = std::string("[") + section.name + "] " + key.name;
        const toml::node* entry = table->get(key.name);
        // The fallback stands in for an absent key alone. A key written as "" replaces it with the
        // empty text, so host = "" does not bring back the default host.
        std::string value = key.fallback;
        if (entry) {
            auto text = entry->value<std::string>();
            // Numbers and booleans are not converted: application_id = 42 is an error,
            // application_id = "42" is accepted.
            if (!text) return Fail(fileName, where + " must be text in quotes");
            value = *text;
        }
        if (key.need == Need::Required && value.empty())
            return Fail(fileName, where + " is missing or empty");
        if (auto bad = CheckForm(fileName, where, value, key.form)) return bad;
        // The section's full path is part of the key, which keeps the three server_url settings
        // apart: "backend.server_url", "backend.dev.server_url" and
        // "backend.hosted_dev.server_url".
        values[std::string(section.name) + "." + key.name] = value;
    }
    return std::nullopt;
}

// Gives empty text for a name that was not stored, which is how the settings of a left-out section
// reach the output.
std::string Get(const Values& values, std::string_view name) {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

// Builds one backend's connection from its section. The functions address is the server address
// plus "functions/", relying on the final slash that CheckForm demands. For a left-out section the
// address stays empty instead of becoming a bare "functions/".
KTNetworkPlugin::ParseConnection Profile(const Values& values, const std::string& section) {
    std::string server = Get(values, section + ".server_url");
    return KTNetworkPlugin::ParseConnection(
        Get(values, section + ".client_key"), server, server.empty() ? std::string() : server + "functions/",
        Get(values, section + ".application_id"), Get(values, section + ".rest_key"));
}

}  // namespace

platform::Result<GameSettingsValues> ReadSettingsFile(const toml::table& file, std::string_view fileName) {
    std::set<std::string, std::less<>> sections = {"backend", "accounts", "storage", "delivery", "services"};
    for (const auto& [name, node] : file) {
        // ReadSection looks up just the sections it is told about, so a misspelt top-level name
        // has to be caught here.
        if (!sections.contains(name.str())) {
            return Fail(fileName, "unknown section [" + std::string(name.str()) + "]");
        }
        (void)node;
    }
    // ReadSection skips tables nested in a section, so unknown ones under [backend] are refused
    // here. If `backend` is missing or is no table, this block does nothing and ReadSection
    // reports it.
    if (const toml::table* backend = file["backend"].as_table()) {
        for (const auto& [name, node] : *backend) {
            if (node.is_table() && name.str() != "dev" && name.str() != "hosted_dev")
                return Fail(fileName, "unknown section [backend." + std::string(name.str()) + "]");
        }
    }
    Values values;
    for (const Section& section : Sections()) {
        if (auto bad = ReadSection(file, fileName, section, values)) return *bad;
    }
    GameSettingsValues out;
    KTServiceSettings& s = out.services;
    s.pushApplicationId = Get(values, "services.push_application_id");
    s.pushSenderProjectNo = Get(values, "services.push_sender_project_no");
    s.analyticsToken = Get(values, "services.analytics_token");
    s.supportEmail = Get(values, "services.support_email");
    s.defaultPassword = Get(values, "accounts.default_password");
    s.bucket = Get(values, "storage.bucket");
    s.awsAccessKeyId = Get(values, "storage.access_key_id");
    s.awsSecretAccessKey = Get(values, "storage.secret_access_key");
    s.storageHost = Get(values, "storage.host");
    s.storageEndpoint = Get(values, "storage.endpoint");
    const std::string downloads = Get(values, "storage.downloads");
    // [storage] is required, so an omitted key has already become "native" here. An empty text or
    // another spelling, such as "HTTP", is refused.
    if (downloads != kNativeDownloads && downloads != kHttpDownloads) {
        return Fail(fileName, std::string("[storage] downloads must be \"") + kNativeDownloads + "\" or \"" +
                                  kHttpDownloads + "\"");
    }
    s.plainHttpDownloads = downloads == kHttpDownloads;
    s.cloudFrontBaseUrl = Get(values, "delivery.cloud_front_base_url");

    KTBackendProfiles& b = out.backends;
    b.prod = Profile(values, "backend");
    b.clientKey = Get(values, "backend.client_key");
    b.dev = Profile(values, "backend.dev");
    b.sashidoDev = Profile(values, "backend.hosted_dev");
    b.restClassesBase = Get(values, "backend.hosted_dev.classes_url");
    // Without a hosted backend, the production server's own row classes.
    if (b.restClassesBase.empty() && !b.sashidoDev.ServerUrl().empty())
        b.restClassesBase = b.sashidoDev.ServerUrl() + "classes/";
    // The classes address is chosen in order: classes_url, then the hosted server, then
    // production. With no hosted section, a production address ending in "/parse/" gives one
    // ending in "/parse/classes/". Production's server_url is required, so this last choice has a
    // server to build on.
    if (b.restClassesBase.empty()) b.restClassesBase = b.prod.ServerUrl() + "classes/";
    return out;
}

}  // namespace app
