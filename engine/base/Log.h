#pragma once
// One-line diagnostics on stderr, printf-style.
namespace engine {
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
