// Log lines carry names from files and the command line: their control bytes reach the
// terminal escaped, whatever the caller printed.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

std::string logged(const char* name) {
    testing::internal::CaptureStderr();
    engine::log("cannot open \"%s\"", name);
    return testing::internal::GetCapturedStderr();
}

TEST(Log, ControlBytesInALineAreEscapedAndUtf8IsKept) {
    EXPECT_EQ(logged("\x1b]0;owned\x07\x1b[2J.png"), "cannot open \"\\x1b]0;owned\\x07\\x1b[2J.png\"\n");
    EXPECT_EQ(logged("two\nlines\rand\x7f"), "cannot open \"two\\x0alines\\x0dand\\x7f\"\n");
    EXPECT_EQ(logged("Grüße\tcar_1.png"), "cannot open \"Grüße\tcar_1.png\"\n");
    const std::string longName(5000, 'a');
    EXPECT_EQ(logged((longName + "\x1b").c_str()), "cannot open \"" + longName + "\\x1b\"\n");
}

}  // namespace
