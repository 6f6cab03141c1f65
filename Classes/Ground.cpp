#include "Ground.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include <GLES2/gl2.h>

#include "HelloWorld.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kPointsPerMetre = 24.0f;
// The ground body lies 8 m up; its edges are in its local space, so a local (x, y) draws at
// (24 x, 24 y + 192) in this node.
constexpr float kGroundBodyY = 8.0f;
constexpr float kDrawnBodyY = 192.0f;
// Pickups hover this far above the undisturbed surface.
constexpr float kPickupLift = 50.0f;
// The band's top row lies this far above the surface line.
constexpr float kSurfaceBandTop = 13.0f;
// Both textures repeat every this many points across.
constexpr float kTextureRepeatX = 512.0f;
constexpr double kPi = 3.14159265358979323846;

const char* const kCoinImages[4] = {"coin_5.png", "coin_25.png", "coin_100.png", "coin_500.png"};

bool overlaps(Sprite* a, Sprite* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// A pickup flies up and fades out when it is taken.
void flyAway(Sprite* sprite) {
    sprite->runAction(engine::Spawn::create(engine::MoveBy::create(0.5f, Vec2(0, 40)),
                                            engine::FadeOut::create(0.5f)));
}

}  // namespace

Ground* Ground::create() {
    Ground* ground = new (std::nothrow) Ground();
    if (ground && ground->init()) {
        ground->autorelease();
        return ground;
    }
    delete ground;
    return nullptr;
}

Ground::Ground() {
    // Set once: the command only ever calls back into this node, so queueing it every frame
    // allocates nothing.
    drawCommand.func = [this]() { onDraw(drawCommand.getModelView()); };
}

Ground::~Ground() {
    for (Sprite*& plank : plankSprites) {
        if (plank) plank->release();
        plank = nullptr;
    }
    if (groundSprite) groundSprite->release();
    if (surfaceSprite) surfaceSprite->release();
    groundSprite = surfaceSprite = nullptr;
    groundTexture = surfaceTexture = nullptr;
}

bool Ground::init() { return Node::init(); }

int Ground::random(int a, int b) {
    if (stage) return stage->random(a, b);
    if (randomSource) return randomSource(a, b);
    return a;
}

float Ground::heightAt(float x) const {
    const float* k = coeffs;
    float phase = x / 1000.0f + k[1] * std::cos(x / 100.0f) + k[2] * std::cos(x / 15.0f) +
                  k[3] * std::cos(x / 10.0f) + k[4] * std::cos(x / 5.0f) + k[5] * std::cos(x) +
                  k[6] * std::cos(5.0f * x);
    return k[0] * std::cos(phase);
}

float Ground::round(float value, int digits) {
    if (value == 0.0f) return 0.0f;
    double scale = std::pow(10.0, digits);
    double scaled = static_cast<double>(value) * scale;
    double rounded = value > 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    return static_cast<float>(rounded / scale);
}

int Ground::coinValue(int idx) {
    static const int kValues[4] = {5, 25, 100, 500};
    if (idx < 0 || idx >= kCoinCount) return 0;
    return kValues[idx / 5];
}

// ---------------------------------------------------------------------------------------------
// Styles

void Ground::setGround(int style) {
    groundStyle = style;
    switch (style) {
        case 0: initGround_1(); break;
        case 1: initGround_2(); break;
        case 2: initGround_3(); break;
        case 3: initGround_4(); break;
        default: break;
    }
}

void Ground::initGround_1() { loadStyle("stound.png", "kgrass.png"); }
void Ground::initGround_2() { loadStyle("arctic-ground.png", "arctic-surface.png"); }
void Ground::initGround_3() { loadStyle("desert-ground.png", "desert-surface.png"); }
void Ground::initGround_4() { loadStyle("terrain-forest-ground.png", "terrain-forest-surface.png"); }

void Ground::loadStyle(const char* groundImage, const char* surfaceImage) {
    // A second load replaces the first look instead of stacking a second set of pickups.
    if (groundSprite) groundSprite->release();
    if (surfaceSprite) surfaceSprite->release();
    groundSprite = surfaceSprite = nullptr;
    groundTexture = surfaceTexture = nullptr;
    if (fuelCanSprite) removeChild(fuelCanSprite);
    fuelCanSprite = nullptr;
    for (Sprite*& coin : coinSprites) {
        if (coin) removeChild(coin);
        coin = nullptr;
    }
    for (Sprite*& plank : plankSprites) {
        if (plank) {
            removeChild(plank);
            plank->release();
        }
        plank = nullptr;
    }

    groundSprite = Sprite::create(groundImage);
    if (groundSprite) {
        groundSprite->retain();
        groundTexture = groundSprite->getTexture();
    }
    if (groundTexture) {
        engine::Texture2D::TexParams params = groundTexture->getTexParameters();
        params.wrapS = GL_REPEAT;
        params.wrapT = GL_REPEAT;
        groundTexture->setTexParameters(params);
    }
    surfaceSprite = Sprite::create(surfaceImage);
    if (surfaceSprite) {
        surfaceSprite->retain();
        surfaceTexture = surfaceSprite->getTexture();
    }
    if (surfaceTexture) {
        engine::Texture2D::TexParams params = surfaceTexture->getTexParameters();
        params.wrapS = GL_REPEAT;
        params.wrapT = GL_CLAMP_TO_EDGE;
        surfaceTexture->setTexParameters(params);
    }
    // In points: the strip's v coordinate is the drawn height over this, so the texture
    // repeats upwards once per content height.
    groundTextureHeight = groundTexture ? groundTexture->getContentSize().height : 0.0f;

    fuelCanSprite = Sprite::create("fuel_can.png");
    if (fuelCanSprite) {
        fuelCanSprite->setScale(0.35f);
        fuelCanSprite->setVisible(false);
        addChild(fuelCanSprite, 11);
    }
    for (int i = 0; i < kCoinCount; ++i) {
        coinSprites[i] = Sprite::create(kCoinImages[i / 5]);
        if (!coinSprites[i]) continue;
        coinSprites[i]->setScale(0.3f);
        addChild(coinSprites[i], 10);
    }
    for (int i = 0; i < kPlankCount; ++i) {
        plankSprites[i] = Sprite::create(i < 20 ? "bridgeBlock.png" : "bridgeBlock_21.png");
        if (!plankSprites[i]) continue;
        plankSprites[i]->setScale(0.5f);
        addChild(plankSprites[i], -1);
        plankSprites[i]->retain();
    }
    setGLProgram(engine::GLProgramCache::getInstance()->getGLProgram(
        engine::GLProgram::SHADER_POSITION_TEXTURE));
}

// ---------------------------------------------------------------------------------------------
// The profile and its edges

void Ground::initWorld(b2World* w) {
    world = w;
    groundBodyDef.type = b2_staticBody;
    groundBodyDef.position.Set(0.0f, kGroundBodyY);
    groundBody = world->CreateBody(&groundBodyDef);

    switch (groundStyle) {
        case 0:
            coeffs[0] = static_cast<float>(random(1, 3));
            coeffs[1] = static_cast<float>(random(1, 3));
            coeffs[2] = static_cast<float>(random(1, 4));
            coeffs[3] = static_cast<float>(random(0, 1));
            break;
        case 1:
            coeffs[0] = static_cast<float>(random(1, 2));
            coeffs[4] = static_cast<float>(random(1, 2));
            coeffs[5] = static_cast<float>(random(0, 2));
            break;
        case 2:
        case 3:
            coeffs[0] = static_cast<float>(random(1, 2));
            coeffs[4] = 2.0f;
            break;
        default:
            break;
    }

    for (int i = 0; i < kPointCount; ++i) {
        float x = currentX;
        float h = heightAt(x);
        float drawnY = kPointsPerMetre * h + kDrawnBodyY + initialBaseDrawn;
        points.push_back(Vec2(kPointsPerMetre * x, drawnY));
        if (observer) observer->onPoint(static_cast<int>(x), drawnY);
        edgeShape.SetTwoSided(b2Vec2(x, initialBase + h), b2Vec2(x + 1.0f, initialBase + heightAt(x + 1.0f)));
        b2FixtureDef fixture;
        fixture.shape = &edgeShape;
        edgeFixtures[i] = groundBody->CreateFixture(&fixture);
        currentX += 1.0f;
    }
    currentHeight = heightAt(currentX);
    baseOffset = -initialBase;
    baseOffsetDrawn = -initialBaseDrawn;
}

void Ground::generate(bool bridgeMode, int length) {
    const int L = length;
    ringIndex = (ringIndex + 1) % kPointCount;
    const float x = currentX;

    // The undisturbed drawn height, lowered into the pit in a bridge section.
    float drawnY = kPointsPerMetre * currentHeight + kDrawnBodyY - baseOffsetDrawn;
    if (bridgeMode) {
        if (pitCounter == 0) pitCounter = 14;
        const int d = pitDepthStep;
        const double cube = static_cast<double>(d) * d * d;
        const float t = static_cast<float>(std::trunc(static_cast<double>(drawnY) - cube));
        if (d <= 6 && !pitBottomReached) {
            drawnY = t;
            pitDepthStep = d + 1;
        } else if (pitCounter == L) {
            pitDepthStep = d - 1;
            drawnY = std::min(t, drawnY);
        } else {
            pitBottomReached = true;
            drawnY = std::min(t, drawnY);
            ++pitCounter;
        }
    }
    points.pop_front();
    points.push_back(Vec2(kPointsPerMetre * x, drawnY));
    if (observer) observer->onPoint(static_cast<int>(x), drawnY);

    const float heightBefore = currentHeight;
    currentHeight = heightAt(x + 1.0f);

    if (bridgeMode && !bridgeExists) {
        const float bridgeY = currentHeight + kGroundBodyY - baseOffset;
        if (observer) observer->onBridge(x + 1.0f, bridgeY, L - 1);
        makeBridge(x + 1.0f, bridgeY, L - 1);
        bridgeExists = true;
    }

    // The edge from x to x + 1; in a bridge section it follows the pit's walls.
    const float y0 = heightBefore - baseOffset;
    const float y1 = currentHeight - baseOffset;
    b2Vec2 v1(x, y0), v2(x + 1.0f, y1);
    if (bridgeMode) {
        const int d = pitDepthStep;
        const double dm1 = d - 1;
        const float a = static_cast<float>(static_cast<double>(y0) - dm1 * dm1 * dm1 / 24.0);
        const float b = static_cast<float>(static_cast<double>(y1) - static_cast<double>(d) * d * d / 24.0);
        if (d <= 7 && !pitBottomReached) {
            v1.Set(x, a);
            v2.Set(x + 1.0f, b);
        } else if (d == 7 && pitCounter != L) {
            v1.Set(x, b);
            v2.Set(x + 1.0f, b);
        } else if (y0 > b) {
            v1.Set(x + 2.0f, a);
            v2.Set(x + 1.0f, b);
        }
    }
    edgeShape.SetTwoSided(v1, v2);
    b2FixtureDef fixture;
    fixture.shape = &edgeShape;
    fixture.filter.groupIndex = -1;
    if (edgeFixtures[ringIndex]) groundBody->DestroyFixture(edgeFixtures[ringIndex]);
    edgeFixtures[ringIndex] = groundBody->CreateFixture(&fixture);

    currentX += 1.0f;

    if (pointsSinceRedraw == 40) {
        // New coefficients with the height kept where it is: the offsets absorb the jump.
        const float heightOld = heightAt(currentX);
        const float yc = heightOld - baseOffset;
        const float drawnYc = kPointsPerMetre * heightOld + kDrawnBodyY - baseOffsetDrawn;
        generateRandoms();
        currentHeight = heightAt(currentX);
        baseOffset = currentHeight - yc;
        baseOffsetDrawn = kPointsPerMetre * currentHeight + kDrawnBodyY - drawnYc;
        if (observer) observer->onRedraw(currentX, coeffs);
        pointsSinceRedraw = 0;
    } else {
        ++pointsSinceRedraw;
    }

    generateCoins();
}

void Ground::generateRandoms() {
    const float x = currentX;
    float* k = coeffs;
    auto draw = [this](int a, int b) { return static_cast<float>(random(a, b)); };
    switch (groundStyle) {
        case 0:
            k[0] = draw(1, 3);
            k[1] = draw(1, 3);
            k[2] = draw(1, 4);
            k[3] = draw(0, 1);
            if (x > 2000 && x <= 3000) {
                k[3] = draw(1, 4);
            } else if (x > 3000 && x <= 4000) {
                k[3] = draw(2, 4);
            } else if (x > 4000) {
                k[2] = draw(1, 5);
                if (x > 5000 && x <= 10000) {
                    k[3] = draw(2, 4);
                } else if (x > 10000 && x <= 15000) {
                    k[3] = draw(3, 4);
                    k[4] = draw(1, 5) / 10.0f;
                } else if (x > 15000 && x <= 20000) {
                    k[3] = draw(2, 4);
                    k[4] = draw(1, 5) / 10.0f;
                    k[5] = draw(1, 5) / 100.0f;
                } else if (x > 20000) {
                    k[3] = draw(2, 4);
                    k[4] = draw(1, 5) / 10.0f;
                    k[5] = draw(1, 5) / 100.0f;
                    k[6] = draw(1, 10) / 100.0f;
                }
            }
            break;
        case 1:
            k[1] = draw(1, 10);
            k[2] = draw(4, 10);
            if (x > 4000 && x < 10000) {
                k[3] = draw(1, 3);
            } else if (x >= 10000 && x < 20000) {
                k[3] = draw(1, 3);
                k[4] = draw(1, 4);
            } else if (x >= 20000) {
                k[3] = draw(1, 4);
                k[4] = draw(1, 4);
            }
            break;
        case 2:
        case 3:
            k[0] = draw(1, 4);
            k[4] = draw(1, 2);
            if (x > 4000) {
                k[4] = draw(1, 3);
                k[2] = draw(1, 2);
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Bridges

void Ground::makeBridge(float x, float y, int n) {
    b2PolygonShape plankShape;
    plankShape.SetAsBox(0.5f, 0.125f);
    b2FixtureDef plankFixture;
    plankFixture.shape = &plankShape;
    plankFixture.density = 20.0f;
    plankFixture.friction = 0.2f;
    plankFixture.filter.groupIndex = -1;
    b2RevoluteJointDef jointDef;

    const float plankY = y - 0.25f;
    b2Body* previous = groundBody;
    for (int i = 0; i < n; ++i) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position.Set(x + static_cast<float>(i), plankY);
        b2Body* plank = world->CreateBody(&bodyDef);
        bridgeBodies.push_back(plank);
        plank->CreateFixture(&plankFixture);

        // The left end of plank i hangs on the previous plank (or the ground).
        const b2Vec2 anchor(static_cast<float>(static_cast<double>(x) - 0.5 + i), plankY);
        jointDef.Initialize(previous, plank, anchor);
        world->CreateJoint(&jointDef);
        previous = plank;
    }
    jointDef.Initialize(previous, groundBody, b2Vec2(x + static_cast<float>(n), plankY));
    world->CreateJoint(&jointDef);
}

void Ground::bridgeUpdate() {
    const size_t count = std::min(bridgeBodies.size(), static_cast<size_t>(kPlankCount));
    for (size_t i = 0; i < count; ++i) {
        Sprite* plank = plankSprites[i];
        if (!plank) continue;
        const b2Body* body = bridgeBodies[i];
        const b2Vec2& position = body->GetPosition();
        plank->setPosition(kPointsPerMetre * position.x, kPointsPerMetre * position.y);
        const float degrees = body->GetAngle() * 180.0f;
        plank->setRotation(static_cast<float>(-static_cast<double>(degrees) / kPi));
    }
}

bool Ground::bridgeLeftOfView(float nodeX) const {
    if (bridgeBodies.empty()) return true;
    // Right end of the last plank, in the terrain node's points; -nodeX is the view's left edge.
    const float rightEnd = kPointsPerMetre * (bridgeBodies.back()->GetPosition().x + 0.5f);
    return rightEnd < -nodeX;
}

void Ground::finishBridge() {
    bridgeExists = false;
    tearDownBridge();
    pitBottomReached = false;
    pitCounter = 0;
    pitDepthStep = 0;
    if (observer) observer->onTeardown(currentX);
}

void Ground::tearDownBridge() {
    // Box2D destroys each plank's joints with it.
    for (b2Body* plank : bridgeBodies) world->DestroyBody(plank);
    bridgeBodies.clear();
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

void Ground::update(float dt) {
    if (bridgeExists) bridgeUpdate();

    float nodeX = getPositionX();
    if (!points.empty() && 500.0f - nodeX >= points.back().x) {
        if (bridgeCountdown != 0) {
            bridgeStep = 0;
            generate(false, 25);
            --bridgeCountdown;
            // The bridge goes once the countdown has fallen to 39 and it has left the view on
            // the left, so it never vanishes under a car that is still crossing it.
            if (bridgeCountdown <= 39 && bridgeExists && bridgeLeftOfView(nodeX)) {
                finishBridge();
            }
        } else {
            const int L = bridgeLength;
            if (!bridgeDecided) {
                // A bridge only spans a pit whose two ends lie less than a point apart.
                const float here = kPointsPerMetre * currentHeight + kDrawnBodyY - baseOffsetDrawn + 50.0f;
                const float there = kPointsPerMetre * heightAt(currentX + static_cast<float>(L)) +
                                    kDrawnBodyY - baseOffsetDrawn + 50.0f;
                bridgeAllowed = std::trunc(here - there) == 0.0f;
                bridgeDecided = true;
            }
            if (bridgeStep < L && bridgeAllowed) {
                // A bridge still standing when the next section starts goes first, so the new
                // pit gets a bridge of its own.
                if (bridgeStep == 0 && bridgeExists) finishBridge();
                generate(true, L);
                ++bridgeStep;
            } else {
                bridgeStep = 0;
                bridgeCountdown = random(50, 100);
                bridgeLength = random(15, 22);
                bridgeDecided = false;
            }
        }
    }

    // Keep the drawn window over the stretch from -P to -P + 520, one step per frame.
    if (points.size() == static_cast<size_t>(kPointCount)) {
        nodeX = getPositionX();
        if (520.0f - nodeX >= points[meshEnd].x) {
            meshEnd = std::min(meshEnd + 1, kPointCount - 1);
            generateMeshes(meshEnd - (kWindowPoints - 1));
        } else if (-nodeX <= points[meshEnd - (kWindowPoints - 1)].x) {
            meshEnd = std::max(meshEnd - 1, kWindowPoints - 1);
            generateMeshes(meshEnd - (kWindowPoints - 1));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Coins and the fuel can

void Ground::generateCoins() {
    const float surfaceY = kPointsPerMetre * currentHeight + kDrawnBodyY - baseOffsetDrawn;

    if (coinGroupCountdown == 0) {
        coinsLeft = random(2, 5);
        coinsInGroup = coinsLeft;
        coinGroupCountdown = random(50, 100);
        for (int& slot : coinSlots) slot = -1;
        // Coins taken in the last group come back, in place, for later groups to re-use.
        for (int idx : collectedCoins) {
            Sprite* coin = coinSprites[idx];
            if (!coin) continue;
            coin->runAction(engine::FadeIn::create(0));
            coin->setVisible(true);
        }
        collectedCoins.clear();
    }

    if (tankAllowed && tankSpacing < pointsSinceTank) {
        generateTank();
        pointsSinceTank = 0;
    }

    --coinGroupCountdown;
    ++pointsSinceTank;

    if (coinsLeft != 0) {
        const int xWhole = std::abs(static_cast<int>(currentX));
        if (xWhole - lastCoinX > 2) {
            int idx;
            bool taken;
            do {
                idx = random(0, kCoinCount - 1);
                taken = false;
                for (int s = 0; s < coinsInGroup; ++s) taken = taken || coinSlots[s] == idx;
            } while (taken);
            coinSlots[coinsLeft - 1] = idx;
            lastCoinX = xWhole;
            if (Sprite* coin = coinSprites[idx]) {
                coin->setPosition(kPointsPerMetre * currentX, surfaceY + kPickupLift);
                coin->setVisible(true);
            }
            lastGenCoinPos = static_cast<int>(kPointsPerMetre * currentX);
            if (observer) observer->onCoin(currentX, idx, coinValue(idx));
            --coinsLeft;
        }
        tankAllowed = false;
    } else {
        tankAllowed = true;
        tankSpacing = random(50, 150);
    }
}

void Ground::generateTank() {
    const float surfaceY = kPointsPerMetre * currentHeight + kDrawnBodyY - baseOffsetDrawn;
    if (fuelCanSprite) {
        fuelCanSprite->setPosition(kPointsPerMetre * currentX, surfaceY + kPickupLift);
        fuelCanSprite->setVisible(true);
        fuelCanSprite->runAction(engine::FadeIn::create(0));
    }
    tankActive = true;
    if (observer) observer->onTank(currentX);
}

bool Ground::isTankCollision(Sprite* body) {
    if (tankActive && overlaps(body, fuelCanSprite)) {
        flyAway(fuelCanSprite);
        tankActive = false;
        return true;
    }
    return false;
}

int Ground::getCollidingCoinsValue(Sprite* body) {
    for (int s = 4; s >= 0; --s) {
        const int idx = coinSlots[s];
        if (idx < 0 || idx >= kCoinCount) continue;
        Sprite* coin = coinSprites[idx];
        if (overlaps(body, coin) && coin->isVisible()) {
            coinSlots[s] = -1;
            collectedCoins.push_back(idx);
            flyAway(coin);
            return coinValue(idx);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Meshes and drawing

void Ground::generateMeshes(int start) {
    if (start < 0 || start + kWindowPoints > static_cast<int>(points.size())) return;
    engine::Director::getInstance()->setNeedsRedraw();  // the strips are drawn by our own command
    const float nodeX = getPositionX();
    texScroll = texScroll - (nodeX - lastPosX);

    vertexCount = 0;
    for (int i = start; i < start + kWindowPoints; ++i) {
        const Vec2& p = points[i];
        const float u = (static_cast<float>(static_cast<int>(p.x + nodeX)) + texScroll) / kTextureRepeatX;
        groundVertices[vertexCount] = Vec2(p.x, 0.0f);
        groundTexCoords[vertexCount] = Vec2(u, 0.0f);
        ++vertexCount;
        groundVertices[vertexCount] = Vec2(p.x, round(p.y, 2));
        groundTexCoords[vertexCount] = Vec2(u, p.y / groundTextureHeight);
        ++vertexCount;
    }
    vertexCount = 0;
    for (int i = start; i < start + kWindowPoints; ++i) {
        const Vec2& p = points[i];
        const float u = (static_cast<float>(static_cast<int>(p.x + nodeX)) + texScroll) / kTextureRepeatX;
        surfaceVertices[vertexCount] = Vec2(p.x, round(p.y - surfaceBandDepth, 2));
        surfaceTexCoords[vertexCount] = Vec2(u, 1.0f);
        ++vertexCount;
        surfaceVertices[vertexCount] = Vec2(p.x, round(p.y + kSurfaceBandTop, 2));
        surfaceTexCoords[vertexCount] = Vec2(u, 0.0f);
        ++vertexCount;
    }

    lastPosX = getPositionX();
    if (texScroll > 1024.0f) texScroll = 0.0f;
}

void Ground::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    Node::draw(renderer, transform, flags);
    drawRenderer = renderer;
    drawCommand.init(0.0f, transform, flags);
    renderer->addCommand(&drawCommand);
}

void Ground::onDraw(const engine::Mat4& transform) {
    engine::GLProgram* program = getGLProgram();
    if (!program || !groundTexture || !surfaceTexture) return;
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

    if (drawRenderer) drawRenderer->addDrawCalls(2);
}
