/*
 * Builds the pause panel and, from its buttons, either resumes the run or leaves it for another
 * scene. The panel hangs in the race layer's node tree and the menu in the panel, so this object
 * only keeps pointers to them. show makes the panel visible; resumeGame hides it and resumes the
 * layer, while restartGame and exitGame share leaveRace and differ only in the scene they ask for.
 */
#include "StageMenu.h"

#include "SceneFlow.h"
#include "RaceLayer.h"

namespace {
const char* const kFont = "fonts/arial.ttf";
const int kPanelZOrder = 2000;

engine::MenuItemImage* makeButton(const engine::MenuCallback& callback, const engine::Vec2& offset) {
    auto* button = engine::MenuItemImage::create("button.png", "button_pressed.png", callback);
    if (!button) return nullptr;
    button->setScale(0.5f);
    button->setPosition(offset);
    return button;
}

void addLabel(engine::Node* panel, const char* text, float size, const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (!label) return;
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(position);
    panel->addChild(label);
}
}  // namespace

StageMenu::StageMenu(RaceLayer* raceLayer) : stage(raceLayer) {
    panel = engine::Sprite::create("game_over.png");
    if (!panel) return;
    panel->setScale(1.5f);
    panel->setPosition(240, 160);

    auto* resume = makeButton(engine::menuHandler(this, &StageMenu::resumeGame), engine::Vec2(0, 100));
    auto* restart = makeButton(engine::menuHandler(this, &StageMenu::restartGame), engine::Vec2(0, 50));
    auto* exit = makeButton(engine::menuHandler(this, &StageMenu::exitGame), engine::Vec2(0, 0));
    // All three buttons or no menu: if one cannot be made, menu stays null, which leaveRace checks
    // for.
    if (resume && restart && exit) {
        menu = engine::Menu::create(resume, restart, exit);
        menu->setPosition(75, 28.5f);
        panel->addChild(menu);
    }
    // The captions are placed in panel coordinates to match the buttons: the menu's y of 28.5 plus
    // the RESUME button's offset of 100 gives 128.5, close to the 127 used here.
    addLabel(panel, "RESUME", 20, engine::Vec2(75, 127));
    addLabel(panel, "RESTART", 20, engine::Vec2(75, 77));
    addLabel(panel, "EXIT", 20, engine::Vec2(75, 28.5f));
    addLabel(panel, "PAUSE", 22, engine::Vec2(75, 170));

    if (stage) stage->getLayer()->addChild(panel, kPanelZOrder);
    panel->setVisible(false);
}

StageMenu::~StageMenu() = default;

void StageMenu::show() {
    if (!stage || stage->isGameOver()) return;
    if (panel) panel->setVisible(true);
}

void StageMenu::resumeGame(engine::Ref* sender) {
    if (panel) panel->setVisible(false);
    if (stage) stage->getLayer()->resume();
}

void StageMenu::restartGame(engine::Ref* sender) {
    leaveRace(SceneId::Race);
}

void StageMenu::exitGame(engine::Ref* sender) {
    leaveRace(SceneId::Garage);
}

void StageMenu::leaveRace(SceneId nextScene) {
    if (!stage) return;
    stage->saveGame();
    // Stops the layer's update and timers, so the run just saved does not go on while the next
    // scene is made.
    stage->getLayer()->unscheduleUpdate();
    stage->getLayer()->unscheduleAllCallbacks();
    // The run is credited once: a second press before the scene changes does nothing.
    if (menu) menu->setEnabled(false);
    engine::Scene* next = sceneflow::make(nextScene);
    if (!next) return;
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    director->replaceScene(next);
}
