#pragma once
// How to reach one backend: its address, the application id and the keys. These are settings,
// never constants of the code, and every one of the keys is kept out of the log.
#include <string>

namespace platform::backend {

struct ParseSettings {
    // Ends with "/": "http://host:1337/parse/" or "https://host/1/". Row classes, users, files and
    // cloud functions lie below it.
    std::string serverUrl;
    std::string applicationId;
    // Sent as the client key of our own client kind ("X-Parse-Windows-Key"); empty or "na" where
    // the backend needs none.
    std::string clientKey;
    // Sent as "X-Parse-REST-API-Key" when not empty: a backend that checks keys accepts either.
    std::string restKey;
    // Only for the developer tools and test set-up: file uploads need it on some backends. Never
    // given to the game's own start-up.
    std::string masterKey;
    // The shared account password with which the remembered player logs in again when the backend
    // says its session has expired; empty: no second log-in, the player must log in anew.
    std::string reloginPassword;
    // Where the remembered player is kept, relative to the app data folder (owner-only file).
    std::string currentUserFile = "currentUser";
};

}  // namespace platform::backend
