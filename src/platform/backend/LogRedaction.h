#pragma once
// What of a request may be logged: its method and address, with the values of anything secret
// (passwords, session tokens, keys) written as "***". Header values and bodies are never logged.
#include <string>
#include <string_view>

#include "platform/HttpRequest.h"

namespace platform::backend {

// The address with the values of secret query parameters masked.
std::string RedactUrl(std::string_view url);
// "POST https://host/parse/login".
std::string DescribeForLog(const HttpRequest& request);

}  // namespace platform::backend
