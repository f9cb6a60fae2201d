#pragma once
// The backend check: a developer's look at whether a backend answers as the game needs. In order
// it shows who is signed in, optionally signs up a new player or logs in a test account, queries
// the "Category" table by name, asks the "getStatistics" cloud function by user count and by
// time, and logs out again. Each check only logs what it saw; the run ends stopped when any of
// them failed, naming how many.
#include <cstdint>
#include <random>
#include <string>

#include "devtools/DevToolJob.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"

namespace devtools {

class ParseTest : public DevToolJob {
  public:
    // The test account to log in with the shared password; empty: no log-in.
    std::string login;
    // Sign up a new player with a random name first.
    bool signUpNewUser = false;

    // The statistics ask about this many of the newest players, or about this many days back.
    static constexpr int kStatisticsUserCount = 100;
    static constexpr int kStatisticsDays = 100;
    // The category the query looks for.
    static constexpr std::string_view kTestCategoryName = "WATERSCAPES";

    // The form the statistics are asked with: by count, "userCount=100"; by time, "dateMin" and
    // "dateMax" in milliseconds since 1970 UTC.
    static std::string StatisticsForm(bool byUserCount, platform::DateTime first, platform::DateTime last);

  protected:
    engine::Routine Run() override;

  private:
    engine::Routine Test1();
    engine::Routine Login();
    engine::Routine Logout();
    void PrintCurrentUser();
    engine::Routine NewUser();
    engine::Routine GetStatisticsByUsersCount();
    engine::Routine GetStatisticsByTime();
    engine::Routine StatisticsRoutine(bool byUserCount, platform::DateTime first, platform::DateTime last);
    void StatisticsCallBack(const platform::Json& reply);
    void Failed(std::string what);

    std::mt19937_64 random_;
    int failures_ = 0;
};

}  // namespace devtools
