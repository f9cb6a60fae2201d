#pragma once
// Our client of the backend's REST interface: player accounts (sign-up, log-in, log-out, the
// remembered player, a session handed in), rows (create and save, with the rows they point to),
// queries (equality, include, limit, skip, order; counts; the first row), files (upload and
// address) and cloud functions. Every call answers a Task that the main thread polls once a
// frame; nothing here ever waits for the network.
//
// It is responsible for the session: every request carries the signed-in player's session, and
// when the backend answers that the session has expired (which it does to every request,
// anonymous queries included) the client logs the remembered player in again and asks once more.
// Passwords, session tokens and keys never reach the log.
//
// Call Update once a frame as well: a save that nobody polls (the game saves the player and goes
// on) still has to finish.
#include <memory>
#include <string>
#include <vector>

#include "platform/DataDir.h"
#include "platform/HttpTransport.h"
#include "platform/Json.h"
#include "platform/backend/ParseObject.h"
#include "platform/backend/ParseQuery.h"
#include "platform/backend/ParseSettings.h"
#include "platform/backend/ParseTask.h"

namespace platform::backend {

class ParseClient {
  public:
    // dataDir: where the remembered player is kept; null keeps nobody between runs. It must
    // outlive the client.
    ParseClient(ParseSettings settings, std::shared_ptr<HttpTransport> transport,
                const DataDir* dataDir = nullptr);
    // Cancels what is still pending.
    ~ParseClient();
    ParseClient(const ParseClient&) = delete;
    ParseClient& operator=(const ParseClient&) = delete;

    const ParseSettings& Settings() const;
    // The cloud-function base: the server address followed by "functions/".
    std::string FunctionsUrl() const;

    // --- Players. ---
    // The signed-in player, remembered from an earlier run or signed in in this one; empty when
    // nobody is.
    ParseUser CurrentUser() const;
    // Signs up a new account with its user name, password and columns (saving first the rows it
    // points to); it becomes the current player.
    Task<ParseUser> SignUp(ParseUser user);
    Task<ParseUser> LogIn(std::string username, std::string password);
    // Signs in with a session the backend gave before.
    Task<ParseUser> Become(std::string sessionToken);
    // Ends the session on the backend and forgets the player here, whatever the backend answers.
    Task<void> LogOut();

    // --- Rows. ---
    // Creates the row or saves its changed columns; the new or changed rows it points to are saved
    // first, so saving the player saves its changed state row. Saving the current player also
    // updates the remembered copy.
    Task<void> Save(ParseObject row);
    // Reads the row's columns again by its id.
    Task<ParseObject> Fetch(ParseObject row);
    Task<std::vector<ParseObject>> Find(const ParseQuery& query);
    // The first matching row; faults with code 101 when none matches.
    Task<ParseObject> First(const ParseQuery& query);
    Task<int> Count(const ParseQuery& query);

    // --- Files and functions. ---
    // Stores a file (with the master key when the settings have one); the answer names it and
    // gives its address, to be set in a file column.
    Task<ParseFile> UploadFile(std::string name, std::string bytes, std::string contentType);
    // Calls a cloud function with JSON parameters; the result is the answer's "result".
    Task<Json> CallFunction(std::string name, Json parameters = Json::object());

    // Moves pending calls on; cheap when nothing is pending.
    void Update();
    // Calls still in flight, saves nobody waits for included.
    std::size_t PendingCount() const;

    // The client's inside, seen only by its own files.
    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform::backend
