#include "SceneAssets.h"

#include "Catalogue.h"
#include "Selected.h"
#include "SelectedCarProp.h"

namespace {

// What every menu draws: buttons, the coin balance, the arrows and the pop-up box.
void addMenuImages(std::vector<std::string>& files) {
    for (const char* f : {"button.png", "button_pressed.png", "redbar.png", "dolar_coi.png", "padlock.png",
                          "watch_button.png", "watch_button_p.png", "arrow.png", "arrow_pressed.png", "r_arrow.png",
                          "r_arrow_pressed.png", "message_box.png", "fonts/arial.ttf"})
        files.push_back(f);
}

}  // namespace


std::vector<std::string> sceneAssetFiles(SceneId id) {
    std::vector<std::string> files;
    Selected selected;
    switch (id) {
        case SceneId::VehicleSelection:
            addMenuImages(files);
            files.push_back(vehicleCatalogue().photoImage(selected.getSelectedCarId()));
            break;
        case SceneId::TerrainSelection:
            addMenuImages(files);
            files.push_back(terrainCatalogue().photoImage(selected.getSelectedTerrainId()));
            break;
        case SceneId::Garage:
            addMenuImages(files);
            for (const char* f : {"like_button.png", "like_button_p.png", "piston.png", "piston_p.png", "red_square.png",
                                  "suspension.png", "suspension_p.png", "tyreB.png", "tyreB_p.png", "4wd.png", "4wd_p.png"})
                files.push_back(f);
            break;
        case SceneId::CoinShop:
        case SceneId::SecondaryMenu:
            addMenuImages(files);
            files.push_back("like_button.png");
            files.push_back("like_button_p.png");
            break;
        case SceneId::Race: {
            SelectedCarProp prop(selected.getSelectedCarId());
            const BodySpecs* body = prop.getBodySpecs();
            files.push_back(prop.getSelectedCarImg());
            files.push_back("tire_" + std::to_string(int(body->frontTyreImage)) + ".png");
            files.push_back("tire_" + std::to_string(int(body->rearTyreImage)) + ".png");
            files.push_back("head1.png");
            static const char* const kGrounds[4][2] = {{"stound.png", "kgrass.png"},
                                                       {"arctic-ground.png", "arctic-surface.png"},
                                                       {"desert-ground.png", "desert-surface.png"},
                                                       {"terrain-forest-ground.png", "terrain-forest-surface.png"}};
            const int terrain = selected.getSelectedTerrainId();
            files.push_back(kGrounds[terrain - 1][0]);
            files.push_back(kGrounds[terrain - 1][1]);
            files.push_back("best_flag_" + std::to_string(terrain) + ".png");
            for (const char* f : {"coin_5.png", "coin_25.png", "coin_100.png", "coin_500.png", "fuel_can.png",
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
