/*
 * Fills the hub's constants and this component's public strings with the production profile, lets
 * a stored migration overwrite them, and only then builds the settings for the network component.
 * That order is what makes a migration take effect: the settings are copied from the same fields
 * the migration writes. Without a hub nothing is set.
 */
#include "catalogue/KTParseInitializer.h"

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTServerMigration.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "platform/Log.h"

void KTParseInitializer::awake() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) {
        spdlog::error("backend initialiser: no hub in the first scene; the backend stays off");
        return;
    }
    const KTRunContext& context = hub->Context();
    const KTNetworkPlugin::ParseConnection& prod = context.backends.prod;
    KTConstants& constants = hub->Constants();

    constants.KT_DEV_URL = prod.APIUrl();
    constants.KT_APP_KEY = prod.AppId();
    dotnetkey1 = context.backends.clientKey;
    constants.KT_REST_API_KEY = prod.RestAPIKey();
    serverAddress1 = prod.ServerUrl();
    serverAddress = serverAddress1;
    applicationId = constants.KT_APP_KEY;
    clientKey = dotnetkey1;

    // Must stay between the defaults above and the settings below; when it answers false, the
    // production values just assigned remain in force.
    KTServerMigration::CheckForServerMigration(*this, hub->Preferences(), constants, context.services);
    spdlog::info("{}{}", serverAddress1, constants.KT_DEV_URL);

    // A missing network component stops only the client's start; the constants and strings are
    // already filled by then.
    KTNetworkPlugin::KTNetworkController* network = hub->Network();
    if (!network) {
        spdlog::error("backend initialiser: the hub's object has no backend client component");
        return;
    }
    platform::backend::ParseSettings settings;
    settings.serverUrl = serverAddress;
    settings.applicationId = applicationId;
    settings.clientKey = clientKey;
    settings.restKey = constants.KT_REST_API_KEY;
    // The remembered player logs in again with the shared password when its session expires.
    settings.reloginPassword = constants.DEFAULT_PASSWORD;
    network->StartBackend(std::move(settings));
}
