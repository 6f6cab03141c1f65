// window.conf as anyone may have left it: any bytes. The window's size stays in its usable range
// whatever the text, and the file read back from disk gives what its text gives.
#include "FuzzSupport.h"
#include "WindowSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const WindowSettings parsed = WindowSettings::parse(text);
    FUZZ_CHECK(parsed.width >= WindowSettings::kMinWidth && parsed.width <= WindowSettings::kMaxSize);
    FUZZ_CHECK(parsed.height >= WindowSettings::kMinHeight && parsed.height <= WindowSettings::kMaxSize);

    if (fuzzsupport::writeFile(fuzzsupport::scratchDir() + "/window.conf", data, size)) {
        const WindowSettings loaded = WindowSettings::load(fuzzsupport::scratchDir());
        if (size <= WindowSettings::kMaxFileBytes) {
            FUZZ_CHECK(loaded.width == parsed.width && loaded.height == parsed.height);
            FUZZ_CHECK(loaded.fullscreen == parsed.fullscreen);
        } else {
            FUZZ_CHECK(loaded.width == WindowSettings().width && loaded.height == WindowSettings().height);
        }
    }
    return 0;
}
