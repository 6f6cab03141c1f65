/*
 * Builds the race's icons, figures and pause button, and turns the numbers the race reports into
 * gauge width and label text. The setters for distance and coins compare the new figure with the
 * one last noted, raise a dirty flag on a change and ask for a redraw. applyLabels() then formats
 * what is flagged, called from outside or from visit(). The fuel gauge skips that path and is
 * rescaled directly. set() has to come before pausing can work, since it supplies both the race
 * layer and the pause panel.
 */
#include "Hud.h"
#include "Controls.h"

#include <cstdio>
#include <sstream>
#include "RaceLayer.h"
#include "StageMenu.h"
#include "StoreKeys.h"

namespace {
const char* const kFont = "fonts/arial.ttf";
const float kFontSize = 60.0f;   // rendered large, then scaled down for a crisp result
// Both the clamp and the divisor of the gauge; the fast-forward mark's place in init() also relies
// on the 1.2 stretch reached at this amount.
const float kMaxGaugeLiters = 120.0f;
const float kGaugeScale = 0.7f;

// Null when the image can't be loaded, with nothing added to the parent; init() checks for that
// and fails.
engine::Sprite* placeSprite(engine::Node* parent, const char* image, float scale, const engine::Vec2& anchor,
                            const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setScale(scale);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// White figures alone fade into the pale skies; a dark rim (four offset copies of the text
// drawn under it, children of the label so they move, scale and fade with it) makes them read
// on every sky and over the ground alike.
const int kRimTag = 0x52494d;
const float kRimOffset = 3.0f;  // in the label's own units: about one point at the HUD's scales

// Text of a rimmed label has to be changed through here: the rim copies are labels of their own,
// so a plain setString() would leave the old figures showing behind the new ones. The cast is
// valid because only addRim() gives children this tag.
void setLabelText(engine::Label* label, const std::string& text) {
    label->setString(text);
    for (engine::Node* child : label->getChildren())
        if (child->getTag() == kRimTag) static_cast<engine::Label*>(child)->setString(text);
}

void addRim(engine::Label* label, const char* text) {
    const float offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& o : offsets) {
        engine::Label* rim = engine::Label::createWithTTF(text, kFont, kFontSize);
        if (!rim) return;
        rim->setTextColor(engine::Color4B(22, 30, 46, 235));
        // A child is placed from its parent's lower left corner, so with this anchor each copy
        // lies exactly over the text, moved by 3 units along both axes, for instance (-3, 3).
        rim->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        rim->setPosition(o[0] * kRimOffset, o[1] * kRimOffset);
        label->addChild(rim, -1, kRimTag);
    }
}

engine::Label* placeLabel(engine::Node* parent, const char* text, float scale, const engine::Vec2& anchor,
                          const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    if (!label) return nullptr;
    addRim(label, text);
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}
}  // namespace

Hud* Hud::create() {
    return engine::createAutoreleased<Hud>();
}

Hud::Hud() : firstCall(true) {}

Hud::~Hud() {
    // The handler registered in set() captures this object, so it has to go before the object
    // does; otherwise the pause key would call into a destroyed HUD.
    Controls::shared().removePauseHandler(this);
    if (stageMenu) {
        stageMenu->release();
        stageMenu = nullptr;
    }
}

bool Hud::init() {
    if (!engine::Layer::init()) return false;
    // Heights are measured from the top edge and x from the left, so the rows keep their distance
    // from the top on any screen: at a height of 320 the distance row is at 300, fuel at 270 and
    // coins at 230.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const engine::Vec2 centre = engine::Vec2::ANCHOR_MIDDLE;
    const engine::Vec2 left = engine::Vec2::ANCHOR_MIDDLE_LEFT;

    fuelIcon = placeSprite(this, "fuel_can.png", 0.32f, centre, engine::Vec2(40, h - 50));
    fuelBar = placeSprite(this, "fuel_bar.png", kGaugeScale, left, engine::Vec2(70, h - 50));
    coinIcon = placeSprite(this, "dolar_coi.png", 0.3f, centre, engine::Vec2(40, h - 90));
    distanceIcon = placeSprite(this, "distance.png", 0.4f, centre, engine::Vec2(40, h - 20));
    // The setters use the gauge and the labels without testing them, so a missing one has to fail
    // here.
    if (!fuelIcon || !fuelBar || !coinIcon || !distanceIcon) return false;

    messageLabel = placeLabel(this, "Checkpoint reached!", 0.5f, centre, engine::Vec2(w / 2 + 100, h / 2 + 50));
    moneyLabel = placeLabel(this, "0", 0.4f, left, engine::Vec2(70, h - 90));
    metersLabel = placeLabel(this, "0/0", 0.4f, left, engine::Vec2(70, h - 20));
    if (!messageLabel || !moneyLabel || !metersLabel) return false;
    messageLabel->setRotation(10);
    // Transparent rather than hidden: showMessage() only raises the opacity and lets it fade back
    // to this state.
    messageLabel->setOpacity(0);
    // What the labels read now: the setters re-render only when a figure changes.
    shownMoney = 0;
    shownMax = 0;
    shownBestFigure = 0;
    metersDirty = false;
    moneyDirty = false;

    auto* pauseButton = engine::MenuItemImage::create("pause_button.png", "pause_button_pressed.png",
                                                      engine::menuHandler(this, &Hud::pauseGame));
    if (!pauseButton) return false;
    pauseButton->setScale(0.4f);
    pauseButton->setPosition(0, 0);
    pauseMenu = engine::Menu::create(pauseButton);
    if (!pauseMenu) return false;
    pauseMenu->setPosition(440, h - 40);
    addChild(pauseMenu);

    // Just right of the gauge at its longest stretch (120 litres), larger than the figures so
    // it reads at a glance on a phone.
    const float gaugeEnd = 70 + fuelBar->getContentSize().width * 1.2f;
    fastForwardMark = placeLabel(this, ">>", 0.6f, left, engine::Vec2(gaugeEnd + 8, h - 50));
    if (!fastForwardMark) return false;
    fastForwardMark->setVisible(false);
    return true;
}

void Hud::set(RaceLayer* layer) {
    // The layer is kept as a plain pointer without a retain. A panel from an earlier call is
    // released before its replacement is made.
    stage = layer;
    if (stageMenu) stageMenu->release();
    stageMenu = new StageMenu(stage);
    // The pause key presses the pause button of the race that runs.
    Controls::shared().setPauseHandler([this] { pressPauseButton(); }, this);
}

void Hud::pressPauseButton() {
    // The key is global while the HUD belongs to one scene, so a press during another scene, or
    // while the button is detached, is ignored.
    if (getScene() != engine::Director::getInstance()->getRunningScene()) return;
    if (!pauseMenu || !pauseMenu->getParent()) return;
    // With the pause panel open the same key presses its first button, RESUME, as a toggle.
    engine::Sprite* panel = stageMenu ? stageMenu->getPanel() : nullptr;
    engine::Menu* panelMenu = stageMenu ? stageMenu->getMenu() : nullptr;
    if (panel && panel->isVisibleInTree() && panelMenu && !panelMenu->getChildren().empty())
        stageMenu->resumeGame(nullptr);
    else
        pauseGame(nullptr);
}

// Each litre adds 0.01 to the horizontal scale: 60 litres give 0.6, and 150 are clamped to 120 and
// give 1.2. The vertical scale stays as init() set it.
void Hud::setFuel(float liters) {
    float clamped = liters;
    if (!(clamped > 0.0f)) clamped = 0.0f;  // also catches NaN
    if (clamped > kMaxGaugeLiters) clamped = kMaxGaugeLiters;
    fuelBar->setScaleX(clamped * 1.2f / kMaxGaugeLiters);
}

// With a stored best of 500, 320 metres show as "320/500" and 510 as "510/510"; rolling back to
// 300 changes nothing, as maxMeters never drops. The terrain index matters on the first call only,
// because the best is then kept in bestMeters.
void Hud::setMeters(int terrainIndex, int meters) {
    if (firstCall) {
        store = engine::SettingsStore::getInstance();
        stageKey = storekeys::bestDistance(terrainIndex);
        bestMeters = store->getIntegerForKey(stageKey.c_str(), 0);
        maxMeters = meters;
        firstCall = false;
    }
    if (maxMeters < meters) maxMeters = meters;
    shownBest = maxMeters > bestMeters ? maxMeters : bestMeters;

    if (maxMeters != shownMax || shownBest != shownBestFigure) {
        shownMax = maxMeters;
        shownBestFigure = shownBest;
        metersDirty = true;
        engine::Director::getInstance()->setNeedsRedraw();  // the labels follow in visit
    }
}

void Hud::setMoney(int money) {
    if (money == shownMoney) return;
    shownMoney = money;
    moneyDirty = true;
    engine::Director::getInstance()->setNeedsRedraw();
}

void Hud::setFastForward(bool on) {
    if (fastForwardMark) fastForwardMark->setVisible(on);
}

// Clearing each flag after its text is set makes a repeated call cost two tests. The buffer is
// large enough for two full ints of 11 characters, the slash and the terminator, 24 in all.
void Hud::applyLabels() {
    char text[32];
    if (metersDirty) {
        std::snprintf(text, sizeof text, "%d/%d", shownMax, shownBestFigure);
        setLabelText(metersLabel, text);
        metersDirty = false;
    }
    if (moneyDirty) {
        std::snprintf(text, sizeof text, "%d", shownMoney);
        setLabelText(moneyLabel, text);
        moneyDirty = false;
    }
}

void Hud::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // Has to precede the base visit, which draws the child labels; afterwards the new text would
    // miss this frame.
    applyLabels();
    engine::Layer::visit(renderer, parentTransform, parentFlags);
}

void Hud::pauseGame(engine::Ref* sender) {
    if (!stage) return;
    stage->getLayer()->pause();
    if (stageMenu) stageMenu->show();
}

void Hud::showMessage(const std::string& text) {
    setLabelText(messageLabel, text);
    // A fade still running from the previous message would otherwise go on and dim the new one
    // early. The message stays full for 0.5 seconds and is gone after 0.7.
    messageLabel->stopAllActions();
    messageLabel->setOpacity(255);
    messageLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.2f)));
}
