#pragma once
// The physics debug drawer handed to the race's world. The race never asks the world to draw
// its debug view, so every drawing operation here is empty; the ratio (points per metre) is
// kept for whoever wants to draw the world some day.
#include <box2d/box2d.h>

class GLESDebugDraw : public b2Draw {
public:
    GLESDebugDraw();
    explicit GLESDebugDraw(float ratio);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    float getRatio() const { return mRatio; }

protected:
    float mRatio = 1.0f;
};
