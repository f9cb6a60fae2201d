#pragma once
// An error as the backend reports it: its numeric code (the service's own, or one of ours below
// for a failure that never reached it) and a message. Tasks that fault carry one.
#include <string>

namespace platform::backend {

struct ParseError {
    int code = 0;
    std::string message;
};

// Made by a call, not braced in place: g++ 12 cannot brace a text into a struct inside a
// coroutine.
inline ParseError Err(int code, std::string message) {
    return ParseError{code, std::move(message)};
}

// The codes the game acts on, as the service numbers them.
namespace parse_code {
inline constexpr int kOtherCause = -1;
inline constexpr int kInternalServerError = 1;
inline constexpr int kConnectionFailed = 100;  // also our own, when no answer came at all
inline constexpr int kObjectNotFound = 101;    // also a first-row query that matched nothing
inline constexpr int kInvalidQuery = 102;
inline constexpr int kInvalidClassName = 103;
inline constexpr int kMissingObjectId = 104;
inline constexpr int kInvalidJson = 107;  // also our own, for an answer we cannot read
inline constexpr int kOperationForbidden = 119;
inline constexpr int kInvalidFileName = 122;
inline constexpr int kFileSaveError = 130;
inline constexpr int kScriptFailed = 141;
inline constexpr int kUsernameMissing = 200;
inline constexpr int kPasswordMissing = 201;
inline constexpr int kUsernameTaken = 202;
inline constexpr int kSessionMissing = 206;
inline constexpr int kInvalidSessionToken = 209;
}  // namespace parse_code

}  // namespace platform::backend
