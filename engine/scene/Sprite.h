#pragma once
// An image on screen. Its content size is the texture's size in points.
#include <string>
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    // Loads through the texture cache; null (with one log line) when the file cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture2D* texture);
    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithTexture(Texture2D* texture);
    ~Sprite() override;

    // Changes the image; the content size follows the new texture. False when it cannot load.
    bool setTexture(const std::string& filename);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flippedX; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Texture2D* _texture = nullptr;  // retained
    bool _flippedX = false;
};

}  // namespace engine
