/*
 * Runs a series of live backend checks in a fixed order: optional sign-up, optional login, a table
 * query, two calls of a statistics cloud function, and a logout if a user is current. The checks
 * await their requests frame by frame and report trouble through Failed, which counts instead of
 * stopping, so later checks still run. At the end Run turns a count above zero into one Stop, and
 * otherwise calls Finish.
 */
#include "devtools/ParseTest.h"

#include "core/UtilityUserId.h"
#include "devtools/CatalogueTables.h"
#include "platform/Log.h"

namespace devtools {

using platform::DateTime;
using platform::Json;
using platform::backend::ParseQuery;
using platform::backend::ParseUser;

namespace {

constexpr std::string_view kStatisticsFunction = "getStatistics";
// A reply envelope's status for a usable answer, and the one that stands for none.
constexpr int kStatusOk = 2000;
// Used for a failed, empty or unparsable reply, so StatisticsCallBack has one path for judging
// answers.
constexpr std::string_view kNoAnswer = R"({"result":{"status":4000}})";

// The two headers of every cloud function call, and the form's type. Made outside the routine:
// g++ 12 cannot brace texts into a struct inside a coroutine.
std::vector<platform::HttpHeader> FunctionHeaders(const ToolServices& services) {
    return {{"X-Parse-Application-Id", services.applicationId},
            {"X-Parse-REST-API-Key", services.restKey},
            {"Content-Type", "application/x-www-form-urlencoded"}};
}

}  // namespace

// Builds one of two forms; the dates are ignored when byUserCount is true. For a range from one to
// two days after the Unix epoch the text is dateMin=86400000&dateMax=172800000.
std::string ParseTest::StatisticsForm(bool byUserCount, DateTime first, DateTime last) {
    if (byUserCount) return "userCount=" + std::to_string(kStatisticsUserCount);
    return "dateMin=" + std::to_string(first.UnixMilliseconds()) +
           "&dateMax=" + std::to_string(last.UnixMilliseconds());
}

void ParseTest::Failed(std::string what) {
    ++failures_;
    spdlog::error("{}", what);
}

engine::Routine ParseTest::Run() {
    // Must come before NewUser, which draws the random user name from this generator.
    random_.seed(Services().seed);
    PrintCurrentUser();
    if (signUpNewUser) {
        auto newUser = NewUser();
        co_await newUser;
    }
    if (!login.empty()) {
        // Inside this block the local routine hides the member login; Login() itself reads the
        // member.
        auto login = Login();
        co_await login;
    }
    auto test1 = Test1();
    co_await test1;
    auto getStatisticsByUsersCount = GetStatisticsByUsersCount();
    co_await getStatisticsByUsersCount;
    auto getStatisticsByTime = GetStatisticsByTime();
    co_await getStatisticsByTime;
    // Asks the backend rather than the two options, so a user who was already current before the
    // run is logged out as well.
    if (Backend().CurrentUser().IsValid()) {
        auto logout = Logout();
        co_await logout;
    }
    if (failures_ > 0) {
        Stop(std::to_string(failures_) + " backend checks failed; the lines above say which");
        co_return;
    }
    spdlog::info("every backend check passed");
    Finish();
}

void ParseTest::PrintCurrentUser() {
    ParseUser user = Backend().CurrentUser();
    if (!user.IsValid()) {
        spdlog::info("User is null");
        return;
    }
    // The token itself stays out of the log; just whether there is one is printed.
    spdlog::info("{} {}", user.Username(), user.SessionToken().empty() ? "False" : "True");
}

engine::Routine ParseTest::Test1() {
    if (ParseUser user = Backend().CurrentUser(); user.IsValid())
        spdlog::info("{} {}", user.ObjectId(), user.Username());
    auto query = ParseQuery(std::string(tables::kCategory));
    query.WhereEqualTo(std::string(tables::column::kName), kTestCategoryName);
    auto finding = Backend().Find(query);
    while (!finding.IsDone()) co_await nextFrame();
    spdlog::info("~~~Configurations request");
    // A query that completes with no rows still passes; what is tested is that the backend
    // answered.
    if (!finding.IsCompleted()) {
        if (finding.IsFaulted()) spdlog::info("~~~ {}", finding.Error().message);
        spdlog::info("config faulted");
        Failed("the Category query failed: " + Failure(finding));
        co_return;
    }
    spdlog::info("~~~Here");
    spdlog::info(finding.Result().empty() ? "~~~Here2" : "~~~Here11");
}

engine::Routine ParseTest::Login() {
    // Without a password no request is sent, and the missing setting counts as a failed check.
    if (Services().defaultPassword.empty()) {
        Failed("cannot log in " + login + ": the settings give no default password");
        co_return;
    }
    auto logging = Backend().LogIn(login, Services().defaultPassword);
    while (!logging.IsDone()) co_await nextFrame();
    if (!logging.IsCompleted()) {
        Failed("Login failed for " + login + ": " + Failure(logging));
        co_return;
    }
    spdlog::info("Login completed {}", Backend().CurrentUser().ObjectId());
}

engine::Routine ParseTest::Logout() {
    auto leaving = Backend().LogOut();
    while (!leaving.IsDone()) co_await nextFrame();
    spdlog::info("Logout completed");
}

engine::Routine ParseTest::NewUser() {
    if (Services().defaultPassword.empty()) {
        Failed("cannot sign up: the settings give no default password");
        co_return;
    }
    ParseUser user = ParseUser::Create();
    user.SetUsername(Utility::CreateRandomUserId(random_));
    user.SetPassword(Services().defaultPassword);
    auto signing = Backend().SignUp(user);
    while (!signing.IsDone()) co_await nextFrame();
    if (!signing.IsCompleted()) {
        spdlog::info("Signup failed");
        Failed("the sign-up failed: " + Failure(signing));
        co_return;
    }
    spdlog::info("SignUpAsync success ");
    spdlog::info("Saved {}", signing.Result().ObjectId());
    spdlog::info("{}", Backend().CurrentUser().ObjectId());
}

engine::Routine ParseTest::GetStatisticsByUsersCount() {
    spdlog::info("GetStatisticsByUsersCount()");
    // The default dates go unused, as the form for a user count does not include them.
    auto statisticsRoutine = StatisticsRoutine(true, DateTime(), DateTime());
    co_await statisticsRoutine;
}

engine::Routine ParseTest::GetStatisticsByTime() {
    spdlog::info("GetStatisticsByTime()");
    // The clock is read once, so both ends of the range are measured from the same instant.
    const DateTime now = Services().clock->NowUtc();
    auto statisticsRoutine = StatisticsRoutine(false, now.AddDays(-kStatisticsDays), now);
    co_await statisticsRoutine;
}

engine::Routine ParseTest::StatisticsRoutine(bool byUserCount, DateTime first, DateTime last) {
    const auto headers = FunctionHeaders(Services());
    const std::string url = Services().functionsUrl + std::string(kStatisticsFunction);
    platform::HttpHandle request =
        Services().http->Post(url, StatisticsForm(byUserCount, first, last), headers);
    while (!request.IsDone()) co_await nextFrame();

    // As every cloud function reply is read: no usable answer is the envelope with status 4000.
    std::string text = request.Succeeded() ? request.Body() : std::string();
    if (!request.Succeeded()) spdlog::warn("{} failed: {}", url, request.GetError()->message);
    // An empty text means the request failed or came back without a body. The view refers to text,
    // which must outlive the parse.
    auto reply = platform::json::Parse(text.empty() ? kNoAnswer : std::string_view(text));
    // A body that is not JSON, such as an HTML error page, is swapped for the same envelope, whose
    // status 4000 differs from 2000 and so counts as a failure.
    if (!reply) reply = *platform::json::Parse(kNoAnswer);
    StatisticsCallBack(*reply);
}

void ParseTest::StatisticsCallBack(const Json& reply) {
    spdlog::info("StatisticsCallBack");
    spdlog::info("{}", reply.dump());
    const int status = platform::json::Integer(platform::json::Object(reply, "result"), "status");
    if (status != kStatusOk)
        Failed("getStatistics gave no usable answer (status " + std::to_string(status) + ")");
}

}  // namespace devtools
