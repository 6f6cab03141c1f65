/*
 * Builds the lists of images and fonts the game needs, partly from the vehicle and terrain tables
 * and partly from names written out here. Each list is made on the first call and then kept, so
 * callers get a reference that stays valid and unchanged. A new table row brings its own pictures
 * along, while a picture named directly in other code has to be added by hand.
 */
#include "AssetList.h"

#include "TerrainRows.h"
#include "VehicleTable.h"

namespace {

std::vector<std::string> makeList() {
    std::vector<std::string> files;
    // Vehicles: selection photos, bodies, the wheels they use and the driver.
    for (int id = 1; id <= vehicles::kCount; ++id) files.push_back(vehicles::photoImage(id));
    for (int id = 1; id <= vehicles::kCount; ++id) files.push_back(vehicles::bodyImage(id));
    for (int tyre : VehicleTable::tyreImages()) files.push_back(vehicles::tyreImage(tyre));
    // One driver picture serves all vehicles; the car loads it by this same literal name.
    files.push_back("head1.png");
    // Terrain: ground and surface textures per terrain, selection photos, pickups, planks.
    for (const terrains::Row& row : terrains::kRows) {
        files.push_back(row.ground);
        files.push_back(row.surface);
    }
    for (int id = 1; id <= terrains::kCount; ++id) files.push_back(terrains::photoImage(id));
    // These names are repeated as literals where they are used, such as strut.png in the car, so a
    // rename has to be made in both places.
    for (const char* f : {"coin_5.png", "coin_25.png", "coin_100.png", "coin_500.png", "fuel_can.png", "strut.png",
                          "bridgeBlock.png", "bridgeBlock_21.png"})
        files.push_back(f);
    // Ids count from 1 here, while the flag counts styles from 0 and asks for style + 1: style 0
    // uses the picture of id 1.
    for (int id = 1; id <= terrains::kCount; ++id) files.push_back(terrains::flagImage(id));  // the best distance
    // Race interface: pedals, HUD, panels.
    for (const char* f : {"acceleration_pedal.png", "acceleration_pedal_down.png", "pedal_mark_go.png",
                          "pedal_mark_back.png", "fuel_bar.png", "dolar_coi.png", "distance.png", "pause_button.png",
                          "pause_button_pressed.png", "game_over.png"})
        files.push_back(f);
    // Menus.
    for (const char* f : {"button.png", "button_pressed.png", "arrow.png", "arrow_pressed.png", "r_arrow.png",
                          "r_arrow_pressed.png", "padlock.png", "redbar.png", "red_square.png", "message_box.png",
                          "piston.png", "piston_p.png", "suspension.png", "suspension_p.png", "tyreB.png",
                          "tyreB_p.png", "4wd.png", "4wd_p.png", "watch_button.png", "watch_button_p.png",
                          "like_button.png", "like_button_p.png"})
        files.push_back(f);
    files.push_back("fonts/arial.ttf");
    return files;
}

}  // namespace

const std::vector<ItemImage>& itemImages() {
    static const std::vector<ItemImage> images = [] {
        std::vector<ItemImage> all;
        for (int id = 1; id <= vehicles::kCount; ++id) {
            // Ids start at 1 and rows at 0, so id 1 reads kRows[0]; the table must stay in id
            // order.
            const vehicles::Row& row = vehicles::kRows[id - 1];
            all.push_back({"vehicle", id, "photo", vehicles::photoImage(id)});
            all.push_back({"vehicle", id, "body", vehicles::bodyImage(id)});
            all.push_back({"vehicle", id, "wheel", vehicles::tyreImage(row.front.tyreImage)});
            // A vehicle with the same tyre picture front and rear gets one wheel entry, three
            // entries in all; with two different pictures it gets four.
            if (row.rear.tyreImage != row.front.tyreImage)
                all.push_back({"vehicle", id, "wheel", vehicles::tyreImage(row.rear.tyreImage)});
        }
        for (int id = 1; id <= terrains::kCount; ++id) {
            const terrains::Row& row = terrains::kRows[id - 1];
            all.push_back({"terrain", id, "ground", row.ground});
            all.push_back({"terrain", id, "surface", row.surface});
            all.push_back({"terrain", id, "photo", terrains::photoImage(id)});
            all.push_back({"terrain", id, "flag", terrains::flagImage(id)});
        }
        return all;
    }();
    return images;
}

const std::vector<std::string>& requiredAssetFiles() {
    static const std::vector<std::string> files = makeList();
    return files;
}

const std::vector<std::string>& requiredSystemFonts() {
    // These are font names rather than files, so they stay out of the asset file list.
    static const std::vector<std::string> fonts = {"Helvetica"};
    return fonts;
}
