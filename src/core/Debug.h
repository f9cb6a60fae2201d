#pragma once
// The game's log lines, as its code writes them: Debug::Log for one line, Debug::LogError for an
// error line. Numbers and JSON nodes are written as their text. Nothing is filtered or prefixed;
// the game's own debug lines begin with "~~~" by convention.
#include <string_view>
#include <type_traits>

#include "platform/Json.h"
#include "platform/Log.h"

class Debug {
  public:
    template <class T>
    static void Log(const T& message) {
        spdlog::info("{}", Text(message));
    }
    template <class T>
    static void LogError(const T& message) {
        spdlog::error("{}", Text(message));
    }

  private:
    static std::string Text(const platform::Json& node) { return node.dump(); }
    template <class T>
    static const T& Text(const T& message) {
        return message;
    }
};
