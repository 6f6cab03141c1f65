/*
 * Loads image files into textures and shares them by full path, so different names that resolve to
 * one file give one texture. The cache holds one reference to each entry, and a count of 1
 * therefore marks a texture nobody else uses. New textures are offered to the atlas, whose empty
 * pages are dropped after textures are released.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& filename) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) {
        log("image \"%s\" not found in the resource folders", filename.c_str());
        return nullptr;
    }
    auto it = _textures.find(fullPath);
    if (it != _textures.end()) return it->second;
    std::string error;
    Texture2D* texture = Texture2D::createWithImageFile(fullPath, &error);
    if (!texture) {
        // Said once for each file, plainly: a game file is damaged and what it shows is missing.
        if (_damaged.insert(fullPath).second)
            log("error: the game file \"%s\" is damaged and cannot be shown: %s. Reinstall the game to repair it.",
                fullPath.c_str(), error.c_str());
        return nullptr;
    }
    texture->retain();
    if (_keepDecodedPixels) _decodedPixelsKept = true;
    else texture->releasePixelsInMemory();
    // The result can be ignored: an image the atlas refuses simply stays on its own texture.
    _atlas.add(texture);  // when it is small enough
    _textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    // The name is tried as a key first, so a full path is found without a search. Nothing is
    // loaded here.
    auto it = _textures.find(filename);
    if (it != _textures.end()) return it->second;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) return nullptr;
    it = _textures.find(fullPath);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::forEachTexture(const std::function<void(const std::string&, const Texture2D*)>& f) const {
    // The callback must not add or remove textures, as that would upset the loop over the map.
    for (const auto& entry : _textures) f(entry.first, entry.second);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    _atlas.removeEmptyPages();
}

void TextureCache::releaseGPUCopiesNotBoundIn(unsigned drawRound) {
    for (auto& entry : _textures) {
        Texture2D* texture = entry.second;
        // Images on a page are passed over because the page is what gets bound; the loop below
        // judges the pages.
        if (!texture->isInAtlas() && !texture->wasBoundInRound(drawRound)) texture->releaseGPUCopy();
    }
    for (size_t i = 0; i < _atlas.getPageCount(); ++i) {
        Texture2D* page = _atlas.getPage(i);
        if (!page->wasBoundInRound(drawRound)) page->releaseGPUCopy();
    }
}

void TextureCache::releaseDecodedPixels() {
    // Cleared before the early return, so that later images drop their pixels on loading even if
    // none are waiting now.
    _keepDecodedPixels = false;
    if (!_decodedPixelsKept) return;
    _decodedPixelsKept = false;
    for (auto& entry : _textures) entry.second->releasePixelsInMemory();
}

void TextureCache::removeAllTextures() {
    // Only the cache's references go: a texture held elsewhere lives on, but addImage would then
    // load its file as a second texture.
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
    _atlas.removeEmptyPages();
}

std::string describeImageLoadError(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return "missing";
    std::string error;
    if (!Texture2D::probeImageFile(fullPath, &error))
        return error.empty() ? "unreadable" : "unreadable (" + error + ")";
    return {};
}

}  // namespace engine
