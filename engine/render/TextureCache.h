#pragma once
// Textures by file name, loaded once (PNG through libpng). Images of at most 512 pixels on
// each side are placed on the shared atlas pages (see TextureAtlas), so sprites with different
// small images still draw in one call; larger images (backgrounds, the ground and surface
// textures, the vehicle photos) keep textures of their own. An image given a repeating wrap
// mode or nearest filtering leaves its page and gets a texture of its own as well.
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include "engine/render/TextureAtlas.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    ~TextureCache();
    // Null when the file is missing or not a readable image. A damaged file is reported once,
    // as an error naming the file and what is wrong with it, and listed by getDamagedFiles.
    Texture2D* addImage(const std::string& filename);
    const std::set<std::string>& getDamagedFiles() const { return _damaged; }
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeUnusedTextures();   // those only the cache holds
    // The textures of their own and the atlas pages not bound in that draw round (see
    // Texture2D::startDrawRound) give up their copies on the GPU; the next bind uploads them again.
    void releaseGPUCopiesNotBoundIn(unsigned drawRound);
    // Decoded pixels: an image is decoded as it loads (to know it is whole). Until the first
    // frame is drawn it keeps those pixels, since that frame uploads them; once a frame has
    // been drawn, images let go of them as they load (a new scene may wait behind a fade for a
    // second): each reads its file again when it goes to the GPU.
    // The director calls this after each frame it draws: images loaded before it and not drawn
    // (a hidden button) let go of their pixels too. Costs nothing when no image is waiting.
    void releaseDecodedPixels();
    // Back to keeping them until the next frame is drawn (a new session: Director::reset).
    void keepDecodedPixelsUntilDrawn() { _keepDecodedPixels = true; }
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // Every texture the cache holds, with its full path (memory traces, tests).
    void forEachTexture(const std::function<void(const std::string& path, const Texture2D*)>& f) const;
    // The pages shared by the small images (labels place their text there too).
    TextureAtlas* getAtlas() { return &_atlas; }

private:
    TextureAtlas _atlas;  // declared first: the textures leave their pages before it goes
    std::unordered_map<std::string, Texture2D*> _textures;  // retained, by full path
    std::set<std::string> _damaged;                         // full paths that failed to load
    bool _keepDecodedPixels = true;   // no frame drawn yet
    bool _decodedPixelsKept = false;  // an image loaded since then may hold them
};

// Why an image (a name in the search paths or an absolute path) does not load: "missing" or
// "unreadable (...)"; empty when it loads. Checks the file as probeImageFile does, keeping nothing.
std::string describeImageLoadError(const std::string& path);

}  // namespace engine
