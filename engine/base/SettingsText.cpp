// readSettingsText (declared in SideFile.h): the one reader here that writes to the log, in a
// file of its own so that a tool built on SideFile.cpp alone (assetgen) needs no log.
#include "engine/base/Log.h"
#include "engine/base/SideFile.h"

namespace engine {

bool readSettingsText(const std::string& path, size_t maxBytes, std::string& text, const char* logPrefix,
                      const char* fallback) {
    std::string why;
    switch (readSideFile(path, maxBytes, text, why)) {
    case SideFileRead::ABSENT:
        return false;
    case SideFileRead::REFUSED:
        log("%scannot read %s (%s); %s", logPrefix, path.c_str(), why.c_str(), fallback);
        return false;
    case SideFileRead::READ:
        break;
    }
    return true;
}

}  // namespace engine
