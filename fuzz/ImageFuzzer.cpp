// An image file as the game loads it: any bytes under an image's name, loaded directly, probed
// by the start-up check and loaded through the texture cache. Whatever the bytes, a texture
// comes back with pixels that match its size (or none, and says it is damaged), or no texture
// and a reason; a file the probe refuses does not load.
#include "FuzzSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzsupport::scratchDir();
    const std::string path = dir + "/fuzz.png";
    if (!fuzzsupport::writeFile(path, data, size)) return 0;

    std::string error;
    engine::Texture2D* texture = engine::Texture2D::createWithImageFile(path, &error);
    const bool probed = engine::Texture2D::probeImageFile(path);
    // The start-up probe checks a file's structure and checksums without inflating it: what
    // it refuses never loads, and what loads always passes it.
    FUZZ_CHECK(probed || texture == nullptr);
    if (texture) {
        FUZZ_CHECK(texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0);
        // Without GL the pixels are decoded only now: a compressed stream broken behind sound
        // checksums gives none, and the texture says it is damaged.
        const size_t decoded = texture->getPixels().size();
        FUZZ_CHECK(texture->isDamaged() ? decoded == 0
                                        : decoded == size_t(texture->getPixelsWide()) *
                                                         size_t(texture->getPixelsHigh()) * 4);
    } else {
        FUZZ_CHECK(!error.empty());
    }

    static engine::TextureCache cache;
    engine::FileUtils::getInstance()->setSearchPaths({dir});
    engine::FileUtils::getInstance()->purgeCachedEntries();
    engine::Texture2D* cached = cache.addImage("fuzz.png");
    FUZZ_CHECK((cached != nullptr) == (texture != nullptr));
    cache.removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
