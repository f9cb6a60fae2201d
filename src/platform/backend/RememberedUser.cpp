/*
 * Keeps the signed-in player in one JSON file holding "user", the row in REST form, and
 * "sessionToken", which ParseObject::ToRest leaves out. Load accepts only what has both an object
 * id and a token. With no folder, Load gives an empty user while Save and Forget succeed without
 * doing anything.
 */
#include "platform/backend/RememberedUser.h"

#include "platform/KeptAside.h"
#include "platform/Log.h"

namespace platform::backend {

namespace {
constexpr std::size_t kMaxFileBytes = 1u << 20;
}

RememberedUser::RememberedUser(const DataDir* folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {}

ParseUser RememberedUser::Load() const {
    if (!folder_ || !folder_->FileExists(fileName_)) return {};
    auto text = folder_->ReadText(fileName_, kMaxFileBytes);
    // A failed read is logged and the file stays where it is; only content that was read and found
    // damaged is set aside below.
    if (!text) {
        spdlog::warn("backend: cannot read the remembered player: {}", text.message());
        return {};
    }
    if (text->empty()) return {};
    auto parsed = json::Parse(*text);
    ParseUser user;
    if (parsed && parsed->is_object()) {
        // Passing the class name makes FromRest ignore any class in the file.
        user = ParseUser::FromObject(
            ParseObject::FromRest(json::Object(*parsed, "user"), std::string(ParseUser::kClassName)));
        // The token has to be put back before the check below, which treats a user without one as
        // damaged.
        if (user.IsValid()) user.SetSessionToken(json::Text(*parsed, "sessionToken"));
    }
    if (!user.IsValid() || user.ObjectId().empty() || user.SessionToken().empty()) {
        // Keep the damaged file for whoever wants to look at it; start with nobody signed in.
        auto kept = KeepAside(*folder_, fileName_);
        spdlog::warn("backend: the remembered player in {} is damaged; {}",
                     (folder_->Root() / fileName_).string(),
                     kept ? "set aside as " + *kept : "and could not be set aside: " + kept.message());
        return {};
    }
    return user;
}

// The user should have an id and a session token, since Load rejects a file that lacks either. A
// pending password is not written, because ToRest doesn't include it.
Status RememberedUser::Save(const ParseUser& user) const {
    if (!folder_) return {};
    Json stored = Json::object();
    stored["user"] = user.ToRest();
    stored["sessionToken"] = user.SessionToken();
    auto written = folder_->WriteFile(fileName_, stored.dump(), DataDir::kOwnerOnly);
    if (!written) spdlog::warn("backend: cannot remember the player: {}", written.message());
    return written;
}

Status RememberedUser::Forget() const {
    if (!folder_) return {};
    auto removed = folder_->Remove(fileName_);
    if (!removed) {
        spdlog::warn("backend: cannot forget the player: {}", removed.message());
        return removed.error();
    }
    return {};
}

}  // namespace platform::backend
