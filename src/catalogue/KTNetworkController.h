#pragma once
// KTNetworkController: the backend client component on the hub's object, reached through
// GameDirector::Network. It owns the run's backend client (set up by the backend initialiser at
// start) and the run's HTTP client, and is responsible for the start-up fetches (the remote
// configuration row, with a 10 s time-out, and the catalogue, whose row names a compressed file
// that is downloaded, unpacked and decoded to text), the heartbeat that brings the server time,
// the review counters and single picture downloads.
//
// Everything runs on the main thread: the backend client's tasks and the HTTP handles are polled
// once a frame by routines here, and every delegate call happens in such a routine. Each fetch
// ends in exactly one of its two delegate calls; a delegate that has gone by then hears nothing.
#include <memory>
#include <optional>
#include <string>

#include "catalogue/IKTDailyFreeImageDelegate.h"
#include "catalogue/IKTLoadingDataDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/HttpClient.h"
#include "platform/backend/ParseClient.h"

struct KTRunContext;

namespace KTNetworkPlugin {

class KTNetworkController : public engine::Component {
  public:
    static constexpr float kConfigTimeoutSeconds = 10;
    // The catalogue row and its file get time limits of their own, so that a backend that
    // stops answering half way still lets the start go on from the stored copy.
    static constexpr float kMetaDataQueryTimeoutSeconds = 15;
    static constexpr float kMetaDataDownloadTimeoutSeconds = 60;
    // Progress reports of a picture download begin this long after it was asked for, and repeat.
    static constexpr float kProgressSeconds = 0.5f;
    static constexpr float kProgressDone = 0.98f;
    // Review prompt: days counted after a refusal before it may be asked again.
    static constexpr int kPassiveDaysBeforeAskingAgain = 20;
    static constexpr const char* kHeartbeatObjectName = "KTHeartbeatRequest";
    static constexpr const char* kHeartbeatFunction = "updateTime";

    explicit KTNetworkController(const KTRunContext& context);
    ~KTNetworkController() override;

    // Sets the backend client up; the backend initialiser calls it once, before anyone talks to
    // the backend. Until then every fetch fails at once.
    void StartBackend(platform::backend::ParseSettings settings);
    platform::backend::ParseClient* Backend() { return backend_.get(); }
    platform::HttpClient& Http() { return http_; }

    // The backend answered: set by a good configuration reply, cleared by a failed or timed-out
    // one, set again by a heartbeat once the menu has been shown and a player exists.
    bool isConnected = false;

    // The start-up fetches. The delegate is a component that implements the interface.
    template <class D>
    void GameConfigRequest(D& delegate) {
        StartConfig(engine::Handle<engine::Component>(&delegate), &delegate);
    }
    template <class D>
    void MetaDataRequest(D& delegate) {
        StartMetaData(engine::Handle<engine::Component>(&delegate), &delegate);
    }
    void CheckTimeOut();

    void Heartbeat();
    void HeartbeatCallBack(const platform::Json& reply);
    void SetGameReviewParameters();

    template <class D>
    void DownloadDailyFreeImage(std::string path, D& delegate) {
        StartPicture(std::move(path), engine::Handle<engine::Component>(&delegate), &delegate);
    }
    void TrackProgress();

  protected:
    void update() override;

  private:
    using Rows = std::vector<platform::backend::ParseObject>;

    void StartConfig(engine::Handle<engine::Component> owner, IKTLoadingDataDelegate* delegate);
    void StartMetaData(engine::Handle<engine::Component> owner, IKTLoadingDataDelegate* delegate);
    void StartPicture(std::string path, engine::Handle<engine::Component> owner,
                      IKTDailyFreeImageDelegate* delegate);
    IKTLoadingDataDelegate* LoadingDelegate() const;
    void OnConfigCompleted();
    void MarkFailure();
    void FailMetaData();

    engine::Routine ConfigResponse();
    engine::Routine MetaDataResponse();
    engine::Routine HeartbeatRoutine();
    engine::Routine PictureRoutine(std::string url);
    engine::Routine ProgressRoutine();

    const KTRunContext& context_;
    platform::HttpClient http_;
    std::unique_ptr<platform::backend::ParseClient> backend_;

    // The pending row query.
    bool _isDataFetched = false;
    bool _isDataFetchError = false;
    platform::backend::ParseObject _parseObject;
    platform::backend::Task<Rows> rowsTask_;
    engine::Handle<engine::Component> loadingOwner_;
    IKTLoadingDataDelegate* _loadingdataDelegate = nullptr;
    // Set once each: the configuration query is made once per run.
    bool timeout = false;
    bool networkConnected = false;

    // The picture download.
    engine::Handle<engine::Component> pictureOwner_;
    IKTDailyFreeImageDelegate* _dailyFreeImageDelegate = nullptr;
    platform::HttpHandle wwwDailyFreeImage;
    bool isImageDownloaded = false;
};

}  // namespace KTNetworkPlugin
