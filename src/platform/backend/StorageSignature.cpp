/*
 * Builds the two headers that authorise a storage GET. SignedStorageGetHeaders encodes the key,
 * has StorageStringToSign lay out the text, and StorageSignature turns that text into the Base64
 * MAC placed after the access key id.
 */
#include "platform/backend/StorageSignature.h"

#include "platform/Hash.h"
#include "platform/PercentEncoding.h"

namespace platform::backend {

std::string EncodeStorageKey(std::string_view key) {
    return text::PercentEncodeStorageKey(key);
}

std::string StorageStringToSign(std::string_view method, std::string_view amzDate, std::string_view bucket,
                                std::string_view encodedKey) {
    // Content-MD5, Content-Type and Date stay empty: the date travels in "x-amz-date".
    std::string text(method);
    // A GET of "a b.zip" in bucket "packs" gives "GET", three empty lines, the "x-amz-date:" line
    // and "/packs/a%20b.zip".
    text += "\n\n\n\nx-amz-date:";
    text += amzDate;
    text += "\n/";
    text += bucket;
    text += "/";
    text += encodedKey;
    return text;
}

std::string StorageSignature(std::string_view secretAccessKey, std::string_view stringToSign) {
    Sha1Digest mac = HmacSha1(secretAccessKey, stringToSign);
    // The raw digest is encoded, not its hex text: 20 bytes become 28 characters.
    return Base64Encode(std::span<const std::uint8_t>(mac.data(), mac.size()));
}

std::vector<HttpHeader> SignedStorageGetHeaders(const StorageCredentials& credentials, std::string_view key,
                                                DateTime now) {
    if (key.empty()) return {};
    std::string date = now.FormatHttp();
    std::string toSign = StorageStringToSign("GET", date, credentials.bucket, EncodeStorageKey(key));
    return {{"x-amz-date", date},
            {"Authorization",
             "AWS " + credentials.accessKeyId + ":" + StorageSignature(credentials.secretAccessKey, toSign)}};
}

}  // namespace platform::backend
