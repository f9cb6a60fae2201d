// settings.example.toml is what a deployment copies: it must read, it must hold no real key, and
// it must document every setting that a settings file for real services uses.
#include <gtest/gtest.h>

#include <toml++/toml.h>

#include "platform/backend/BackendServices.h"
#include "support/BuildPaths.h"

namespace {

// A word counts wherever it stands in the name, so "analytics_token" matches through "token". The
// match is case-sensitive.
bool LooksSecret(std::string_view key) {
    for (std::string_view word : {"key", "password", "token", "secret", "application_id", "project_no"})
        if (key.find(word) != std::string_view::npos) return true;
    return false;
}

// Every leaf as "section.key" with its value.
void Leaves(const toml::table& table, const std::string& prefix, std::map<std::string, std::string>& out) {
    // A nested table recurses with the longer prefix: the key server_url in the table dev of
    // backend becomes "backend.dev.server_url". The top call passes an empty prefix, which keeps a
    // leading dot out of the names.
    for (const auto& [key, node] : table) {
        std::string name = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (const auto* inner = node.as_table()) {
            Leaves(*inner, name, out);
        } else {
            // A value that is not text is stored as empty text, so its name still counts as
            // documented.
            out[name] = node.value_or(std::string());
        }
    }
}

TEST(SettingsExampleTest, ReadsHoldsNoKeyAndDocumentsWhatTheRealServicesUse) {
    toml::table example;
    ASSERT_NO_THROW(example =
                        toml::parse_file((testing_support::SourceDir() / "settings.example.toml").string()));
    std::map<std::string, std::string> documented;
    Leaves(example, "", documented);
    for (const auto& [name, value] : documented) {
        // Judges the last part of the name, so a section's name cannot make its settings look
        // secret. For a name without a dot, npos + 1 wraps to 0 and the whole name is judged.
        if (LooksSecret(name.substr(name.rfind('.') + 1)) && value != "na") {
            EXPECT_TRUE(value.empty()) << name << " holds a value in the repository";
        }
    }
    for (const char* needed :
         {"backend.server_url", "backend.dev.server_url", "backend.hosted_dev.classes_url",
          "accounts.default_password", "storage.endpoint", "delivery.cloud_front_base_url",
          "services.analytics_token"})
        EXPECT_TRUE(documented.count(needed)) << needed;

    auto real = backend_testing::RealServices();
    // Without settings for real services the test ends here, having checked the example alone.
    if (!real || real->settingsFile.empty()) return;
    std::map<std::string, std::string> used;
    Leaves(toml::parse_file(real->settingsFile), "", used);
    EXPECT_FALSE(used.empty());
    for (const auto& [name, value] : used)
        EXPECT_TRUE(documented.count(name)) << name << " is not documented";
}

}  // namespace
