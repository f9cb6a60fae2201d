// The tests' main: no window and no sound card, unless the caller asks for real ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The address sanitizer's leak check, in this process and in the games and tools it starts, must
// not read thread-local storage that is not there. A library loaded at run time keeps its
// thread-local variables in a block from malloc (the GL driver's shader compiler does, on the
// thread that draws), and the sanitizer's runtime of this compiler takes such a block that
// happens to begin 16 bytes into a page for the header of an old C library, reads a start and a
// length out of the heap's own bookkeeping before it, and at exit scans that range and dies
// ("Tracer caught signal 11", after every test has passed): one process in 256 that draws. This C
// library has no such header, and every other block the interception records it records as
// empty; the blocks are heap blocks the leak check reaches through the thread's own table anyway.
// So the interception is left out, and the leak check sees exactly what it saw before.
#define TESSORA_SANITIZER_DEFAULTS "intercept_tls_get_addr=0"

extern "C" const char* __asan_default_options() {
    return TESSORA_SANITIZER_DEFAULTS;
}

namespace {

// The programs the tests start read the same default from their environment.
void PassSanitizerDefaultsOn() {
    const char* own = std::getenv("ASAN_OPTIONS");
    std::string options = own ? own : "";
    if (options.find("intercept_tls_get_addr") != std::string::npos) return;
    options = std::string(TESSORA_SANITIZER_DEFAULTS) + (options.empty() ? "" : ":" + options);
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PassSanitizerDefaultsOn();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
