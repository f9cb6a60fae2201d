#pragma once
// Messages by name: the argument a message may carry. Used only where the name really is data
// (replies of native plugins, scene buttons naming their receiver, objects of unknown type).
#include <string>
#include <variant>

namespace engine {

// No argument, or one of text, a whole number, a number or a flag.
using MessageArg = std::variant<std::monostate, std::string, int, float, bool>;

}  // namespace engine
