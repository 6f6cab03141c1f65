#pragma once
// A selection scene over one catalogue: the photo, name and number of the shown item, the
// balance, a padlock and cost line for a locked item, arrows to browse, NEXT (on to the next
// scene, or the unlock dialog for a locked item), a back button, COINS and a rewarded-video
// button. The shown id is stored as the selection on every arrow press.
//
// The vehicle selection (GameMenu) and the terrain selection (TerrainMenu) are this scene with
// their own Kind; they add only the names the rest of the game calls them by.
#include <string>

#include "engine/engine.h"
#include "SceneFlow.h"
#include "SelectionBuilder.h"
#include "UnlockOwner.h"
#include "services/RewardedVideo.h"

class Catalogue;
class MenuBox;
class Selected;

class SelectionMenu : public engine::Layer, public services::RewardedVideoListener, public UnlockOwner {
public:
    // What tells one selection scene from the other.
    struct Kind {
        const Catalogue* catalogue;
        int (*storedId)(Selected&);         // the stored selection (1 when nothing is stored)
        void (*storeId)(Selected&, int id);
        const char* backCaption;            // the button at (24, 50)
        SceneId forward;                    // NEXT on an unlocked item
        SceneId back;                       // the back button
        int dialogKind;                     // the unlock dialog's kind
        const char* unlockCurrency;         // the reward that unlocks the shown item
        void (MenuBox::*unlock)(int amount);  // and what it runs on the dialog
    };

    ~SelectionMenu() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void video(engine::Ref* sender);
    void next(engine::Ref* sender);
    void back(engine::Ref* sender);
    void coins(engine::Ref* sender);

    void change();
    void showIfLocked();
    void popUp();
    bool IsLocked(int id);

    engine::Label* getCoinsAmountLabel() override { return coinsAmountLabel; }

    void onReward(const services::AdInfo& info, const std::string& currencyName, int amount, bool success) override;

    // The unlock dialog's view of this scene.
    int getItemPrice(int id) override;
    bool isItemLocked(int id) override { return IsLocked(id); }
    void refreshPhoto() override { changePhoto(); }
    engine::Sprite* getPhotoSprite() override { return photoSprite; }

    // Read access for tests and the tour.
    int getItemId() const { return itemId; }
    MenuBox* getMenuBox() const { return menuBox; }
    engine::Sprite* getPadlockSprite() const { return padlockSprite; }
    engine::Label* getCostLabel() const { return costLabel; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getNumberLabel() const { return numberLabel; }

protected:
    explicit SelectionMenu(const Kind& kind) : kind(kind) {}

    // The arrows: one item on, staying on the last; one item back, staying on the first (the
    // screen changes only when the id does, or on the last item, whose photo fades again).
    void nextItem();
    void previousItem();
    // Name and number at once; the photo fades out, changes and fades in, then the lock display.
    void changePhoto();
    std::string itemName(int id);
    int itemPrice(int id);

private:
    // Clears every input listener and fades to `next`; ignored once a scene change has been
    // asked for.
    void leaveTo(SceneId next);

    Kind kind;
    Selected* selected = nullptr;
    MenuBox* menuBox = nullptr;
    engine::Sprite* photoSprite = nullptr;
    engine::Sprite* padlockSprite = nullptr;
    int itemId = 1;
    engine::Label* coinsAmountLabel = nullptr;
    engine::Label* costLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* numberLabel = nullptr;

    PhotoTouch photoTouch;
    bool leaving = false;
};
