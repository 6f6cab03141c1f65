#include "Ground.h"

#include "RaceLayer.h"
#include "TerrainRows.h"

using engine::Sprite;

Ground* Ground::create() {
    return engine::createAutoreleased<Ground>();
}

Ground::Ground()
    : profile([this](int a, int b) { return random(a, b); }),
      pickups([this](int a, int b) { return random(a, b); }) {
    // Set once: the command only ever calls back into this node, so queueing it every frame
    // allocates nothing.
    drawCommand.func = [this]() { onDraw(drawCommand.getModelView()); };
}

Ground::~Ground() = default;

bool Ground::init() { return Node::init(); }

int Ground::random(int a, int b) {
    if (stage) return stage->random(a, b);
    if (randomSource) return randomSource(a, b);
    return a;
}

// ---------------------------------------------------------------------------------------------
// Styles

void Ground::setGround(int style) {
    profile.setGroundStyle(style);
    initGround(style + 1);
}

void Ground::initGround(int terrainId) {
    if (const terrains::Row* terrain = terrains::byStyle(terrainId - 1)) loadStyle(terrain->ground, terrain->surface);
}

void Ground::initGround_1() { initGround(1); }
void Ground::initGround_2() { initGround(2); }
void Ground::initGround_3() { initGround(3); }
void Ground::initGround_4() { initGround(4); }

void Ground::loadStyle(const char* groundImage, const char* surfaceImage) {
    // A second load replaces the first look instead of stacking a second set of pickups.
    for (int i = 0; i < kPlankCount; ++i)
        if (Sprite* plank = physics.getPlankSprite(i)) removeChild(plank);
    physics.releasePlankImages();

    mesh.loadTextures(groundImage, surfaceImage);
    pickups.loadImages(this);
    Sprite* planks[kPlankCount] = {};
    for (int i = 0; i < kPlankCount; ++i) {
        planks[i] = Sprite::create(i < 20 ? "bridgeBlock.png" : "bridgeBlock_21.png");
        if (!planks[i]) continue;
        planks[i]->setScale(0.5f);
        addChild(planks[i], -1);
    }
    physics.setPlankImages(planks, kPlankCount);
    setGLProgram(engine::GLProgramCache::getInstance()->getGLProgram(
        engine::GLProgram::SHADER_POSITION_TEXTURE));
}

// ---------------------------------------------------------------------------------------------
// The profile and its edges

void Ground::initWorld(b2World* w) {
    physics.createGroundBody(w);
    int slot = 0;
    profile.start(profile.getGroundStyle(), [this, &slot](float x, float drawnY, float y0, float y1) {
        if (observer) observer->onPoint(static_cast<int>(x), drawnY);
        physics.addCreationEdge(slot++, x, y0, y1);
    });
}

void Ground::generate(bool bridgeMode, int length) {
    physics.advanceRing();
    const TrackProfile::Point point = profile.addPoint(bridgeMode, length);
    if (observer) observer->onPoint(static_cast<int>(point.x), point.drawnY);

    if (bridgeMode && !bridgeExists) {
        const float bridgeY = profile.getCurrentHeight() + TrackProfile::kGroundBodyY - profile.getBaseOffset();
        if (observer) observer->onBridge(point.x + 1.0f, bridgeY, length - 1);
        makeBridge(point.x + 1.0f, bridgeY, length - 1);
        bridgeExists = true;
    }
    physics.replaceEdge(point, bridgeMode, length);

    if (profile.finishPoint() && observer) observer->onRedraw(profile.getCurrentX(), profile.getCoeffs());
    generateCoins();
}

void Ground::generateCoins() { pickups.generateCoins(profile.getCurrentX(), profile.surfaceDrawnY()); }

void Ground::generateTank() { pickups.generateTank(profile.getCurrentX(), profile.surfaceDrawnY()); }

// ---------------------------------------------------------------------------------------------
// Bridges

bool Ground::bridgeOutOfReach(float nodeX) const {
    if (physics.getBridgeBodies().empty()) return true;
    const float rightEnd = physics.bridgeRightEnd();
    // -nodeX is the view's left edge, in the terrain node's points.
    const bool outOfView = TrackProfile::kPointsPerMetre * rightEnd < -nodeX;
    const bool behindCar = rightEnd + kReverseReachSlack < reverseLimit;
    return outOfView && behindCar;
}

void Ground::finishBridge() {
    bridgeExists = false;
    physics.tearDownBridge();
    profile.clearPit();
    if (observer) observer->onTeardown(profile.getCurrentX());
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

void Ground::update(float dt) {
    if (bridgeExists) bridgeUpdate();

    const float nodeX = getPositionX();
    const auto& points = profile.getPoints();
    if (!points.empty() && 500.0f - nodeX >= points.back().x) {
        const TrackProfile::Step step = profile.plan();
        if (step == TrackProfile::Step::Ordinary) {
            generate(false, 25);
            profile.pointDone(step);
            // The bridge goes once the countdown has fallen to 39 and the car can no longer
            // reach it: out of view on the left and behind the reverse limit, so it never
            // vanishes under a car that is crossing it or backing onto it.
            if (profile.getBridgeCountdown() <= 39 && bridgeExists && bridgeOutOfReach(nodeX)) finishBridge();
        } else if (step == TrackProfile::Step::BridgePoint) {
            // A bridge still standing when the next section starts goes first, so the new pit
            // gets a bridge of its own.
            if (profile.getBridgeStep() == 0 && bridgeExists) finishBridge();
            generate(true, profile.getBridgeLength());
            profile.pointDone(step);
        }
    }

    // Keep the drawn window over the stretch from -P to -P + 520, one step per frame.
    mesh.followView(points, getPositionX());
}

// ---------------------------------------------------------------------------------------------
// Meshes and drawing

void Ground::generateMeshes(int start) { mesh.build(profile.getPoints(), start, getPositionX()); }

void Ground::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    Node::draw(renderer, transform, flags);
    drawRenderer = renderer;
    drawCommand.init(0.0f, transform, flags);
    renderer->addCommand(&drawCommand);
}

void Ground::onDraw(const engine::Mat4& transform) {
    if (mesh.draw(getGLProgram(), transform) && drawRenderer) drawRenderer->addDrawCalls(2);
}
