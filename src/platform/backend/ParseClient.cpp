#include "platform/backend/ParseClient.h"

#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/backend/ParseClientCore.h"

namespace platform::backend {

using detail::Flow;
using detail::FlowContext;

namespace {

// Each call is a coroutine that owns its task's state; the client resumes it as answers arrive.
template <class T, class Body>
Task<T> Start(ParseClient::Core& core, Body body) {
    auto state = core.NewState<T>();
    auto ctx = std::make_unique<FlowContext>();
    Flow<void> flow = body(*ctx, state);
    std::weak_ptr<TaskState<T>> watched = state;
    core.Launch(std::move(flow), std::move(ctx), [watched] {
        auto s = watched.lock();
        return s && s->status == TaskStatus::Cancelled;
    });
    return MakeTask(state);
}

ParseUser UserFrom(const Json& rest) {
    ParseUser user = ParseUser::FromObject(ParseObject::FromRest(rest, std::string(ParseUser::kClassName)));
    if (user.IsValid()) user.SetSessionToken(json::Text(rest, "sessionToken"));
    return user;
}

CallSpec JsonPost(std::string path, const Json& body, bool withSession = true) {
    return CallSpec{.method = HttpMethod::Post,
                    .path = std::move(path),
                    .body = body.dump(),
                    .contentType = "application/json",
                    .withSession = withSession};
}

Flow<void> SignUpFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<ParseUser>> state,
                      ParseUser user) {
    if (user.Username().empty()) {
        state->Fault(Err(parse_code::kUsernameMissing, "a sign-up needs a user name"));
        co_return;
    }
    std::string password = user.PendingPassword();
    if (password.empty()) {
        state->Fault(Err(parse_code::kPasswordMissing, "a sign-up needs a password"));
        co_return;
    }
    // The rows the new account points to (its state row) must exist before it can point to them.
    std::vector<ParseObject> chain(1, user);
    for (const ParseObject& child : user.DirtyChildren()) {
        auto step1 = core.SaveRow(ctx, child, chain);
        auto failed = co_await step1;
        if (failed) {
            state->Fault(*failed);
            co_return;
        }
    }
    Json body = user.DirtyColumnsForSave();
    body[std::string("password")] = password;
    // Literals and braces stay out of co_await expressions: g++ 12 cannot keep them in the frame.
    CallSpec call = JsonPost("users", body, false);
    auto step2 = core.Call(ctx, call);
    Reply reply = co_await step2;
    if (reply.error) {
        state->Fault(*reply.error);
        co_return;
    }
    std::string token = json::Text(reply.json, "sessionToken");
    if (token.empty()) {
        state->Fault(Err(parse_code::kInvalidJson, "the sign-up answer holds no session"));
        co_return;
    }
    user.ApplySaved(reply.json);
    user.SetSessionToken(token);
    core.SetCurrent(user, password);
    state->Complete(user);
}

Flow<void> SignInFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<ParseUser>> state,
                      CallSpec call, std::string password) {
    auto step3 = core.Call(ctx, call);
    Reply reply = co_await step3;
    if (reply.error) {
        state->Fault(*reply.error);
        co_return;
    }
    ParseUser user = UserFrom(reply.json);
    if (!user.IsValid() || user.ObjectId().empty() || user.SessionToken().empty()) {
        state->Fault(Err(parse_code::kInvalidJson, "the log-in answer holds no player"));
        co_return;
    }
    core.SetCurrent(user, std::move(password));
    state->Complete(user);
}

Flow<void> LogOutFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<void>> state) {
    if (core.current.IsValid() && !core.current.SessionToken().empty()) {
        CallSpec call = JsonPost("logout", Json::object());
        auto step4 = core.Exchange(ctx, call, true);
        Reply reply = co_await step4;
        // A session the backend no longer knows is as good as ended.
        if (reply.error && reply.error->code != parse_code::kInvalidSessionToken)
            spdlog::info("backend: the log-out was not confirmed; the player is forgotten here all the same");
    }
    core.ForgetCurrent();
    state->Complete({});
}

Flow<void> SaveFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<void>> state,
                    ParseObject row) {
    std::vector<ParseObject> chain;
    auto step5 = core.SaveRow(ctx, row, chain);
    auto failed = co_await step5;
    if (failed) {
        state->Fault(*failed);
    } else {
        state->Complete({});
    }
}

Flow<void> FetchFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<ParseObject>> state,
                     ParseObject row) {
    if (row.IsNew()) {
        state->Fault(Err(parse_code::kMissingObjectId, "a row without an id cannot be fetched"));
        co_return;
    }
    CallSpec call{.path = "classes/" + text::PercentEncode(row.ClassName()) + "/" +
                          text::PercentEncode(row.ObjectId())};
    auto step6 = core.Call(ctx, call);
    Reply reply = co_await step6;
    if (reply.error) {
        state->Fault(*reply.error);
        co_return;
    }
    row.ApplyFetched(reply.json);
    if (core.IsCurrent(row)) (void)core.remembered.Save(core.current);
    state->Complete(row);
}

Flow<void> FindFlow(ParseClient::Core& core, FlowContext& ctx,
                    std::shared_ptr<TaskState<std::vector<ParseObject>>> state, ParseQuery query,
                    bool firstOnly, std::shared_ptr<TaskState<ParseObject>> firstState) {
    if (firstOnly) query.Limit(1);
    CallSpec call{.path = "classes/" + text::PercentEncode(query.ClassName()),
                  .query = query.ToQueryString()};
    auto step7 = core.Call(ctx, call);
    Reply reply = co_await step7;
    std::vector<ParseObject> rows;
    if (!reply.error) {
        const Json& results = json::List(reply.json, "results");
        if (!reply.json.is_object() || !reply.json.contains("results") || !reply.json["results"].is_array())
            reply.error = Err(parse_code::kInvalidJson, "a query answer without results");
        for (const auto& rest : results) rows.push_back(ParseObject::FromRest(rest, query.ClassName()));
    }
    if (firstOnly) {
        if (reply.error) {
            firstState->Fault(*reply.error);
        } else if (rows.empty()) {
            firstState->Fault(
                Err(parse_code::kObjectNotFound, "no row of " + query.ClassName() + " matches the query"));
        } else {
            firstState->Complete(rows.front());
        }
        co_return;
    }
    if (reply.error) {
        state->Fault(*reply.error);
    } else {
        state->Complete(std::move(rows));
    }
}

Flow<void> CountFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<int>> state,
                     ParseQuery query) {
    CallSpec call{.path = "classes/" + text::PercentEncode(query.ClassName()),
                  .query = query.ToQueryString(true)};
    auto step8 = core.Call(ctx, call);
    Reply reply = co_await step8;
    if (reply.error) {
        state->Fault(*reply.error);
    } else if (!reply.json.is_object() || !reply.json["count"].is_number_integer()) {
        state->Fault(Err(parse_code::kInvalidJson, "a count answer without a count"));
    } else {
        state->Complete(reply.json["count"].get<int>());
    }
}

Flow<void> UploadFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<ParseFile>> state,
                      std::string name, std::string bytes, std::string contentType) {
    if (name.empty()) {
        state->Fault(Err(parse_code::kInvalidFileName, "a file needs a name"));
        co_return;
    }
    CallSpec call{.method = HttpMethod::Post,
                  .path = "files/" + text::PercentEncode(name),
                  .body = std::move(bytes),
                  .contentType = contentType.empty() ? std::string("application/octet-stream") : contentType,
                  .withMasterKey = true};
    auto step9 = core.Call(ctx, call);
    Reply reply = co_await step9;
    ParseFile file{json::Text(reply.json, "name"), json::Text(reply.json, "url")};
    if (reply.error) {
        state->Fault(*reply.error);
    } else if (!file.IsValid() || file.url.empty()) {
        state->Fault(Err(parse_code::kInvalidJson, "the upload answer names no file"));
    } else {
        state->Complete(std::move(file));
    }
}

Flow<void> FunctionFlow(ParseClient::Core& core, FlowContext& ctx, std::shared_ptr<TaskState<Json>> state,
                        std::string name, Json parameters) {
    CallSpec call = JsonPost("functions/" + text::PercentEncode(name), parameters);
    auto step10 = core.Call(ctx, call);
    Reply reply = co_await step10;
    if (reply.error) {
        state->Fault(*reply.error);
    } else if (!reply.json.is_object() || !reply.json.contains("result")) {
        state->Fault(Err(parse_code::kInvalidJson, "the answer of function " + name + " holds no result"));
    } else {
        state->Complete(reply.json["result"]);
    }
}

}  // namespace

ParseClient::ParseClient(ParseSettings settings, std::shared_ptr<HttpTransport> transport,
                         const DataDir* dataDir)
    : core_(std::make_shared<Core>(std::move(settings), std::move(transport), dataDir)) {}

ParseClient::~ParseClient() = default;

const ParseSettings& ParseClient::Settings() const {
    return core_->settings;
}

std::string ParseClient::FunctionsUrl() const {
    return core_->settings.serverUrl + "functions/";
}

ParseUser ParseClient::CurrentUser() const {
    return core_->current;
}

Task<ParseUser> ParseClient::SignUp(ParseUser user) {
    return Start<ParseUser>(
        *core_, [&](FlowContext& ctx, auto state) { return SignUpFlow(*core_, ctx, state, user); });
}

Task<ParseUser> ParseClient::LogIn(std::string username, std::string password) {
    Json body{{"username", username}, {"password", password}};
    return Start<ParseUser>(*core_, [&](FlowContext& ctx, auto state) {
        return SignInFlow(*core_, ctx, state, JsonPost("login", body, false), password);
    });
}

Task<ParseUser> ParseClient::Become(std::string sessionToken) {
    CallSpec call{.path = "users/me", .withSession = false, .explicitSession = sessionToken};
    return Start<ParseUser>(*core_, [&](FlowContext& ctx, auto state) {
        return SignInFlow(*core_, ctx, state, call, std::string());
    });
}

Task<void> ParseClient::LogOut() {
    return Start<void>(*core_, [&](FlowContext& ctx, auto state) { return LogOutFlow(*core_, ctx, state); });
}

Task<void> ParseClient::Save(ParseObject row) {
    return Start<void>(*core_,
                       [&](FlowContext& ctx, auto state) { return SaveFlow(*core_, ctx, state, row); });
}

Task<ParseObject> ParseClient::Fetch(ParseObject row) {
    return Start<ParseObject>(
        *core_, [&](FlowContext& ctx, auto state) { return FetchFlow(*core_, ctx, state, row); });
}

Task<std::vector<ParseObject>> ParseClient::Find(const ParseQuery& query) {
    return Start<std::vector<ParseObject>>(*core_, [&](FlowContext& ctx, auto state) {
        return FindFlow(*core_, ctx, state, query, false, nullptr);
    });
}

Task<ParseObject> ParseClient::First(const ParseQuery& query) {
    return Start<ParseObject>(*core_, [&](FlowContext& ctx, auto state) {
        return FindFlow(*core_, ctx, nullptr, query, true, state);
    });
}

Task<int> ParseClient::Count(const ParseQuery& query) {
    return Start<int>(*core_,
                      [&](FlowContext& ctx, auto state) { return CountFlow(*core_, ctx, state, query); });
}

Task<ParseFile> ParseClient::UploadFile(std::string name, std::string bytes, std::string contentType) {
    return Start<ParseFile>(*core_, [&](FlowContext& ctx, auto state) {
        return UploadFlow(*core_, ctx, state, name, std::move(bytes), contentType);
    });
}

Task<Json> ParseClient::CallFunction(std::string name, Json parameters) {
    return Start<Json>(*core_, [&](FlowContext& ctx, auto state) {
        return FunctionFlow(*core_, ctx, state, name, parameters);
    });
}

void ParseClient::Update() {
    core_->Pump();
}

std::size_t ParseClient::PendingCount() const {
    return core_->pending.size();
}

}  // namespace platform::backend
