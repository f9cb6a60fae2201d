/*
 * Fetches one storage object over signed HTTP and unpacks it into the root of the data folder. Run
 * passes the key to the sending routine, which checks the settings, signs and sends, then awaits a
 * second routine that polls the request, stores the body and extracts it. A failure at any of
 * these steps calls Stop and returns, so Finish is reached only after a successful extraction.
 */
#include "devtools/AmazonS3Test.h"

#include "platform/Log.h"
#include "platform/ZipExtract.h"
#include "platform/backend/StorageSignature.h"

namespace devtools {

engine::Routine AmazonS3Test::Run() {
    return SendAmasonS3Request(itemName);
}

engine::Routine AmazonS3Test::SendAmasonS3Request(std::string item) {
    if (item.empty()) {
        Stop("no storage key to ask for");
        co_return;
    }
    if (Services().storage.bucket.empty() || Services().storage.accessKeyId.empty()) {
        Stop("the settings give no storage bucket and access key");
        co_return;
    }
    auto headers =
        platform::backend::SignedStorageGetHeaders(Services().storage, item, Services().clock->NowUtc());
    const std::string url = Services().storageUrl + platform::backend::EncodeStorageKey(item);
    platform::HttpHandle request = Services().http->Get(url, headers);
    // The waiting routine gets only a pointer to the local handle. Awaiting it here keeps this
    // frame, and so the handle, alive until the polling ends.
    auto waitForRequest = WaitForRequest(&request, url);
    co_await waitForRequest;
}

engine::Routine AmazonS3Test::WaitForRequest(const platform::HttpHandle* request, std::string url) {
    while (!request->IsDone()) co_await nextFrame();
    if (!request->Succeeded()) {
        Stop("WWW Error: " + request->GetError()->message + " for URL: " + url);
        co_return;
    }
    const platform::DataDir& dir = *Services().dataDir;
    if (auto written = dir.WriteFile(kTempArchive, request->Body()); !written) {
        Stop("cannot keep " + url + " as " + std::string(kTempArchive) + ": " + written.message());
        co_return;
    }
    auto archive = dir.Resolve(kTempArchive);
    auto unpacked = platform::ExtractZip(*archive, dir.Root());
    if (!unpacked) {
        Stop("cannot unpack " + url + ": " + unpacked.message());
        co_return;
    }
    spdlog::info("{} bytes from {}: {} files unpacked into {}", request->Body().size(), url, unpacked->files,
                 dir.Root().string());
    // Skipped entries are only warned about; the job still ends as done.
    for (const auto& skipped : unpacked->skipped) spdlog::warn("left out of the archive: {}", skipped);
    Finish();
}

}  // namespace devtools
