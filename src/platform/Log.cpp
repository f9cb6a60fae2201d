/*
 * Creates the named logger on the first call and makes it the spdlog default; later calls find it
 * again and change only its level.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace platform {

void InitLog(bool verbose) {
    auto logger = spdlog::get("tessora");
    if (!logger) {
        logger = spdlog::stderr_color_mt("tessora");
        logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        spdlog::set_default_logger(logger);
    }
    logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

}  // namespace platform
