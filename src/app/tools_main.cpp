// tessora-tools: the developer scenes, each run without a window (see --help). Wires a run to the
// backend the game would use: the one the settings file names, or, with no settings file, the
// built-in service with the sample catalogue in its tables.
#include <spdlog/cfg/env.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "devtools/ToolCommandLine.h"
#include "devtools/ToolRunner.h"
#include "devtools/ToolServices.h"
#include "devtools/ToolSettings.h"
#include "local/LocalService.h"
#include "platform/Clock.h"
#include "platform/CurlTransport.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/backend/ParseClient.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCannotStart = 1;
constexpr std::uint64_t kBuiltInServiceSeed = 0;
// The game's default device, whose app data folder the tools use unless told otherwise.
constexpr const char* kDefaultDevice = "tablet";

// $NAME when it is set to an absolute path, else $HOME followed by `fallback`.
fs::path XdgFolder(const char* name, const char* fallback) {
    if (const char* set = std::getenv(name); set && *set && fs::path(set).is_absolute()) return set;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallback;
}

// The deployment the tools reach, and how: its settings, or the built-in service's.
struct Deployment {
    std::shared_ptr<platform::HttpTransport> transport;
    devtools::ToolSettings settings;
};

std::optional<Deployment> OpenDeployment(const devtools::ToolRequest& request,
                                         const platform::DataDir& dataDir,
                                         std::shared_ptr<const platform::Clock> clock, std::uint64_t seed) {
    fs::path file = request.settingsGiven
                        ? fs::path(request.settingsFile)
                        : XdgFolder("XDG_CONFIG_HOME", ".config") / "tessora" / "settings.toml";
    std::error_code ec;
    if (request.settingsGiven || fs::exists(file, ec)) {
        auto settings = devtools::ReadToolSettingsFile(file);
        if (!settings) {
            std::fprintf(stderr, "tessora-tools: %s\n", settings.message().c_str());
            return std::nullopt;
        }
        spdlog::info("backend {} from the settings in {}", settings->backend.serverUrl, file.string());
        return Deployment{std::make_shared<platform::CurlTransport>(), std::move(*settings)};
    }

    local::LocalServiceOptions options;
    options.catalogueDir = app::DefaultAssetDir() / "catalogue";
    options.dataFolder = dataDir.Root();
    options.clock = std::move(clock);
    options.seed = seed;
    auto service = local::LocalService::Open(options);
    if (!service) {
        std::fprintf(stderr, "tessora-tools: the built-in service cannot start: %s\n",
                     service.message().c_str());
        return std::nullopt;
    }
    const local::LocalConnection& c = (*service)->Connection();
    Deployment deployment;
    deployment.transport = *service;
    deployment.settings.backend.serverUrl = c.serverUrl;
    deployment.settings.backend.applicationId = c.applicationId;
    deployment.settings.backend.clientKey = c.clientKey;
    deployment.settings.backend.restKey = c.restKey;
    deployment.settings.backend.masterKey = c.masterKey;
    deployment.settings.storage = {c.accessKeyId, c.secretAccessKey, c.bucket};
    deployment.settings.storageHost = c.storageHost;
    // The built-in service's players exist only in this folder; its own key serves as their
    // password, and protects nothing outside it.
    deployment.settings.defaultPassword = c.restKey;
    spdlog::info("no settings file: the built-in service, its rows in {}", dataDir.Root().string());
    return deployment;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    int exitCode = devtools::kExitDone;
    auto request = devtools::ParseToolCommandLine(args, exitCode);
    if (!request) return exitCode;

    platform::InitLog(request->verbose);
    spdlog::cfg::load_env_levels();

    const fs::path folder = !request->dataDir.empty()
                                ? fs::path(request->dataDir)
                                : XdgFolder("XDG_DATA_HOME", ".local/share") / "tessora" / kDefaultDevice;
    auto dataDir = platform::DataDir::Open(folder);
    if (!dataDir) {
        std::fprintf(stderr, "tessora-tools: app data folder: %s\n", dataDir.message().c_str());
        return kCannotStart;
    }

    // The built-in service draws its keys from its seed, and its players' password is one of them:
    // the same seed every run keeps the players of one run able to log in at the next.
    const std::uint64_t serviceSeed = request->seed.value_or(kBuiltInServiceSeed);
    const std::uint64_t seed = request->seed ? *request->seed : std::random_device{}();
    auto clock = std::make_shared<platform::SystemClock>();
    auto deployment = OpenDeployment(*request, *dataDir, clock, serviceSeed);
    if (!deployment) return kCannotStart;

    // The tools remember no player: a log-in of the backend check must not replace the game's.
    platform::backend::ParseClient backend(deployment->settings.backend, deployment->transport);
    platform::HttpClient http(deployment->transport);

    devtools::ToolServices services;
    services.backend = &backend;
    services.http = &http;
    services.dataDir = &*dataDir;
    services.clock = clock.get();
    services.functionsUrl = backend.FunctionsUrl();
    services.applicationId = deployment->settings.backend.applicationId;
    services.restKey = deployment->settings.backend.restKey;
    services.defaultPassword = deployment->settings.defaultPassword;
    services.storage = deployment->settings.storage;
    services.storageUrl = deployment->settings.StorageUrl();
    services.seed = seed;
    return devtools::RunTool(*request, services);
}
