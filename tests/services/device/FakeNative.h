/*
 * Stands in for three native interfaces, so that a test can see what was asked of them and choose
 * the answers. Two of the fakes turn their arguments into text and hand them to a shared recorder,
 * which notes the call and then looks up whether that method is to fail. The system fake works
 * without the recorder: it answers from public fields and keeps a list of the pauses it was told
 * of. Nothing here empties these lists, so a test that counts over several rounds has to clear
 * them itself.
 */
#pragma once
// Native plugins that write down every call, for the bridge's tests: each call is recorded as its
// method and arguments, and any method can be made to fail with an error or to throw.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/NativeReplyQueue.h"

namespace devicetest {

using platform::Status;

class CallLog {
  public:
    std::vector<std::string> calls;
    // Method name to the failure it answers: an error message, or "throw" to throw.
    std::map<std::string, std::string> failing;

  protected:
    // The call is noted before the failure is looked up, so a failing or throwing method still
    // appears in calls. With failing set to {"startAlarm", "down"}, startAlarm("5:1:a:b") adds
    // "startAlarm(5:1:a:b)" and returns an Io error with the message "down"; a method not in the
    // map succeeds.
    Status Record(const std::string& method, const std::string& args) {
        calls.push_back(method + "(" + args + ")");
        auto it = failing.find(method);
        if (it == failing.end()) return {};
        if (it->second == "throw") throw std::runtime_error(method + " threw");
        return platform::MakeError(platform::ErrorKind::Io, it->second);
    }
};

class FakeMyPlugin : public platform::desktop::MyPlugin, public CallLog {
  public:
    // Arguments are joined with plain commas and not escaped, so a comma inside an argument cannot
    // be told from a separator.
    Status initializeAmazonSDK(std::string_view s, std::string_view k, std::string_view b) override {
        return Record("initializeAmazonSDK", std::string(s) + "," + std::string(k) + "," + std::string(b));
    }
    Status DownloadImage(std::string_view k, std::string_view d) override {
        return Record("DownloadImage", std::string(k) + "," + std::string(d));
    }
    Status DownloadThumbnails(std::string_view k, std::string_view d) override {
        return Record("DownloadThumbnails", std::string(k) + "," + std::string(d));
    }
    Status CancelDownloading() override { return Record("CancelDownloading", ""); }
    Status OnPauseGame() override { return Record("OnPauseGame", ""); }
    Status OnResumeGame() override { return Record("OnResumeGame", ""); }
    Status EmailImage(std::string_view t, std::string_view p) override {
        return Record("EmailImage", std::string(t) + "," + std::string(p));
    }
    Status AddPictureToGallery(std::string_view p, std::string_view n) override {
        return Record("AddPictureToGallery", std::string(p) + "," + std::string(n));
    }
};

class FakeTimeAlarm : public platform::desktop::TimeAlarm, public CallLog {
  public:
    // The request is kept whole, colons included, so a test can take it apart itself.
    Status startAlarm(std::string_view request) override {
        return Record("startAlarm", std::string(request));
    }
    Status cancelNotification(std::int32_t id) override {
        return Record("cancelNotification", std::to_string(id));
    }
};

class FakeSystem : public platform::desktop::NativeSystem {
  public:
    // Resetting this to an empty optional makes FreeSpace answer with an Io error, as if the query
    // had failed.
    std::optional<std::uint64_t> freeSpace = 123456789;
    std::string state = "mounted";
    bool mayWrite = true;
    // One entry for each notice, true for a pause and false for a resume, in the order they came.
    std::vector<bool> pauses;

    platform::Result<std::uint64_t> FreeSpace() const override {
        if (freeSpace) return *freeSpace;
        return platform::MakeError(platform::ErrorKind::Io, "statfs failed");
    }
    platform::Result<std::string> ExternalStorageState() const override { return state; }
    bool MayWriteExternalStorage() const override { return mayWrite; }
    void ApplicationPaused(bool paused) override { pauses.push_back(paused); }
};

}  // namespace devicetest
