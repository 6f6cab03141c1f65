#pragma once
// The terrain's look: the two textures of a style and the two triangle strips built from the
// 24 surface points of the drawn window, a textured body from the bottom of the node up to the
// surface line and a narrower surface band along it, drawn with GL straight from these arrays.
//
// The two texture sprites are never shown: they are held with a counted reference to keep
// their textures alive for the mesh's whole life.
#include "TrackPoints.h"

#include "engine/engine.h"

class GroundMesh {
public:
    static constexpr int kPointCount = 48;    // surface points, and vertices per strip
    static constexpr int kWindowPoints = 24;  // points of the drawn window

    GroundMesh() = default;
    ~GroundMesh();
    GroundMesh(const GroundMesh&) = delete;
    GroundMesh& operator=(const GroundMesh&) = delete;

    // Loads the two images of a style, the ground repeating both ways, the surface band
    // repeating across and clamped upwards. A second load replaces the first.
    void loadTextures(const char* groundImage, const char* surfaceImage);
    // Draws with the textures of these two sprites as they are (retained here; either may be
    // null), replacing any earlier ones.
    void setTextures(engine::Sprite* ground, engine::Sprite* surface);

    // Moves the drawn window one step towards the stretch from -nodeX to -nodeX + 520 and
    // rebuilds it when it moved. Does nothing until there are 48 points.
    void followView(const TrackPoints& points, float nodeX);
    // Rebuilds both strips from points[start ... start + 23] with the node at x = nodeX.
    // A window outside the points builds nothing.
    void build(const TrackPoints& points, int start, float nodeX);
    // Draws the body strip, then the band over it, with `program` and the node's transform.
    // False when there is nothing to draw with (no program or a texture missing).
    bool draw(engine::GLProgram* program, const engine::Mat4& transform);

    int getMeshEnd() const { return meshEnd; }
    float getTexScroll() const { return texScroll; }
    void setTexScroll(float scroll) { texScroll = scroll; }
    float getLastPosX() const { return lastPosX; }
    float getGroundTextureHeight() const { return groundTextureHeight; }
    void setGroundTextureHeight(float height) { groundTextureHeight = height; }
    const engine::Vec2* getGroundVertices() const { return groundVertices; }
    const engine::Vec2* getGroundTexCoords() const { return groundTexCoords; }
    const engine::Vec2* getSurfaceVertices() const { return surfaceVertices; }
    const engine::Vec2* getSurfaceTexCoords() const { return surfaceTexCoords; }
    engine::Texture2D* getGroundTexture() const { return groundTexture; }
    engine::Texture2D* getSurfaceTexture() const { return surfaceTexture; }

private:
    void releaseTextures();

    int meshEnd = kWindowPoints - 1;     // index in the points of the drawn window's last point
    float surfaceBandDepth = 18.0f;      // how far the band reaches below the surface line
    float lastPosX = 0;                  // node x at the last build
    float texScroll = 0;                 // horizontal texture offset (points)
    engine::Sprite* groundSprite = nullptr;   // retained, never shown: keeps the texture alive
    engine::Sprite* surfaceSprite = nullptr;  // retained, never shown
    // The ground texture's height in points (its content size: images are drawn at twice
    // their point size), so the texture repeats every that many points upwards.
    float groundTextureHeight = 0;
    int vertexCount = 0;
    engine::Vec2 groundVertices[kPointCount];
    engine::Vec2 groundTexCoords[kPointCount];
    engine::Vec2 surfaceVertices[kPointCount];
    engine::Vec2 surfaceTexCoords[kPointCount];
    engine::Texture2D* surfaceTexture = nullptr;
    engine::Texture2D* groundTexture = nullptr;
};
