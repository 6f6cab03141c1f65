#pragma once
// Every image and font file the game loads by name. The host checks them all at start-up, the
// image generator draws every image of the list, and the tests check that each one was drawn.
#include <string>
#include <vector>

const std::vector<std::string>& requiredAssetFiles();

// The images that belong to one vehicle or one terrain, from their tables: each vehicle's
// photo, body and wheels, each terrain's ground, surface, photo and best-distance flag. A wheel
// image several vehicles share is listed under each of them.
struct ItemImage {
    const char* kind;  // "vehicle" or "terrain"
    int id;
    const char* role;  // "photo", "body", "wheel", "ground", "surface", "flag"
    std::string file;
};
const std::vector<ItemImage>& itemImages();
// The system font names the menus ask for ("Helvetica"). Where the system has no usable font of
// that name the labels use fonts/arial.ttf instead; the start-up check makes sure one of them opens.
const std::vector<std::string>& requiredSystemFonts();
