#pragma once
// Inside the client: the pending calls, the session, and the one way a request goes out and its
// answer comes back as JSON or as the backend's error. Only the client's own files include this.
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/backend/Flow.h"
#include "platform/backend/ParseClient.h"
#include "platform/backend/ParseError.h"
#include "platform/backend/RememberedUser.h"

namespace platform::backend {

// One request to the backend, before the address and headers are added.
struct CallSpec {
    HttpMethod method = HttpMethod::Get;
    // The request's own method when it is not GET or POST: the backend reads it from "_method"
    // in a JSON body, as our transport speaks only those two.
    std::string overrideMethod;
    std::string path;  // below the server address: "classes/UserState", "login"
    std::string query;
    std::string body;
    std::string contentType;
    bool withSession = true;
    bool withMasterKey = false;
    std::string explicitSession;  // Become: this session instead of the current player's
};

struct Reply {
    Json json;
    std::optional<ParseError> error;
};

struct ParseClient::Core : TaskPump, std::enable_shared_from_this<ParseClient::Core> {
    Core(ParseSettings s, std::shared_ptr<HttpTransport> transport, const DataDir* dataDir);
    ~Core() override;

    void Pump() override;
    // Starts a call: it runs to its first wait at once.
    void Launch(detail::Flow<void> flow, std::unique_ptr<detail::FlowContext> ctx,
                std::function<bool()> abandoned);

    HttpRequest Build(const CallSpec& call, bool withSession) const;
    // One request and its answer.
    detail::Flow<Reply> Exchange(detail::FlowContext& ctx, CallSpec call, bool withSession);
    // One request, with a second log-in when the session has expired.
    detail::Flow<Reply> Call(detail::FlowContext& ctx, CallSpec call);
    detail::Flow<bool> LogInAgain(detail::FlowContext& ctx);
    // Saves a row and, first, the changed rows it points to; none on success.
    detail::Flow<std::optional<ParseError>> SaveRow(detail::FlowContext& ctx, ParseObject row,
                                                    std::vector<ParseObject> chain);

    void SetCurrent(ParseUser user, std::string password);
    void ForgetCurrent();
    bool IsCurrent(const ParseObject& row) const { return current.IsValid() && current.SameObject(row); }

    template <class T>
    std::shared_ptr<TaskState<T>> NewState() {
        auto state = std::make_shared<TaskState<T>>();
        state->pump = weak_from_this();
        return state;
    }

    struct Pending {
        std::unique_ptr<detail::FlowContext> ctx;
        detail::Flow<void> flow;
        std::function<bool()> abandoned;
    };

    ParseSettings settings;
    HttpClient http;
    RememberedUser remembered;
    ParseUser current;
    // The password of this run's log-in or sign-up: a second log-in prefers it to the shared one.
    std::string lastPassword;
    std::vector<std::unique_ptr<Pending>> pending;
    bool pumping = false;
};

// The awaited answer of one HTTP request.
struct HttpAwait {
    detail::FlowContext& ctx;
    HttpHandle handle;

    bool await_ready() const { return handle.IsDone(); }
    void await_suspend(std::coroutine_handle<> h) {
        ctx.waiting = &handle;
        ctx.resumeAt = h;
    }
    HttpHandle await_resume() {
        ctx.waiting = nullptr;
        return std::move(handle);
    }
};

}  // namespace platform::backend
