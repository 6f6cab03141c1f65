/*
 * Turns a window of 24 track points into two textured triangle strips, the ground body and the
 * surface band, and draws them with direct GL calls. followView picks the window and hands it to
 * build, which fills the vertex and texture arrays that draw later reads in place. Textures have
 * to be set before the first build, because the body's vertical texture coordinate is divided by
 * the ground texture's height. Scroll offset and last node position carry over between builds.
 */
#include "GroundMesh.h"

#include <algorithm>

#include <GLES2/gl2.h>

#include "TrackProfile.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The band's top row lies this far above the surface line.
constexpr float kSurfaceBandTop = 13.0f;
// Both textures repeat every this many points across.
constexpr float kTextureRepeatX = 512.0f;

}  // namespace

GroundMesh::~GroundMesh() { releaseTextures(); }

// The texture pointers are borrowed from the sprites, so they are cleared with them; draw then
// returns false.
void GroundMesh::releaseTextures() {
    if (groundSprite) groundSprite->release();
    if (surfaceSprite) surfaceSprite->release();
    groundSprite = surfaceSprite = nullptr;
    groundTexture = surfaceTexture = nullptr;
}

void GroundMesh::setTextures(Sprite* ground, Sprite* surface) {
    releaseTextures();
    groundSprite = ground;
    surfaceSprite = surface;
    if (groundSprite) {
        groundSprite->retain();
        groundTexture = groundSprite->getTexture();
    }
    if (surfaceSprite) {
        surfaceSprite->retain();
        surfaceTexture = surfaceSprite->getTexture();
    }
    // In points: the strip's v coordinate is the drawn height over this, so the texture
    // repeats upwards once per content height.
    groundTextureHeight = groundTexture ? groundTexture->getContentSize().height : 0.0f;
}

void GroundMesh::loadTextures(const char* groundImage, const char* surfaceImage) {
    releaseTextures();
    Sprite* ground = Sprite::create(groundImage);
    if (ground && ground->getTexture()) {
        engine::Texture2D::TexParams params = ground->getTexture()->getTexParameters();
        params.wrapS = GL_REPEAT;
        params.wrapT = GL_REPEAT;
        ground->getTexture()->setTexParameters(params);
    }
    Sprite* surface = Sprite::create(surfaceImage);
    if (surface && surface->getTexture()) {
        engine::Texture2D::TexParams params = surface->getTexture()->getTexParameters();
        params.wrapS = GL_REPEAT;
        // The band's edges lie at v = 0 and 1; clamping keeps filtering there from mixing in the
        // opposite edge of the image.
        params.wrapT = GL_CLAMP_TO_EDGE;
        surface->getTexture()->setTexParameters(params);
    }
    setTextures(ground, surface);
}

void GroundMesh::followView(const TrackPoints& points, float nodeX) {
    if (points.size() != static_cast<size_t>(kPointCount)) return;
    // meshEnd stays within 23 to 47, so the window starts at 0 to 24. With nodeX at -100 it
    // advances while its last point is at 620 or less. At 47 it stays put, but the rebuild still
    // picks up changed points.
    if (520.0f - nodeX >= points[meshEnd].x) {
        meshEnd = std::min(meshEnd + 1, kPointCount - 1);
        build(points, meshEnd - (kWindowPoints - 1), nodeX);
    } else if (-nodeX <= points[meshEnd - (kWindowPoints - 1)].x) {
        meshEnd = std::max(meshEnd - 1, kWindowPoints - 1);
        build(points, meshEnd - (kWindowPoints - 1), nodeX);
    }
}

void GroundMesh::build(const TrackPoints& points, int start, float nodeX) {
    if (start < 0 || start + kWindowPoints > static_cast<int>(points.size())) return;
    engine::Director::getInstance()->setNeedsRedraw();  // the strips are drawn by our own command
    // The scroll grows as the node moves left, which pins the texture to the terrain. A point at
    // 480 with the node at -100 and scroll 100 gives 380 + 100 = 480; at -124 the scroll is 124,
    // and 356 + 124 is 480 again.
    texScroll = texScroll - (nodeX - lastPosX);

    vertexCount = 0;
    for (int i = start; i < start + kWindowPoints; ++i) {
        const Vec2& p = points[i];
        const float u = (static_cast<float>(static_cast<int>(p.x + nodeX)) + texScroll) / kTextureRepeatX;
        groundVertices[vertexCount] = Vec2(p.x, 0.0f);
        groundTexCoords[vertexCount] = Vec2(u, 0.0f);
        ++vertexCount;
        groundVertices[vertexCount] = Vec2(p.x, TrackProfile::round(p.y, 2));
        // v comes from the unrounded height: a surface 1.5 texture heights up gets v = 1.5, and
        // the wrapping repeats the image.
        groundTexCoords[vertexCount] = Vec2(u, p.y / groundTextureHeight);
        ++vertexCount;
    }
    vertexCount = 0;
    for (int i = start; i < start + kWindowPoints; ++i) {
        const Vec2& p = points[i];
        const float u = (static_cast<float>(static_cast<int>(p.x + nodeX)) + texScroll) / kTextureRepeatX;
        // A surface height of 200 gives a band from 182 to 213, with v = 1 at the bottom and 0 at
        // the top.
        surfaceVertices[vertexCount] = Vec2(p.x, TrackProfile::round(p.y - surfaceBandDepth, 2));
        surfaceTexCoords[vertexCount] = Vec2(u, 1.0f);
        ++vertexCount;
        surfaceVertices[vertexCount] = Vec2(p.x, TrackProfile::round(p.y + kSurfaceBandTop, 2));
        surfaceTexCoords[vertexCount] = Vec2(u, 0.0f);
        ++vertexCount;
    }

    // The early return above skips this, so the next build that runs takes in the whole movement
    // since the last one.
    lastPosX = nodeX;
    if (texScroll > 1024.0f) texScroll = 0.0f;
}

bool GroundMesh::draw(engine::GLProgram* program, const engine::Mat4& transform) {
    if (!program || !groundTexture || !surfaceTexture) return false;
    program->use();
    program->setUniformsForBuiltins(transform);
    // The vertices come from client memory: no array buffer may stay bound from the batches.
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // The body hides everything behind it: an image without transparent pixels is written
    // without blending (the same pixels, for less work). The band keeps the blending it is given.
    const bool opaqueBody = groundTexture->isOpaque();
    if (opaqueBody) glDisable(GL_BLEND);
    groundTexture->bind();
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // Stride 0 means tightly packed float pairs. Two vertices for each of the 24 points make the
    // 48 drawn.
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_TRUE, 0, groundVertices);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_TRUE, 0, groundTexCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kPointCount);
    if (opaqueBody) glEnable(GL_BLEND);

    surfaceTexture->bind();
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_TRUE, 0, surfaceVertices);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_TRUE, 0, surfaceTexCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kPointCount);
    return true;
}
