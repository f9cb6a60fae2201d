#pragma once
// Where the built-in service answers and the keys it expects: what the game is given in place of
// a settings file. No port is opened: these hosts exist only inside the service's transport.
#include <string>

namespace local {

struct LocalConnection {
    std::string serverUrl;  // the backend, ending in "/parse/"
    std::string applicationId;
    std::string clientKey;
    std::string restKey;
    std::string masterKey;  // for the developer tools and tests only
    std::string bucket;
    std::string storageHost;  // the storage service's host; the bucket is its first label
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string cdnBaseUrl;  // no closing "/"

    std::string FunctionsUrl() const { return serverUrl + "functions/"; }
    // The bucket's address in the virtual-hosted form the game uses, with a closing "/".
    std::string StorageUrl() const { return "https://" + bucket + "." + storageHost + "/"; }
};

}  // namespace local
