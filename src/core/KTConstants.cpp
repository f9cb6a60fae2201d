/*
 * Copies the deployment's settings into the table of one run and derives the storage addresses
 * from the bucket and host. The constructor and a later change of bucket both go through
 * SetBucket, so the addresses always follow the bucket.
 */
#include "core/KTConstants.h"

KTConstants::KTConstants(const KTServiceSettings& settings)
    : PUSH_APPLICATION_ID(settings.pushApplicationId),
      PUSH_SENDER_PROJECT_NO(settings.pushSenderProjectNo),
      ANALYTICS_TOKEN(settings.analyticsToken),
      DEFAULT_PASSWORD(settings.defaultPassword),
      AWS_ACCESS_KEY_ID(settings.awsAccessKeyId),
      AWS_SECRET_ACCESS_KEY(settings.awsSecretAccessKey),
      STORAGE_HOST(settings.storageHost),
      STORAGE_ENDPOINT(settings.storageEndpoint),
      CLOUD_FRONT_BASE_URL(settings.cloudFrontBaseUrl),
      SUPPORT_EMAIL(settings.supportEmail) {
    // Runs after the member initialisers because it reads STORAGE_HOST and STORAGE_ENDPOINT.
    SetBucket(settings.bucket);
}

void KTConstants::SetBucket(std::string bucket) {
    BUCKET = std::move(bucket);
    AWS_S3_URL_BASE_VIRTUAL_HOSTED = VirtualHostedAddress(BUCKET, STORAGE_HOST);
    AWS_S3_URL_BASE_PATH_HOSTED = PathHostedAddress(BUCKET, STORAGE_HOST);
    AWS_S3_URL = AWS_S3_URL_BASE_VIRTUAL_HOSTED;
    if (!STORAGE_ENDPOINT.empty()) {
        // Closing slashes are dropped before one is added back: endpoint "store//" with bucket
        // "packs" gives "store/packs/".
        std::string base = STORAGE_ENDPOINT;
        while (!base.empty() && base.back() == '/') base.pop_back();
        AWS_S3_URL = base + "/" + BUCKET + "/";
    }
}

std::string KTConstants::VirtualHostedAddress(std::string_view bucket, std::string_view storageHost) {
    return "https://" + std::string(bucket) + "." + std::string(storageHost) + "/";
}

std::string KTConstants::PathHostedAddress(std::string_view bucket, std::string_view storageHost) {
    return "https://" + std::string(storageHost) + "/" + std::string(bucket) + "/";
}
