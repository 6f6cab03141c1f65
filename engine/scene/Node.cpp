/*
 * Implements the scene tree: parents retain their children, keep them sorted in drawing order, and
 * pass entering, leaving, cleanup and drawing down to them. Setters store a value and ask for a
 * redraw only if it changed. Transforms are computed on demand from position, rotation, scale,
 * anchor and size, then multiplied up the parent chain for world coordinates or down it during
 * visit. Interpolated nodes also keep the values from the start of the game frame, and visit draws
 * them at a blend of old and new. Scheduling, actions and events are handed to the services in
 * FrameServices, with the node as the target.
 */
#include "engine/scene/Node.h"
#include <algorithm>
#include <cmath>
#include <new>
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/FrameServices.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Children with equal z draw in the order they were added, across the whole tree.
unsigned s_nextOrderOfArrival = 1;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The interpolated nodes, in no particular order; a node leaves the list when it is destroyed.
std::vector<Node*>& interpolatedNodes() {
    // Being on the heap, the list outlives static destruction, so an interpolated node destroyed
    // at program exit can still take itself off it.
    static std::vector<Node*>* nodes = new std::vector<Node*>();  // never destroyed, as the director
    return *nodes;
}

// Linear: blend(10, 20, 0.25) is 12.5; a share of 0 gives `from`.
float blend(float from, float to, float share) { return from + (to - from) * share; }
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() { return true; }

Node::~Node() {
    // Takes the node off the shared list and frees _previous; otherwise the next game frame would
    // write through a dead pointer.
    setInterpolated(false);
    // Nothing may call into a dead node: drop its callbacks, actions and listeners.
    FrameServices::current().forgetTarget(this);
    for (Node* child : _children) {
        // A child retained elsewhere outlives this node, so it must not keep pointing at it.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_glProgram) _glProgram->release();
}

namespace {
// Whatever changes what a node shows asks for the next frame to be drawn.
inline void pictureChanged() { FrameServices::current().setNeedsRedraw(); }
}  // namespace

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : -1); }

// The shorter overloads end up here, filling in the child's present z and tag, so re-adding a node
// without giving them keeps both.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child");
        return;
    }
    // A node has one parent at a time: to move it, remove it from the old one first. A refused
    // child is neither retained nor changed.
    if (child->_parent || child == this) {
        log("Node::addChild: node %p already has a parent", static_cast<void*>(child));
        return;
    }
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_tag = tag;
    // A fresh number on each add: a node removed and added again goes on top of siblings with the
    // same z.
    child->_orderOfArrival = s_nextOrderOfArrival++;
    // Kept in drawing order (z, then order of adding) at all times, drawn or not: the newest
    // child goes after every sibling of the same or a lower z.
    sortChildrenIfNeeded();
    // The binary search needs a sorted list. With siblings at z 0, 0, 2, a new child at z 0 goes
    // to index 2, before the one at z 2.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const Node* sibling) { return z < sibling->_localZOrder; });
    _children.insert(at, child);
    pictureChanged();
    // Runs once the child is linked and in the list, so its onEnter can already use its parent.
    // Under a parent that is not running, the child waits for the parent's onEnter.
    if (_running) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    pictureChanged();
    if (child->_running) child->onExit();
    // Without cleanup the node's actions and callbacks are left in place, which suits a node that
    // is to be added again.
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    // Comes last, as it may destroy the child.
    child->release();
}

void Node::removeFromParent() {
    if (_parent) _parent->removeChild(this, true);
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    // The list is emptied before any callback runs, so an onExit that adds or removes children of
    // this node does not disturb the loop.
    children.swap(_children);
    if (!children.empty()) pictureChanged();
    for (Node* child : children) {
        if (child->_running) child->onExit();
        child->cleanup();
        child->_parent = nullptr;
        child->release();
    }
}

// Looks at direct children only and returns the first match in drawing order. Nodes start with tag
// -1, so searching for -1 finds an untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->_parent) node = node->_parent;
    // Only the root is asked: a tree whose top node is no scene gives null.
    return const_cast<Node*>(node)->asScene();
}

// --- transform ---

void Node::setPosition(const Vec2& position) {
    if (position == _position) return;
    _position = position;
    pictureChanged();
}
void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == _anchorPoint) return;
    _anchorPoint = anchor;
    pictureChanged();
}
void Node::setContentSize(const Size& size) {
    if (size == _contentSize) return;
    _contentSize = size;
    pictureChanged();
}
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == _scaleX && scaleY == _scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    pictureChanged();
}
void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }
void Node::setRotation(float degrees) {
    if (degrees == _rotation) return;
    _rotation = degrees;
    pictureChanged();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == _ignoreAnchorPointForPosition) return;
    _ignoreAnchorPointForPosition = ignore;
    pictureChanged();
}

Mat4 Node::getNodeToParentTransform() const { return transformFor(_position, _rotation, _scaleX, _scaleY); }

// Read the product from the right: the anchor point moves to the origin, scale and rotation apply
// about it, then the result moves into place. For size 100x50, anchor (0.5, 0.5), position (200,
// 100) and scale 2, the corner (0, 0) goes to (-50, -25), then (-100, -50), then (100, 50).
Mat4 Node::transformFor(const Vec2& position, float rotation, float scaleX, float scaleY) const {
    const Vec2 anchorInPoints(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    // Positive rotation turns clockwise on screen, i.e. negative about z.
    const Mat4 rotateScale = Mat4::rotationZ(-rotation * kDegreesToRadians) * Mat4::scale(scaleX, scaleY);
    const Mat4 toAnchor = Mat4::translation(-anchorInPoints.x, -anchorInPoints.y);
    // Adds the anchor offset back, so at scale 1 without rotation the node's origin lands exactly
    // on the position. In the example above the corner ends at (150, 75) instead.
    if (_ignoreAnchorPointForPosition) {
        return Mat4::translation(position.x + anchorInPoints.x, position.y + anchorInPoints.y) * rotateScale *
               toAnchor;
    }
    return Mat4::translation(position.x, position.y) * rotateScale * toAnchor;
}

// --- drawing between game frames ---

void Node::setInterpolated(bool interpolated) {
    if (interpolated == isInterpolated()) return;
    std::vector<Node*>& nodes = interpolatedNodes();
    if (interpolated) {
        // Starts with the present values as the previous ones, so the node is drawn where it
        // stands until it next changes. _previous and list membership change together; the loops
        // over the list rely on it being set.
        _previous = new Previous{_position, _rotation, _scaleX, _scaleY};
        nodes.push_back(this);
    } else {
        delete _previous;
        _previous = nullptr;
        auto it = std::find(nodes.begin(), nodes.end(), this);
        // Order does not matter in this list, so the last entry fills the gap and nothing is
        // shifted.
        if (it != nodes.end()) {
            *it = nodes.back();
            nodes.pop_back();
        }
    }
}

void Node::snapInterpolation() {
    if (_previous) *_previous = Previous{_position, _rotation, _scaleX, _scaleY};
}

void Node::beginGameFrameForInterpolation() {
    for (Node* node : interpolatedNodes()) node->snapInterpolation();
}

bool Node::anyInterpolatedNodeMoving() {
    for (const Node* node : interpolatedNodes()) {
        const Previous& p = *node->_previous;
        if (p.position != node->_position || p.rotation != node->_rotation || p.scaleX != node->_scaleX ||
            p.scaleY != node->_scaleY)
            return true;
    }
    return false;
}

Vec2 Node::getDrawnPosition() const {
    const float share = FrameServices::current().getFrameBlend();
    // At a full share the present value is returned as it is, free of rounding from the blend.
    if (!_previous || share >= 1.0f) return _position;
    return Vec2(blend(_previous->position.x, _position.x, share), blend(_previous->position.y, _position.y, share));
}

Mat4 Node::getDrawTransform() const {
    const float share = FrameServices::current().getFrameBlend();
    if (!_previous || share >= 1.0f) return getNodeToParentTransform();
    // The shorter way round: a body's angle may have wrapped between two frames.
    float turn = std::fmod(_rotation - _previous->rotation, 360.0f);
    // From 350 to 10 degrees the difference is -340, which becomes +20; at a share of 0.5 the node
    // is drawn at 360 rather than sweeping back through 180.
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return transformFor(getDrawnPosition(), _previous->rotation + turn * share, blend(_previous->scaleX, _scaleX, share),
                        blend(_previous->scaleY, _scaleY, share));
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 transform = getNodeToParentTransform();
    // Uses the game's values, not the blended ones, so touch tests and conversions can differ
    // slightly from the picture while an interpolated node moves.
    for (const Node* p = _parent; p; p = p->_parent) transform = p->getNodeToParentTransform() * transform;
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Rect Node::getBoundingBox() const {
    const Mat4 t = getNodeToParentTransform();
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme one. A 100x20 node at (0, 0) with anchor (0, 0), turned 90 degrees, gives a box 20
    // wide and 100 high.
    const Vec2 corners[4] = {t.transformPoint(Vec2(0, 0)), t.transformPoint(Vec2(_contentSize.width, 0)),
                             t.transformPoint(Vec2(0, _contentSize.height)),
                             t.transformPoint(Vec2(_contentSize.width, _contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- drawing order, visibility, opacity ---

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    _localZOrder = z;
    if (_parent) {
        // The parent sorts at once, so getChildren() stays in drawing order. The order of arrival
        // is kept: a node moved to a z that others share takes its place by when it was added, not
        // on top.
        _parent->_childrenDirty = true;
        _parent->sortChildrenIfNeeded();
    }
    pictureChanged();
}

void Node::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    pictureChanged();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    if (opacity == _opacity) return;
    _opacity = opacity;
    pictureChanged();
}

void Node::setColor(const Color3B& color) {
    if (color == _color) return;
    _color = color;
    pictureChanged();
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = _opacity;
    // Adding 127 rounds to the nearest step: 128 under a parent at 129 gives 16639 / 255 = 65,
    // where plain division would give 64. A parent at 255 leaves the value unchanged.
    for (const Node* p = _parent; p; p = p->_parent) opacity = (opacity * p->_opacity + 127) / 255;
    return static_cast<uint8_t>(opacity);
}

void Node::sortChildrenIfNeeded() {
    if (!_childrenDirty) return;
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        // std::sort does not keep equal elements in order, so the arrival number has to break
        // ties.
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

// --- scheduling and actions ---

void Node::scheduleUpdate() { FrameServices::current().getScheduler()->scheduleUpdate(this); }
void Node::unscheduleUpdate() { FrameServices::current().getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    // The node and the key together name the callback; unschedule needs the same key on the same
    // node.
    FrameServices::current().getScheduler()->schedule(callback, this, interval, key);
}

void Node::unschedule(const std::string& key) { FrameServices::current().getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { FrameServices::current().getScheduler()->unscheduleAllForTarget(this); }

// Passes on this node alone; nothing here walks down to its children.
void Node::pause() {
    FrameServices::current().getScheduler()->pauseTarget(this);
    FrameServices::current().getActionManager()->pauseTarget(this);
}

void Node::resume() {
    FrameServices::current().getScheduler()->resumeTarget(this);
    FrameServices::current().getActionManager()->resumeTarget(this);
}

bool Node::isPaused() const { return FrameServices::current().getScheduler()->isTargetPaused(this); }

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action started on a paused node is added paused, so it waits for resume() with the rest.
    FrameServices::current().getActionManager()->addAction(action, this, isPaused());
    return action;
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left running.
    if (action && action->getTarget() == this) FrameServices::current().getActionManager()->removeAction(action);
}

void Node::stopAllActions() { FrameServices::current().getActionManager()->removeAllActionsFromTarget(this); }

size_t Node::getNumberOfRunningActions() const {
    return FrameServices::current().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- life in a running scene ---

void Node::onEnter() {
    // Set before the loop, so a child added by another child's onEnter is entered by addChild
    // itself; the check below then skips it.
    _running = true;
    // By index: a child's onEnter may add more children to this node.
    for (size_t i = 0; i < _children.size(); ++i)
        if (!_children[i]->_running) _children[i]->onEnter();
}

void Node::onExit() {
    _running = false;
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_running) _children[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Goes through the whole subtree, whether or not the nodes are running.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// --- rendering ---

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Hiding a node skips its whole subtree, whatever the children's own flags say.
    if (!_visible) return;
    const Mat4 transform = parentTransform * (_previous ? getDrawTransform() : getNodeToParentTransform());
    sortChildrenIfNeeded();
    size_t i = 0;
    // Relies on the sorted order: the index stops at the first child with z 0 or more and the
    // second loop goes on from there. With z -1, 0, 3 the first is drawn behind this node, the
    // other two over it.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, transform, parentFlags);
    draw(renderer, transform, parentFlags);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform, parentFlags);
}

void Node::setGLProgram(GLProgram* program) {
    if (program == _glProgram) return;
    // Null is accepted and simply drops the present program.
    if (program) program->retain();
    if (_glProgram) _glProgram->release();
    _glProgram = program;
}

EventDispatcher* Node::getEventDispatcher() const { return FrameServices::current().getEventDispatcher(); }

}  // namespace engine
