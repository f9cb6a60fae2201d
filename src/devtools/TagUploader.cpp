#include "devtools/TagUploader.h"

#include "platform/DataDir.h"
#include "platform/Log.h"

namespace devtools {

using platform::ErrorKind;
using platform::Json;
using platform::MakeError;

platform::Result<Json> TagUploader::ReadSheetFile(const std::string& path) {
    auto bytes = platform::ReadWholeFile(path, kMaxSheetBytes);
    if (!bytes) return MakeError(bytes.kind(), "cannot read the tag sheet " + path + ": " + bytes.message());
    auto sheet = platform::json::Parse(platform::AsText(*bytes));
    if (!sheet)
        return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + " is no JSON: " + sheet.message());
    if (!sheet->is_object())
        return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + " holds no JSON object");
    for (const auto& [key, value] : sheet->items()) {
        if (!value.is_array())
            return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + ": \"" + key + "\" holds no list");
        for (const auto& entry : value)
            if (!entry.is_object())
                return MakeError(ErrorKind::Corrupt, "the tag sheet " + path + ": \"" + key +
                                                         "\" holds an entry that is no object");
    }
    return std::move(*sheet);
}

engine::Routine TagUploader::SaveCall(platform::backend::ParseObject row) {
    auto saving = Backend().Save(row);
    while (!saving.IsDone()) co_await nextFrame();
    if (saving.IsCompleted()) {
        ++saved_;
    } else {
        ++failed_;
        spdlog::error("Error saving = {} ({} {})", Failure(saving), row.ClassName(), row.ObjectId());
    }
}

void TagUploader::EndWalk() {
    spdlog::info(" Completed ");
    if (failed_ > 0) {
        Stop(std::to_string(failed_) + " rows kept their old tags because their saves failed (" +
             std::to_string(saved_) + " saved)");
        return;
    }
    spdlog::info("{} rows got tags", saved_);
    Finish();
}

}  // namespace devtools
