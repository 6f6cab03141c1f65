#include "GLES-Render.h"

GLESDebugDraw::GLESDebugDraw() = default;

GLESDebugDraw::GLESDebugDraw(float ratio) : mRatio(ratio) {}

// The race attaches this drawer to its world but never calls DebugDraw(): nothing to draw.
void GLESDebugDraw::DrawPolygon(const b2Vec2*, int32, const b2Color&) {}
void GLESDebugDraw::DrawSolidPolygon(const b2Vec2*, int32, const b2Color&) {}
void GLESDebugDraw::DrawCircle(const b2Vec2&, float, const b2Color&) {}
void GLESDebugDraw::DrawSolidCircle(const b2Vec2&, float, const b2Vec2&, const b2Color&) {}
void GLESDebugDraw::DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&) {}
void GLESDebugDraw::DrawTransform(const b2Transform&) {}
void GLESDebugDraw::DrawPoint(const b2Vec2&, float, const b2Color&) {}
