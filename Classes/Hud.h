#pragma once
// The race's heads-up layer: distance against the best distance of the terrain, the fuel
// gauge and the coin count at the top left, the pause button at the top right. It makes and
// owns the pause panel.
#include <string>
#include "engine/engine.h"

class RaceLayer;
class StageMenu;

class Hud : public engine::Layer {
public:
    static Hud* create();
    Hud();
    ~Hud() override;
    bool init() override;

    // Keeps the race layer and makes the pause panel on it (once, right after create()).
    void set(RaceLayer* layer);
    // Horizontal scale of the gauge: clamp(liters, 0, 120) * 1.2 / 120.
    void setFuel(float liters);
    // "farthest/best": the best is read from the store on the first call only.
    void setMeters(int terrainIndex, int meters);
    void setMoney(int money);
    // Shows or hides the fast-forward mark beside the fuel gauge.
    void setFastForward(bool on);
    void pauseGame(engine::Ref* sender);
    // The pause button pressed by other means than a finger (the pause key): the button, or
    // RESUME while the pause panel is open. Only while the race is the running scene.
    void pressPauseButton();
    // The setters only note changed figures; their text is set here, once at the end of each race
    // step (by the race) and again before the HUD is drawn, so several changes in one frame make
    // one text, and the texts are current whether or not the frame is drawn.
    void applyLabels();
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void showMessage(const std::string& text);

    StageMenu* getStageMenu() const { return stageMenu; }
    engine::Label* getMessageLabel() const { return messageLabel; }
    engine::Label* getMoneyLabel() const { return moneyLabel; }
    engine::Label* getMetersLabel() const { return metersLabel; }
    engine::Sprite* getFuelBar() const { return fuelBar; }
    engine::Sprite* getFuelIcon() const { return fuelIcon; }
    engine::Sprite* getCoinIcon() const { return coinIcon; }
    engine::Sprite* getDistanceIcon() const { return distanceIcon; }
    engine::Menu* getPauseMenu() const { return pauseMenu; }
    engine::Label* getFastForwardMark() const { return fastForwardMark; }
    int getMaxMeters() const { return maxMeters; }
    int getShownBest() const { return shownBest; }
    int getBestMeters() const { return bestMeters; }

protected:
    StageMenu* stageMenu = nullptr;  // owned
    // Children of this layer.
    engine::Label* messageLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
    engine::Label* metersLabel = nullptr;
    engine::Sprite* fuelIcon = nullptr;
    engine::Sprite* fuelBar = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Sprite* distanceIcon = nullptr;
    RaceLayer* stage = nullptr;               // the race layer, our parent
    engine::SettingsStore* store = nullptr;   // the shared store, taken at the first distance update
    std::string stageKey;
    int bestMeters = 0;
    int shownBest = 0;
    int maxMeters = 0;
    bool firstCall = true;

    engine::Menu* pauseMenu = nullptr;        // child of this layer
    engine::Label* fastForwardMark = nullptr; // child of this layer, hidden until a stuck car is fast-forwarded
    // The figures the labels are to show, and whether their text is behind.
    int shownMoney = 0;
    int shownMax = 0;
    int shownBestFigure = 0;
    bool metersDirty = false;
    bool moneyDirty = false;
};
