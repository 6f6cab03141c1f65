#pragma once
// Textures by file name, loaded once (PNG through SDL_image).
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

class TextureCache {
public:
    ~TextureCache();
    // Null (with one log line) when the file is missing or not a readable image.
    Texture2D* addImage(const std::string& filename);
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeUnusedTextures();   // those only the cache holds
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    std::unordered_map<std::string, Texture2D*> _textures;  // retained, by full path
};

// Why an image (a name in the search paths or an absolute path) does not load: "missing" or
// "unreadable (...)"; empty when it loads. Decodes the file and keeps nothing.
std::string describeImageLoadError(const std::string& path);

}  // namespace engine
