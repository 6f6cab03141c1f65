#pragma once
// One-line diagnostics on stderr, printf-style. Control bytes in the line (from a name in a
// file, a path) are written as \xNN, so a line can neither act on the terminal nor forge another.
namespace engine {
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
