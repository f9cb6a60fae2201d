#include "platform/backend/ParseClientCore.h"

#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/backend/LogRedaction.h"

namespace platform::backend {

namespace {

std::string WithClosingSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

bool HasKey(const std::string& key) {
    return !key.empty() && key != "na";
}

}  // namespace

ParseClient::Core::Core(ParseSettings s, std::shared_ptr<HttpTransport> transport, const DataDir* dataDir)
    : settings(std::move(s)), http(std::move(transport)), remembered(dataDir, settings.currentUserFile) {
    settings.serverUrl = WithClosingSlash(settings.serverUrl);
    current = remembered.Load();
    if (current.IsValid()) spdlog::info("backend: remembered player {}", current.ObjectId());
}

ParseClient::Core::~Core() {
    // Frames go first: each cancels the request it waits for as it is destroyed.
    pending.clear();
}

void ParseClient::Core::Launch(detail::Flow<void> flow, std::unique_ptr<detail::FlowContext> ctx,
                               std::function<bool()> abandoned) {
    auto op = std::make_unique<Pending>(Pending{std::move(ctx), std::move(flow), std::move(abandoned)});
    Pending* raw = op.get();
    pending.push_back(std::move(op));
    raw->flow.Start();
}

void ParseClient::Core::Pump() {
    if (pumping) return;
    pumping = true;
    // Resuming a call may launch another (a second log-in does not, but a caller's continuation
    // might), so walk by index and look the entry up again after each resume.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Pending* op = pending[i].get();
        if (op->flow.Done() || op->abandoned()) continue;
        if (op->ctx->waiting && op->ctx->waiting->IsDone()) {
            auto resumeAt = op->ctx->resumeAt;
            op->ctx->waiting = nullptr;
            resumeAt.resume();
        }
    }
    std::erase_if(pending,
                  [](const std::unique_ptr<Pending>& op) { return op->flow.Done() || op->abandoned(); });
    pumping = false;
}

HttpRequest ParseClient::Core::Build(const CallSpec& call, bool withSession) const {
    HttpRequest request;
    request.method = call.method;
    request.url = settings.serverUrl + call.path + (call.query.empty() ? "" : "?" + call.query);
    request.headers.push_back({"X-Parse-Application-Id", settings.applicationId});
    if (HasKey(settings.clientKey)) request.headers.push_back({"X-Parse-Windows-Key", settings.clientKey});
    if (HasKey(settings.restKey)) request.headers.push_back({"X-Parse-REST-API-Key", settings.restKey});
    if (call.withMasterKey && HasKey(settings.masterKey))
        request.headers.push_back({"X-Parse-Master-Key", settings.masterKey});
    std::string session = !call.explicitSession.empty()        ? call.explicitSession
                          : (withSession && current.IsValid()) ? current.SessionToken()
                                                               : std::string();
    if (!session.empty()) request.headers.push_back({"X-Parse-Session-Token", session});
    std::string body = call.body;
    if (!call.overrideMethod.empty()) {
        auto parsed = json::Parse(body.empty() ? "{}" : body);
        Json object = parsed && parsed->is_object() ? *parsed : Json::object();
        object["_method"] = call.overrideMethod;
        body = object.dump();
    }
    if (!call.contentType.empty()) request.headers.push_back({"Content-Type", call.contentType});
    request.body = std::move(body);
    return request;
}

namespace {

Reply ReadAnswer(const std::string& described, const HttpHandle& handle) {
    Reply reply;
    const Error* error = handle.GetError();
    if (error && error->kind != ErrorKind::Http) {
        reply.error = Err(parse_code::kConnectionFailed, error->message);
        return reply;
    }
    auto parsed = json::Parse(handle.Body());
    if (error) {
        // The backend's own error: {"code": 209, "error": "Invalid session token"}.
        int code = parsed && parsed->is_object() && (*parsed)["code"].is_number_integer()
                       ? (*parsed)["code"].get<int>()
                       : parse_code::kOtherCause;
        std::string message = parsed && parsed->is_object() && (*parsed)["error"].is_string()
                                  ? (*parsed)["error"].get<std::string>()
                                  : "status " + std::to_string(handle.StatusCode());
        reply.error = ParseError{code, message};
        return reply;
    }
    if (!parsed) {
        reply.error =
            Err(parse_code::kInvalidJson, "unreadable answer to " + described + ": " + parsed.message());
        return reply;
    }
    reply.json = std::move(*parsed);
    return reply;
}

}  // namespace

detail::Flow<Reply> ParseClient::Core::Exchange(detail::FlowContext& ctx, CallSpec call, bool withSession) {
    HttpRequest request = Build(call, withSession);
    std::string described = DescribeForLog(request);
    spdlog::debug("backend: {}", described);
    auto step1 = HttpAwait{ctx, http.Send(std::move(request))};
    HttpHandle handle = co_await step1;
    Reply reply = ReadAnswer(described, handle);
    if (reply.error)
        spdlog::warn("backend: {} failed with code {}: {}", described, reply.error->code,
                     reply.error->message);
    co_return reply;
}

detail::Flow<Reply> ParseClient::Core::Call(detail::FlowContext& ctx, CallSpec call) {
    bool hadSession = call.withSession && call.explicitSession.empty() && current.IsValid() &&
                      !current.SessionToken().empty();
    auto step2 = Exchange(ctx, call, true);
    Reply reply = co_await step2;
    if (!hadSession || !reply.error || reply.error->code != parse_code::kInvalidSessionToken) co_return reply;
    // The backend refuses every request that carries a dead session, even those that need none.
    spdlog::info("backend: the session of player {} has expired; logging in again", current.ObjectId());
    auto step3 = LogInAgain(ctx);
    bool again = co_await step3;
    if (!again) {
        spdlog::warn("backend: player {} could not log in again; going on without a session",
                     current.ObjectId());
        current.SetSessionToken({});
    }
    auto step4 = Exchange(ctx, call, again);
    co_return co_await step4;
}

detail::Flow<bool> ParseClient::Core::LogInAgain(detail::FlowContext& ctx) {
    std::string password = !lastPassword.empty() ? lastPassword : settings.reloginPassword;
    ParseUser user = current;
    if (password.empty() || user.Username().empty()) co_return false;
    Json body{{"username", user.Username()}, {"password", password}};
    CallSpec call{.method = HttpMethod::Post,
                  .path = "login",
                  .body = body.dump(),
                  .contentType = "application/json",
                  .withSession = false};
    auto step5 = Exchange(ctx, call, false);
    Reply reply = co_await step5;
    std::string token = json::Text(reply.json, "sessionToken");
    if (reply.error || token.empty() || json::Text(reply.json, "objectId") != user.ObjectId())
        co_return false;
    // Only the session changes: the player's unsaved columns stay as they are.
    user.SetSessionToken(token);
    if (IsCurrent(user)) (void)remembered.Save(user);
    co_return true;
}

detail::Flow<std::optional<ParseError>> ParseClient::Core::SaveRow(detail::FlowContext& ctx, ParseObject row,
                                                                   std::vector<ParseObject> chain) {
    chain.push_back(row);
    for (const ParseObject& child : row.DirtyChildren()) {
        bool seen = false;
        for (const auto& c : chain) seen = seen || c.SameObject(child);
        if (seen) continue;  // a loop of pointers: that row is being saved already
        auto step6 = SaveRow(ctx, child, chain);
        auto failed = co_await step6;
        if (failed) co_return failed;
    }
    if (!row.IsDirty()) co_return std::nullopt;
    if (row.ClassName().empty()) co_return Err(parse_code::kInvalidClassName, "a row without a class");
    bool isUser = row.ClassName() == ParseUser::kClassName;
    if (row.IsNew() && isUser)
        co_return Err(parse_code::kOperationForbidden, "a new player is made by signing up, not by saving");
    CallSpec call{.method = HttpMethod::Post,
                  .path = "classes/" + text::PercentEncode(row.ClassName()),
                  .body = row.DirtyColumnsForSave().dump(),
                  .contentType = "application/json"};
    if (!row.IsNew()) {
        call.overrideMethod = "PUT";
        call.path += "/" + text::PercentEncode(row.ObjectId());
    }
    auto step7 = Call(ctx, call);
    Reply reply = co_await step7;
    if (reply.error) co_return reply.error;
    row.ApplySaved(reply.json);
    if (IsCurrent(row)) (void)remembered.Save(current);
    co_return std::nullopt;
}

void ParseClient::Core::SetCurrent(ParseUser user, std::string password) {
    current = std::move(user);
    lastPassword = std::move(password);
    current.ForgetPassword();
    (void)remembered.Save(current);
}

void ParseClient::Core::ForgetCurrent() {
    current = {};
    lastPassword.clear();
    (void)remembered.Forget();
}

}  // namespace platform::backend
