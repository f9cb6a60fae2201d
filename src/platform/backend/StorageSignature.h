#pragma once
// Signed requests to the cloud storage of the pack archives: the storage interface's signature
// version 2, an HMAC-SHA1 over the method, the date in "x-amz-date" and the resource, in Base64.
// The resource is "/" bucket "/" key with the key percent-encoded exactly as it travels in the
// address: keys hold blanks ("2016/3/Forest Walk/images.zip"), and a signature made over the raw
// key is refused.
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/HttpRequest.h"

namespace platform::backend {

struct StorageCredentials {
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string bucket;
};

// The key as it goes into the address and the signature: every byte but letters, digits, "-",
// ".", "_", "~" and "/" percent-encoded.
std::string EncodeStorageKey(std::string_view key);
std::string StorageStringToSign(std::string_view method, std::string_view amzDate, std::string_view bucket,
                                std::string_view encodedKey);
std::string StorageSignature(std::string_view secretAccessKey, std::string_view stringToSign);
// "x-amz-date" and "Authorization" for a GET of the key; none for an empty key.
std::vector<HttpHeader> SignedStorageGetHeaders(const StorageCredentials& credentials, std::string_view key,
                                                DateTime now);

}  // namespace platform::backend
