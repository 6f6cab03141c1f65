#pragma once
// The scene-graph node: transform, children ordered by z, visibility, opacity,
// scheduled update and actions. Every visible thing in the game is a Node.
#include <functional>
#include <string>
#include <vector>
#include <cstdint>
#include "engine/base/Types.h"
#include "engine/scene/FrameTarget.h"

namespace engine {

class Action;
class Renderer;
class GLProgram;
class EventDispatcher;
class Scene;

class Node : public FrameTarget {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy (a parent retains its children) ---
    virtual void addChild(Node* child);                   // keeps the child's local z-order
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    virtual void removeAllChildren();
    Node* getParent() const { return _parent; }
    // In drawing order (local z, then order of adding), kept so as they are added or change z.
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    Scene* getScene() const;  // the scene this node is in, or null
    // A node that is a scene says so here (Scene).
    virtual Scene* asScene() { return nullptr; }

    // --- transform (rotation in degrees, clockwise for positive values) ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }  // the x scale, as the game uses uniform scales
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    // When set (layers, scenes, menus) the position is that of the node's origin while scale
    // and rotation still pivot about the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    Mat4 getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;   // to the scene's (design space) coordinates
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The node's content rectangle (0, 0, width, height) carried into the parent's space,
    // as an axis-aligned box.
    Rect getBoundingBox() const;

    // --- drawing order, visibility, opacity ---
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    // Opacity cascades: what is drawn is the product of the node's and its ancestors' opacities.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }

    // --- scheduling and actions ---
    void scheduleUpdate();          // calls update(dt) once per frame while running and not paused
    void unscheduleUpdate();
    // schedule a callback under a key, every `interval` seconds (0 = every frame)
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();  // the update and every keyed callback
    // update(dt), the per-frame call, is the frame target's.
    // pause()/resume() stop and restart this node's scheduled callbacks and actions.
    virtual void pause();
    virtual void resume();
    bool isPaused() const;
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    // --- life in a running scene ---
    virtual void onEnter();         // the node became part of the running scene
    virtual void onExit();          // it left it
    // isRunning(), whether it is in the running scene, is the frame target's.
    // Stops actions and callbacks of this node and its children (done on removal with cleanup).
    virtual void cleanup();

    // --- drawing between game frames ---
    // An interpolated node (one that follows a physics body, or the camera) is drawn at the blend
    // of its position, rotation and scale at the start of the last game frame and their present
    // values, by the director's frame blend: a display faster than the game's 60 frames a second
    // then shows even motion instead of repeating some game frames. The node's own values (and
    // everything the game reads from them) are always the game's; only the picture is blended.
    void setInterpolated(bool interpolated);
    bool isInterpolated() const { return _previous != nullptr; }
    // After a jump that is no motion (a reused sprite put somewhere new): drawn where it is now.
    void snapInterpolation();
    // Where the node is drawn in this picture (its position unless it is interpolated and blended).
    Vec2 getDrawnPosition() const;
    // The director calls these: at the start of every game frame, the present values become the
    // previous ones; whether any interpolated node is drawn anywhere but at its present values.
    static void beginGameFrameForInterpolation();
    static bool anyInterpolatedNodeMoving();

    // --- rendering ---
    // visit: the children with z < 0, then draw(), then the rest.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // The node's own drawing, given its model-view transform. Plain nodes draw nothing.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {}
    // The children are always in drawing order; this only makes sure of it.
    void sortAllChildren() { sortChildrenIfNeeded(); }
    void setGLProgram(GLProgram* program);  // retained
    GLProgram* getGLProgram() const { return _glProgram; }

    EventDispatcher* getEventDispatcher() const;

protected:
    friend class Creation;
    Node();
    void sortChildrenIfNeeded();
    // The transform visit draws with: the node-to-parent one, blended for an interpolated node.
    Mat4 getDrawTransform() const;
    Mat4 transformFor(const Vec2& position, float rotation, float scaleX, float scaleY) const;

    struct Previous {
        Vec2 position;
        float rotation, scaleX, scaleY;
    };

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _childrenDirty = false;
    unsigned _orderOfArrival = 0;
    int _localZOrder = 0;
    int _tag = -1;
    std::string _name;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    GLProgram* _glProgram = nullptr;
    Previous* _previous = nullptr;  // owned; set while the node is interpolated
};

}  // namespace engine
