/*
 * Formats straight to stderr with no buffer of its own, so no message is cut.
 */
#include "engine/base/Log.h"
#include <cstdarg>
#include <cstdio>

namespace engine {

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace engine
