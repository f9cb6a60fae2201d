/*
 * Reads the stored migration and, when its flag is above 0 and its profile reads, overwrites the
 * backend fields of the initializer and the constants together. Every check comes before the first
 * assignment, so an answer of false means nothing was changed.
 */
#include "catalogue/KTServerMigration.h"

#include "catalogue/KTParseInitializer.h"
#include "catalogue/ParseConnection.h"
#include "core/KTConstants.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace KTServerMigration {

bool CheckForServerMigration(KTParseInitializer& initializer, const platform::PrefStore& preferences,
                             KTConstants& constants, const KTServiceSettings& builtIn) {
    bool inForce = preferences.GetInt(kServerMigration) > 0;
    spdlog::info("~~~Was migration {}", inForce ? "True" : "False");
    if (!inForce) return false;

    std::string bucket = preferences.GetString(kMigrationS3Address);
    std::string record = preferences.GetString(kMigrationData);
    auto profile = KTNetworkPlugin::ParseConnection::GetFromString(record);
    // An empty record is refused whatever the parser made of it. With a non-empty record this
    // branch is reached only when the profile failed, so message() has an error to report.
    if (record.empty() || !profile) {
        spdlog::error("~~~Server migration record does not read ({}); the production backend stays",
                      record.empty() ? std::string("empty") : profile.message());
        return false;
    }
    initializer.clientKey = profile->DotNetKey();
    initializer.dotnetkey1 = profile->DotNetKey();
    constants.KT_DEV_URL = profile->APIUrl();
    constants.KT_APP_KEY = profile->AppId();
    constants.KT_REST_API_KEY = profile->RestAPIKey();
    initializer.serverAddress = profile->ServerUrl();
    initializer.serverAddress1 = profile->ServerUrl();
    // Copies the constant assigned above, so it must come after the new KT_APP_KEY.
    initializer.applicationId = constants.KT_APP_KEY;
    constants.AWS_ACCESS_KEY_ID = builtIn.awsAccessKeyId;
    constants.AWS_SECRET_ACCESS_KEY = builtIn.awsSecretAccessKey;
    constants.SetBucket(bucket);
    constants.CLOUD_FRONT_BASE_URL = builtIn.cloudFrontBaseUrl;
    return true;
}

}  // namespace KTServerMigration
