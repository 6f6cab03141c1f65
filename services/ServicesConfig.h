#pragma once
// The desktop stand-ins' settings: services.conf in the store's data folder.
//
//   # what a video pays per zone: currency name and amount (0 ... 1 000 000)
//   reward.v4vc = Coins 500
//   reward.car = Vehicle 1
//   reward.terrain = Terrain 1
//   countdown = 3            # seconds before the video card can be closed, 0 ... 5
//   nofill = false           # true: no video is ever available
//   share.link = https://velmora.example/store
//   share.image = https://velmora.example/share.png
//
// A missing file means the defaults. A file that cannot be read falls back to all defaults,
// and a bad value to the default of that value, with one log line; unknown keys are reported
// once in one log line and ignored.
#include <map>
#include <string>

namespace services {

struct VideoReward {
    std::string currency;
    int amount = 0;
};

struct ServicesConfig {
    static constexpr int kMaxAmount = 1000000;
    static constexpr int kMaxCountdown = 5;

    std::map<std::string, VideoReward> rewards;  // by zone
    int countdown = 3;                            // seconds
    bool noFill = false;
    std::string shareLink;
    std::string shareImage;

    static ServicesConfig defaults();
    // Reads `text` as the contents of a services.conf; `source` names it in log lines.
    static ServicesConfig parse(const std::string& text, const std::string& source);
    // Reads the file at `path`; absent means defaults without a word.
    static ServicesConfig load(const std::string& path);
};

// The settings in force, read from <data directory>/services.conf on first use and again
// whenever the store's data directory has changed since.
const ServicesConfig& config();
// Reads the file again (after it was edited, or in tests).
void reloadConfig();

}  // namespace services
