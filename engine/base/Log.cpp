#include "engine/base/Log.h"
#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

void log(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::string longer;
    const char* text = line;
    if (n >= int(sizeof line)) {
        longer.resize(size_t(n) + 1);
        std::vsnprintf(&longer[0], longer.size(), format, again);
        text = longer.c_str();
    }
    va_end(again);
    // A line may carry names from files, paths and the command line: control bytes (a
    // terminal's escapes, a bell, a newline that would forge a second line) are written as
    // \xNN, so nothing in a name can act on the terminal. Bytes above 0x7f (UTF-8) stay.
    std::string out;
    for (const char* c = text; n > 0 && *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += *c;
        }
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace engine
