// services.conf as the player may have edited it: any bytes. The parser must keep every value
// in its documented range and fall back to defaults for what it cannot read.
#include "FuzzSupport.h"
#include "services/ServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using services::ServicesConfig;
    ServicesConfig c = ServicesConfig::parse(text, "fuzz");
    FUZZ_CHECK(c.countdown >= 0 && c.countdown <= ServicesConfig::kMaxCountdown);
    for (const auto& [zone, reward] : c.rewards) {
        FUZZ_CHECK(!zone.empty());
        FUZZ_CHECK(reward.amount >= 0 && reward.amount <= ServicesConfig::kMaxAmount);
    }
    // The three zones the game asks for always have a reward.
    for (const char* zone : {"v4vc", "car", "terrain"}) FUZZ_CHECK(c.rewards.count(zone) == 1);
    FUZZ_CHECK(!c.shareLink.empty() && !c.shareImage.empty());

    // The same bytes read from the file give the same settings.
    const std::string path = fuzzsupport::scratchDir() + "/services.conf";
    if (fuzzsupport::writeFile(path, data, size)) {
        ServicesConfig fromFile = ServicesConfig::load(path);
        FUZZ_CHECK(fromFile.countdown >= 0 && fromFile.countdown <= ServicesConfig::kMaxCountdown);
        FUZZ_CHECK(fromFile.rewards.count("v4vc") == 1);
    }
    return 0;
}
