/*
 * Reads the services' settings from a text file of key = value lines and keeps one loaded copy for
 * the program. load() fetches the text and parse() lays its lines over the built-in defaults, so
 * every result is complete whatever the file holds. Problems are collected while parsing and
 * logged afterwards, in one line for bad values and one for unknown keys. config() hands out the
 * shared copy and loads it again when the data directory changes.
 */
#include "services/ServicesConfig.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/SideFile.h"
#include "engine/store/SettingsStore.h"

namespace services {

namespace {

// Far above any real settings file; anything larger is not ours.
const size_t kMaxFileBytes = 64 * 1024;
const size_t kMaxLinkLength = 2048;

std::string trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Accepts 1 to 64 ASCII letters, digits, '_' or '-'. Zone and currency names both have to pass.
bool isWord(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// A whole number in decimal, possibly signed; out-of-range values saturate so they can be clamped.
bool parseInteger(const std::string& s, long long* out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != '\0') return false;
    // Overflow becomes a value just outside the amount range, so the caller's range check catches
    // it: a reward of twenty-five nines turns into kMaxAmount + 1 and is then clamped to
    // kMaxAmount.
    if (errno == ERANGE) v = v < 0 ? -1 : static_cast<long long>(ServicesConfig::kMaxAmount) + 1;
    *out = v;
    return true;
}

// Matches whole lower-case words only, so "True" is refused. *out is written only on a match,
// which lets parse() pass the setting itself and keep its value after a bad word.
bool parseBool(const std::string& s, bool* out) {
    static const char* const yes[] = {"true", "yes", "on", "1"};
    static const char* const no[] = {"false", "no", "off", "0"};
    for (const char* w : yes)
        if (s == w) return *out = true, true;
    for (const char* w : no)
        if (s == w) return *out = false, true;
    return false;
}

bool isLink(const std::string& s) {
    if (s.empty() || s.size() > kMaxLinkLength) return false;
    // The unsigned type matters: as signed chars, the bytes of UTF-8 text would be negative and
    // fail the test against the space.
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

// Text from the file, safe to print: control bytes and terminal escapes come out as \xNN.
std::string shown(const std::string& text) { return engine::printableBytes(text, 40); }

// What parse() found wrong, in file order. unknownSeen holds the raw keys so that a repeated
// unknown key is reported once.
struct Problems {
    std::vector<std::string> bad;
    std::vector<std::string> unknown;
    std::set<std::string> unknownSeen;
};

}  // namespace

// The starting point of parse() and the whole result when load() cannot use the file. Its zone
// names are the keys that RewardedVideo::show() looks up.
ServicesConfig ServicesConfig::defaults() {
    ServicesConfig c;
    c.rewards["v4vc"] = {"Coins", 500};
    c.rewards["car"] = {"Vehicle", 1};
    c.rewards["terrain"] = {"Terrain", 1};
    c.countdown = 3;
    c.noFill = false;
    c.shareLink = "https://velmora.example/store";
    c.shareImage = "https://velmora.example/share.png";
    return c;
}

ServicesConfig ServicesConfig::parse(const std::string& text, const std::string& source) {
    ServicesConfig c = defaults();
    Problems problems;
    std::istringstream lines(engine::withoutByteOrderMark(text));
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = trim(raw);
        // '#' starts a comment only at the beginning of a line. In "countdown = 5 # short" it
        // belongs to the value, which is then refused as not a whole number.
        if (line.empty() || line[0] == '#') continue;
        // A problem on this line, for the one log line after the file; a bad value keeps its default.
        auto problem = [&](const std::string& what) {
            problems.bad.push_back("line " + std::to_string(number) + ": " + what);
        };
        // For lines that are dropped; a clamped value goes through problem() directly, because
        // there the default is not what ends up in use.
        auto bad = [&](const std::string& why) { problem(why + ", the default is kept"); };
        // Splits at the first '=' only, so a link may hold further ones in its query.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            bad("no '=' in \"" + shown(line) + "\"");
            continue;
        }
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        if (key.empty()) {
            bad("a value without a key");
            continue;
        }

        // True when the key starts with "reward."; the 7 below is that prefix's length, so
        // "reward.car" gives the zone "car".
        if (key.rfind("reward.", 0) == 0) {
            std::string zone = key.substr(7);
            if (!isWord(zone)) {
                bad("\"" + shown(zone) + "\" is not a zone name");
                continue;
            }
            std::istringstream parts(value);
            std::string currency, amountText, extra;
            parts >> currency >> amountText;
            long long amount = 0;
            // Exactly two words are wanted: a missing amount fails in parseInteger() as empty
            // text, and a third word is caught by the last read.
            if (!isWord(currency) || !parseInteger(amountText, &amount) || (parts >> extra)) {
                bad(shown(key) + " wants a currency and an amount, as in \"Coins 500\"");
                continue;
            }
            if (amount < 0 || amount > kMaxAmount) {
                long long limit = amount < 0 ? 0 : kMaxAmount;
                problem(shown(key) + " amount " + shown(amountText) + " is out of range, clamped to " + std::to_string(limit));
                amount = limit;
            }
            // Replaces a default zone or adds a new one; when a zone is repeated, the last valid
            // line wins.
            c.rewards[zone] = {currency, static_cast<int>(amount)};
        } else if (key == "countdown") {
            long long seconds = 0;
            if (!parseInteger(value, &seconds)) {
                bad("countdown \"" + shown(value) + "\" is not a whole number of seconds");
                continue;
            }
            if (seconds < 0 || seconds > kMaxCountdown) {
                long long limit = seconds < 0 ? 0 : kMaxCountdown;
                problem("countdown " + shown(value) + " is out of range, clamped to " + std::to_string(limit));
                seconds = limit;
            }
            c.countdown = static_cast<int>(seconds);
        } else if (key == "nofill") {
            if (!parseBool(value, &c.noFill)) bad("nofill \"" + shown(value) + "\" is not true or false");
        } else if (key == "share.link" || key == "share.image") {
            if (!isLink(value)) {
                bad(key + " is empty, too long or holds spaces");
                continue;
            }
            (key == "share.link" ? c.shareLink : c.shareImage) = value;
        } else if (problems.unknownSeen.insert(key).second) {
            problems.unknown.push_back(shown(key));
        }
    }
    if (!problems.bad.empty()) {
        std::string all;
        for (const auto& p : problems.bad) all += (all.empty() ? "" : "; ") + p;
        engine::log("services: %s: %s", source.c_str(), all.c_str());
    }
    if (!problems.unknown.empty()) {
        std::string all;
        for (const auto& k : problems.unknown) all += (all.empty() ? "" : ", ") + k;
        engine::log("services: %s: ignoring unknown keys: %s", source.c_str(), all.c_str());
    }
    return c;
}

ServicesConfig ServicesConfig::load(const std::string& path) {
    std::string text;
    if (!engine::readSettingsText(path, kMaxFileBytes, text, "services: ", "using the defaults")) return defaults();
    // A text file has no NUL bytes, and c_str() in the number parsing would stop at one and take
    // the part before it for the whole value.
    if (text.find('\0') != std::string::npos) {
        engine::log("services: %s is not a text file; using the defaults", path.c_str());
        return defaults();
    }
    return parse(text, path);
}

namespace {
ServicesConfig s_config;
// The directory s_config was read for, not the file's full path; config() compares it with the
// current one.
std::string s_loadedFrom;
bool s_loaded = false;
}  // namespace

// Loads on first use and again after a change of data directory, as when the tour moves to its
// scratch folder. The reference stays valid, but a later reload overwrites what it refers to, so
// copy a value that must not change.
const ServicesConfig& config() {
    std::string directory = engine::SettingsStore::getDataDirectory();
    if (!s_loaded || directory != s_loadedFrom) {
        s_config = ServicesConfig::load(directory + "/services.conf");
        s_loadedFrom = directory;
        s_loaded = true;
    }
    return s_config;
}

// Needed after services.conf is edited in place: config() notices a new directory but not new
// contents.
void reloadConfig() {
    s_loaded = false;
    config();
}

}  // namespace services
