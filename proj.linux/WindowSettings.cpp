/*
 * Turns the key=value lines of window.conf into window settings and back. Loading reads the text
 * and hands it to the parser, which starts from the defaults and overwrites a field only when its
 * value passes the checks, so a bad line costs just that one setting. Saving writes the same three
 * keys the parser looks for.
 */
#include "WindowSettings.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/SideFile.h"

namespace {

std::string filePath(const std::string& directory) { return directory + "/window.conf"; }

// Sets out only on success. The whole text must be a decimal number: "1000px" stops at the p and
// is refused, while "20000" is accepted and cut to 16384.
bool parseSize(const std::string& text, const char* what, int minimum, int* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0') return false;
    if (value < minimum) {
        engine::log("window.conf: a %s of %ld is below the smallest window (%dx%d); the window opens at its default size",
                    what, value, WindowSettings::kMinWidth, WindowSettings::kMinHeight);
        return false;
    }
    *out = static_cast<int>(std::min<long>(value, WindowSettings::kMaxSize));
    return true;
}

std::string trim(const std::string& s) {
    // The \r is trimmed too, so files with CRLF line ends still parse.
    size_t b = s.find_first_not_of(" \t\r");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

WindowSettings WindowSettings::load(const std::string& directory) {
    std::string text;
    if (!engine::readSettingsText(filePath(directory), kMaxFileBytes, text, "", "the window opens at its default size"))
        return WindowSettings();
    return parse(text);
}

WindowSettings WindowSettings::parse(const std::string& text) {
    WindowSettings settings;
    std::istringstream in(engine::withoutByteOrderMark(text));
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        int number = 0;
        // When a key appears twice the last valid value wins; a later invalid one does not undo
        // it.
        if (key == "width" && parseSize(value, "width", kMinWidth, &number)) settings.width = number;
        else if (key == "height" && parseSize(value, "height", kMinHeight, &number)) settings.height = number;
        else if (key == "fullscreen" && (value == "0" || value == "1")) settings.fullscreen = value == "1";
    }
    return settings;
}

bool WindowSettings::save(const std::string& directory) const {
    std::ostringstream out;
    // Fullscreen is written as 0 or 1, the only values parse accepts for it.
    out << "width=" << width << "\nheight=" << height << "\nfullscreen=" << (fullscreen ? 1 : 0) << "\n";
    const std::string text = out.str();
    std::string why;
    if (engine::writeSideFile(filePath(directory), text.data(), text.size(), why)) return true;
    engine::log("cannot write %s (%s)", filePath(directory).c_str(), why.c_str());
    return false;
}
