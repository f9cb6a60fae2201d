/*
 * Runs the backend and HTTP work as routines that look at a task or handle once a frame and then
 * call a delegate. The configuration and catalogue fetches share one row task, one pair of flags
 * and one delegate slot, so they have to run one after the other. The catalogue goes from row to
 * file, then through unpacking and decoding to text. The heartbeat writes the server's date into
 * the hub and on a date change moves the review counters. Picture downloads keep their own owner,
 * delegate and handle, so they can run beside the start-up fetches.
 */
#include "catalogue/KTNetworkController.h"

#include <charconv>

#include "catalogue/KTRawJSONRequest.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTHubServices.h"
#include "core/KTRunContext.h"
#include "core/UtilityLocalTime.h"
#include "core/UtilityStorage.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "platform/Log.h"
#include "platform/Lzma.h"
#include "platform/PrefStore.h"

namespace KTNetworkPlugin {

using platform::Json;
using platform::backend::ParseObject;
using platform::backend::ParseQuery;

namespace {
constexpr std::string_view kConfigurationsClass = "Configurations";
constexpr std::string_view kMetaDataClass = "MetaData";
constexpr std::string_view kMetaFileColumn = "metaFile";

// "serverTime" of the reply's data: milliseconds since 1970 as a number (or as its text).
// Outside the years 1 to 9999 (and not a number, or infinite) it is no time: a damaged answer.
constexpr double kEarliestServerMilliseconds = -62135596800000.0;  // 0001-01-01T00:00:00Z
constexpr double kLatestServerMilliseconds = 253402300799999.0;    // 9999-12-31T23:59:59.999Z
// Returns the time only when it can be used as a date. Numeric text must be numeric to its last
// character: "1500" gives 1500, while "1500ms" and " 1500" are refused.
std::optional<double> ServerMilliseconds(const Json& data) {
    auto it = data.find("serverTime");
    if (it == data.end()) return std::nullopt;
    double value = 0;
    if (it->is_number()) {
        value = it->get<double>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end position has to be checked as well. It also accepts "inf" and "nan"; the range check
        // below refuses those.
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Also false for NaN.
    if (!(value >= kEarliestServerMilliseconds && value <= kLatestServerMilliseconds)) return std::nullopt;
    // The value now lies within the two limits, so the caller's cast to a 64-bit integer cannot
    // overflow.
    return value;
}
}  // namespace

// Only a reference to the context is kept, so the context must outlive this component.
KTNetworkController::KTNetworkController(const KTRunContext& context)
    : context_(context), http_(context.transport) {}

KTNetworkController::~KTNetworkController() = default;

void KTNetworkController::StartBackend(platform::backend::ParseSettings settings) {
    backend_ = std::make_unique<platform::backend::ParseClient>(std::move(settings), context_.transport,
                                                                context_.dataDir);
}

void KTNetworkController::update() {
    // Saves nobody waits for (the player's pack list) must still go out.
    if (backend_) backend_->Update();
}

// The delegate is a raw pointer and cannot tell whether its object still exists. The handle to the
// owning component can, so the pointer is given out only while the handle holds. Ask again after
// each wait instead of keeping the result.
IKTLoadingDataDelegate* KTNetworkController::LoadingDelegate() const {
    return loadingOwner_ ? _loadingdataDelegate : nullptr;
}

// ---- The remote configuration ----

void KTNetworkController::StartConfig(engine::Handle<engine::Component> owner,
                                      IKTLoadingDataDelegate* delegate) {
    // Only the fetch flags are reset. timeout and networkConnected keep their values, which fits a
    // query that is made once per run.
    _isDataFetchError = false;
    _isDataFetched = false;
    loadingOwner_ = std::move(owner);
    _loadingdataDelegate = delegate;
    rowsTask_ = {};
    if (backend_) {
        ParseQuery query{std::string(kConfigurationsClass)};
        query.WhereEqualTo("appId", KTConstants::APPLICATION_ID);
        rowsTask_ = backend_->Find(query);
    } else {
        spdlog::error("~~~Configurations request without a backend client");
    }
    // The routine looks at the task at once: it must be there first.
    startRoutine(&KTNetworkController::ConfigResponse);
    // Runs beside ConfigResponse. A reply noticed after 4 s sets networkConnected, and the call at
    // 10 s then does nothing; without a reply that call ends the fetch as a failure.
    invoke(&KTNetworkController::CheckTimeOut, kConfigTimeoutSeconds);
}

void KTNetworkController::OnConfigCompleted() {
    spdlog::info("~~~Configurations request");
    if (rowsTask_.IsFaulted()) spdlog::info("~~~ {}", rowsTask_.Error().message);
    if (timeout) {
        spdlog::info("~~~Timeout");
        return;
    }
    // Set for a faulted reply too: it means that an answer came, not that it was good, and it
    // keeps CheckTimeOut from reporting a second failure.
    networkConnected = true;
    if (!rowsTask_.IsCompleted()) {
        spdlog::info("config faulted");
        MarkFailure();
        return;
    }
    isConnected = true;
    const Rows& rows = rowsTask_.Result();
    // A query that went well but found no row counts as a failure. MarkFailure also takes back the
    // isConnected set just above.
    if (rows.empty()) {
        MarkFailure();
        return;
    }
    // With several matching rows the first one is used.
    _parseObject = rows.front();
    _isDataFetchError = false;
    _isDataFetched = true;
}

// _isDataFetched means that the fetch has ended, well or badly. Setting it here is what lets the
// loop in ConfigResponse finish; _isDataFetchError then picks the delegate call.
void KTNetworkController::MarkFailure() {
    _isDataFetchError = true;
    _isDataFetched = true;
    isConnected = false;
}

void KTNetworkController::CheckTimeOut() {
    if (networkConnected) return;
    spdlog::info("~~~CheckTimeOut");
    // Set before the cancel, so that ConfigResponse does not take the cancelled task for a reply.
    // MarkFailure then lets that routine report the failure on its next turn.
    timeout = true;
    rowsTask_.Cancel();
    MarkFailure();
}

// Waits for either OnConfigCompleted or CheckTimeOut to set _isDataFetched, then makes the one
// delegate call. Neither of those two calls the delegate itself, which is what keeps it to one
// call.
engine::Routine KTNetworkController::ConfigResponse() {
    while (!_isDataFetched) {
        // A reply that comes after the time-out is dropped: the failure has been reported.
        if (!timeout && rowsTask_.IsDone()) OnConfigCompleted();
        if (_isDataFetched) break;
        co_await nextFrame();
    }
    // Looked up only now, because the owner may have been destroyed during the wait.
    IKTLoadingDataDelegate* delegate = LoadingDelegate();
    if (!delegate) co_return;
    if (_isDataFetchError) {
        spdlog::info("_loadingdataDelegate.GameConfigRequestFailure();");
        delegate->GameConfigRequestFailure();
    } else {
        delegate->GameConfigRequestSuccess(_parseObject);
    }
}

// ---- The catalogue ----

void KTNetworkController::StartMetaData(engine::Handle<engine::Component> owner,
                                        IKTLoadingDataDelegate* delegate) {
    spdlog::info("~~~MetaDataRequest");
    // These flags, rowsTask_ and the delegate slot are the ones the configuration fetch uses. That
    // fetch must have ended before this point, or its routine would find the catalogue's task in
    // place of its own.
    _isDataFetchError = false;
    _isDataFetched = false;
    loadingOwner_ = std::move(owner);
    _loadingdataDelegate = delegate;
    rowsTask_ = {};
    if (backend_) {
        GameDirector* hub = GameDirector::Instance(world());
        ParseQuery query{std::string(kMetaDataClass)};
        query.WhereEqualTo("version", KTConstants::KT_SERVER_META_VERSION);
        query.WhereEqualTo("appId", KTConstants::APPLICATION_ID);
        // The hub's device type is used when there is a hub and it has one; otherwise the built-in
        // kDeviceType takes its place.
        query.WhereEqualTo("plateform", hub && !hub->DEVICE_TYPE.empty()
                                            ? hub->DEVICE_TYPE
                                            : std::string(GameDirector::kDeviceType));
        rowsTask_ = backend_->Find(query);
    }
    startRoutine(&KTNetworkController::MetaDataResponse);
}

// Makes the delegate call only and leaves the flags alone. MetaDataResponse has to return right
// after it, or a second delegate call could follow.
void KTNetworkController::FailMetaData() {
    if (IKTLoadingDataDelegate* delegate = LoadingDelegate()) delegate->MetaDataRequestFailure();
}

// Works through four steps: the row, the file, unpacking and decoding. A failure in one of them
// logs, calls FailMetaData and ends the routine, so the success call at the bottom is reached only
// when all four went well.
engine::Routine KTNetworkController::MetaDataResponse() {
    const double queryDeadline = world().time().realtime + kMetaDataQueryTimeoutSeconds;
    while (!rowsTask_.IsDone()) {
        if (world().time().realtime >= queryDeadline) {
            spdlog::warn("~~~MetaData query: no answer in {} s", kMetaDataQueryTimeoutSeconds);
            // After the cancel the loop is left with a task that did not complete, so the check
            // below handles a time-out like any other failed query.
            rowsTask_.Cancel();
            break;
        }
        co_await nextFrame();
    }
    // The order matters: Result() is read only once the task is known to have completed.
    if (!rowsTask_.IsCompleted() || rowsTask_.Result().empty()) {
        if (rowsTask_.IsFaulted()) spdlog::info("Exception MetaDate: {}", rowsTask_.Error().message);
        _isDataFetchError = true;
        _isDataFetched = true;
        FailMetaData();
        co_return;
    }
    _parseObject = rowsTask_.Result().front();
    _isDataFetchError = false;
    spdlog::info("~~~Metadata loaded");
    _isDataFetched = false;

    auto file = _parseObject.GetFile(kMetaFileColumn);
    std::string url = file ? file->url : std::string();
    platform::HttpHandle download = http_.Get(url);
    // Counted from the start of the download, not of the query. The two waits can therefore last
    // up to 15 + 60 = 75 s together.
    const double downloadDeadline = world().time().realtime + kMetaDataDownloadTimeoutSeconds;
    while (!download.IsDone()) {
        if (world().time().realtime >= downloadDeadline) {
            spdlog::warn("~~~MetaData file {}: no answer in {} s", url, kMetaDataDownloadTimeoutSeconds);
            download.Cancel();
            break;
        }
        co_await nextFrame();
    }
    // Both tests are needed: a download can end without success and still carry no error, and the
    // log then says "no answer".
    if (const platform::Error* error = download.GetError(); error || !download.Succeeded()) {
        spdlog::error("~~~MetaData file {}: {}", url, error ? error->message : std::string("no answer"));
        FailMetaData();
        co_return;
    }
    const std::string& body = download.Body();
    // The span only points at the bytes inside the download's body, so the handle must stay alive
    // until the unpacking is done.
    auto unpacked =
        platform::DecodeLzmaAlone(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    if (!unpacked) {
        spdlog::error("~~~MetaData file {} does not unpack: {}", url, unpacked.message());
        FailMetaData();
        co_return;
    }
    // The unpacked bytes are UTF-16 and are converted here; bytes that are no valid text end the
    // fetch as a failure.
    auto text = Utility::GetString(*unpacked);
    if (!text) {
        spdlog::error("~~~MetaData file {} is no UTF-16 text: {}", url, text.message());
        FailMetaData();
        co_return;
    }
    if (IKTLoadingDataDelegate* delegate = LoadingDelegate()) delegate->MetaDataRequestSuccess(*text);
}

// ---- The heartbeat ----

void KTNetworkController::Heartbeat() {
    spdlog::info("Heartbeat()");
    // Cleared before the request goes out and set again at the end of HeartbeatCallBack, so that
    // it stays false while the answer is awaited.
    if (GameDirector* hub = GameDirector::Instance(world())) hub->heartbeatCallCompleted = false;
    startRoutine(&KTNetworkController::HeartbeatRoutine);
}

engine::Routine KTNetworkController::HeartbeatRoutine() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) co_return;
    KTConstants& constants = hub->Constants();
    // The request component lives on a child object of its own, so it does not depend on this
    // routine, which ends one frame after sending.
    engine::Object& holder = object().createChild(kHeartbeatObjectName);
    auto& request = holder.add<KTRawJSONRequest>(
        http_, KTRawRequest::Backend{constants.KT_APP_KEY, constants.KT_REST_API_KEY,
                                     context_.backends.restClassesBase});
    // The callback and the clean-up are set before the request is sent, so they are in place
    // whenever the answer comes.
    request.SetCallBack(this, &KTNetworkController::HeartbeatCallBack);
    request.SetDestroyWhenAnswered(true);
    // The two parts are joined without a separator, so KT_DEV_URL has to end with whatever belongs
    // between them.
    request.ExecutePostRequest(constants.KT_DEV_URL + kHeartbeatFunction);
    co_await nextFrame();
}

void KTNetworkController::HeartbeatCallBack(const Json& reply) {
    spdlog::info("HeartbeatCallBack");
    spdlog::info("{}", reply.dump());
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    // The expected shape is {"result": {"status": ..., "data": {"serverTime": ...}}}.
    const Json& result = platform::json::Object(reply, "result");
    int status = platform::json::Integer(result, "status");
    const Json& data = platform::json::Object(result, "data");
    // A success without a readable time is no answer either.
    std::optional<double> ms = ServerMilliseconds(data);
    if (status == kStatusSuccess && ms) {
        platform::DateTime server = platform::DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(*ms));
        platform::DateTime local =
            Utility::GetCurrentLocalDateTime(server, *context_.preferences, *context_.clock);
        hub->isServerTimeFetched = true;
        // The date and its parts are stored before SetIsDateChanged runs, and isDateChanged is
        // read only after it. Keep this order, so that the decision below rests on the new date.
        hub->CurrentDate = local;
        hub->year = local.Year();
        hub->month = local.Month();
        hub->day = local.DayOfMonth();
        hub->SetIsDateChanged();
        // The review counters count days, so they move only on a date change and not with each
        // heartbeat.
        if (hub->isDateChanged) {
            if (IKTRecommendations* recommendations = hub->Recommendations())
                recommendations->UpdateRecommendationState();
            SetGameReviewParameters();
        }
        hub->SetIsThumbnailDownload();
        if (hub->canLoadStore) {
            if (hub->UserModel) {
                spdlog::info("Heartbeat usermodel != null");
                // A good time alone does not mark the backend as connected; this also takes
                // canLoadStore and an existing user model. Without a user model one is asked for
                // instead.
                isConnected = true;
                if (!hub->offerPacks) hub->SetOfferPack();
            } else {
                spdlog::info("Heartbeat usermodel is null");
                hub->CreateUser();
            }
        }
    } else {
        // Only the flag is cleared; the date from an earlier heartbeat stays in the hub.
        hub->isServerTimeFetched = false;
    }
    // Set after good and bad answers alike, and before the connectivity check, so that the check
    // sees a finished call.
    hub->heartbeatCallCompleted = true;
    hub->CheckNetworkConnectivity();
}

// Moves the review counters on by one step, depending on REVIEW_STATUS: 0 counts active days, -1
// counts days after a refusal, and 1 stops counting. Nothing happens while the configuration
// switches the popup off.
void KTNetworkController::SetGameReviewParameters() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !hub->Configuration()._showReviewPopup) return;
    platform::PrefStore& prefs = *context_.preferences;
    // A new review build starts the cycle again, whatever the earlier status was. The switch below
    // still runs in the same call, so ACTIVE_DAYS_BEFORE_REVIEW goes from 0 to 1 at once.
    if (prefs.GetInt(KTConstants::LAST_VERSION_OF_REVIEW) != KTConstants::KT_REVIEW_BUILD_VERSION) {
        prefs.SetInt(KTConstants::LAST_VERSION_OF_REVIEW, KTConstants::KT_REVIEW_BUILD_VERSION);
        prefs.SetInt(KTConstants::REVIEW_STATUS, 0);
        prefs.SetInt(KTConstants::ACTIVE_DAYS_BEFORE_REVIEW, 0);
        prefs.SetInt(KTConstants::ACTIVE_DAYS_AFTER_REVIEW, 0);
        prefs.SetInt(KTConstants::GAMES_COMPLETED_BEFORE_REVIEW, 0);
    }
    switch (prefs.GetInt(KTConstants::REVIEW_STATUS)) {
        case -1: {
            // With a limit of 20, a stored 18 becomes 19 and is saved. On the next step 19 + 1
            // reaches 20, so the status returns to 0 and the counters start from 0; active days
            // are counted again from the step after that.
            std::int64_t passive = prefs.GetInt(KTConstants::ACTIVE_DAYS_AFTER_REVIEW) + 1;
            if (passive >= kPassiveDaysBeforeAskingAgain) {
                prefs.SetInt(KTConstants::ACTIVE_DAYS_AFTER_REVIEW, 0);
                prefs.SetInt(KTConstants::REVIEW_STATUS, 0);
                prefs.SetInt(KTConstants::ACTIVE_DAYS_BEFORE_REVIEW, 0);
                prefs.SetInt(KTConstants::GAMES_COMPLETED_BEFORE_REVIEW, 0);
            } else {
                prefs.SetInt(KTConstants::ACTIVE_DAYS_AFTER_REVIEW, passive);
            }
            break;
        }
        case 0:
            prefs.SetInt(KTConstants::ACTIVE_DAYS_BEFORE_REVIEW,
                         prefs.GetInt(KTConstants::ACTIVE_DAYS_BEFORE_REVIEW) + 1);
            break;
        case 1:
            // Leaves without saving, and nothing is lost: a reset above would have set the status
            // to 0, so this case is reached only when nothing was changed.
            return;
        default:
            break;
    }
    if (auto saved = prefs.Save(); !saved) {
        spdlog::error("review counters: could not save {}: {}", prefs.FileName(), saved.message());
    }
}

// ---- Single pictures ----

void KTNetworkController::StartPicture(std::string path, engine::Handle<engine::Component> owner,
                                       IKTDailyFreeImageDelegate* delegate) {
    // There is one slot for the owner, delegate and handle, so one picture at a time: a second
    // call would take over the slot of a download still running.
    pictureOwner_ = std::move(owner);
    _dailyFreeImageDelegate = delegate;
    GameDirector* hub = GameDirector::Instance(world());
    std::string base = hub ? hub->Constants().CLOUD_FRONT_BASE_URL : std::string();
    startRoutine(&KTNetworkController::PictureRoutine, base + "/" + path);
    invoke(&KTNetworkController::TrackProgress, kProgressSeconds);
}

// The address is taken by value, so that the coroutine keeps its own copy. A reference could
// dangle once the caller's temporary string is gone after the first wait.
engine::Routine KTNetworkController::PictureRoutine(std::string url) {
    spdlog::info("~~~ download image {}", url);
    isImageDownloaded = false;
    wwwDailyFreeImage = http_.Get(url);
    while (!wwwDailyFreeImage.IsDone()) co_await nextFrame();
    // Set before the delegate is called, so that ProgressRoutine stops at its next check, whether
    // the download went well or not.
    isImageDownloaded = true;
    IKTDailyFreeImageDelegate* delegate = pictureOwner_ ? _dailyFreeImageDelegate : nullptr;
    if (!delegate) co_return;
    if (const platform::Error* error = wwwDailyFreeImage.GetError()) {
        spdlog::error("~~~ download image {}: {}", url, error->message);
        delegate->ImageDownloadFailed();
        co_return;
    }
    const std::string& body = wwwDailyFreeImage.Body();
    auto texture = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), url);
    // Two cases count as failure: the decoder reports an error, or it succeeds but hands back no
    // texture.
    if (!texture || !*texture) {
        spdlog::error("~~~ download image {}: not a picture: {}", url, texture.message());
        delegate->ImageDownloadFailed();
        co_return;
    }
    delegate->ImageDownloadSuccess(*texture);
}

void KTNetworkController::TrackProgress() {
    startRoutine(&KTNetworkController::ProgressRoutine);
}

engine::Routine KTNetworkController::ProgressRoutine() {
    while (true) {
        // Also ends when there is no valid handle, so that Progress() is not asked of an empty
        // one.
        if (isImageDownloaded || !wwwDailyFreeImage.IsValid() || wwwDailyFreeImage.IsDone()) co_return;
        float progress = wwwDailyFreeImage.Progress().Fraction();
        // From 0.98 on there are no more reports; the end of the download is told by the success
        // or failure call instead.
        if (progress >= kProgressDone) co_return;
        co_await seconds(kProgressSeconds);
        // Looked up after the wait, as the owner may have gone during that half second. The loop
        // itself goes on until the download ends.
        IKTDailyFreeImageDelegate* delegate = pictureOwner_ ? _dailyFreeImageDelegate : nullptr;
        if (delegate) delegate->UpdateDownloadProgress(progress);
    }
}

}  // namespace KTNetworkPlugin
