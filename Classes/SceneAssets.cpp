/*
 * Lists the image and font files a scene needs, given its id. Fixed names are written out here,
 * while those of the chosen vehicle and terrain come from the itemImages table, filtered by kind,
 * id and role. The selection is read anew on each call, so a list describes the choice at that
 * moment and has to be asked for again after a change.
 */
#include "SceneAssets.h"

#include <cstring>

#include "AssetList.h"
#include "Selected.h"

namespace {

// What every menu draws: buttons, the coin balance, the arrows and the pop-up box.
void addMenuImages(std::vector<std::string>& files) {
    for (const char* f : {"button.png", "button_pressed.png", "redbar.png", "dolar_coi.png", "padlock.png",
                          "watch_button.png", "watch_button_p.png", "arrow.png", "arrow_pressed.png", "r_arrow.png",
                          "r_arrow_pressed.png", "message_box.png", "fonts/arial.ttf"})
        files.push_back(f);
}

// The images of one vehicle or terrain in the given roles, from the tables.
void addItemImages(std::vector<std::string>& files, const char* kind, int id, std::initializer_list<const char*> roles) {
    for (const ItemImage& image : itemImages()) {
        if (std::strcmp(image.kind, kind) != 0 || image.id != id) continue;
        for (const char* role : roles)
            if (std::strcmp(image.role, role) == 0) files.push_back(image.file);
    }
}

}  // namespace

std::vector<std::string> sceneAssetFiles(SceneId id) {
    std::vector<std::string> files;
    Selected selected;
    // An id without a case here gives an empty list.
    switch (id) {
        case SceneId::VehicleSelection:
            addMenuImages(files);
            addItemImages(files, "vehicle", selected.getSelectedCarId(), {"photo"});
            break;
        case SceneId::TerrainSelection:
            addMenuImages(files);
            addItemImages(files, "terrain", selected.getSelectedTerrainId(), {"photo"});
            break;
        // The same list for every vehicle, as the selection is not consulted.
        case SceneId::Garage:
            addMenuImages(files);
            for (const char* f : {"like_button.png", "like_button_p.png", "piston.png", "piston_p.png", "red_square.png",
                                  "suspension.png", "suspension_p.png", "tyreB.png", "tyreB_p.png", "4wd.png", "4wd_p.png"})
                files.push_back(f);
            break;
        // Both scenes share one list; a file added here goes to the two of them.
        case SceneId::CoinShop:
        case SceneId::SecondaryMenu:
            addMenuImages(files);
            files.push_back("like_button.png");
            files.push_back("like_button_p.png");
            break;
        // The race skips addMenuImages and names the few files it shares with the menus itself,
        // such as the buttons and the font. The driver's head is the same for every vehicle.
        case SceneId::Race: {
            addItemImages(files, "vehicle", selected.getSelectedCarId(), {"body", "wheel"});
            addItemImages(files, "terrain", selected.getSelectedTerrainId(), {"ground", "surface", "flag"});
            files.push_back("head1.png");
            for (const char* f : {"coin_5.png", "coin_25.png", "coin_100.png", "coin_500.png", "fuel_can.png", "strut.png",
                                  "bridgeBlock.png", "bridgeBlock_21.png", "acceleration_pedal.png",
                                  "acceleration_pedal_down.png", "pedal_mark_go.png", "pedal_mark_back.png",
                                  "fuel_bar.png", "dolar_coi.png", "distance.png", "pause_button.png",
                                  "pause_button_pressed.png", "game_over.png", "button.png", "button_pressed.png",
                                  "fonts/arial.ttf"})
                files.push_back(f);
            break;
        }
    }
    return files;
}
