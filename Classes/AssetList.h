#pragma once
// Every image and font file the game loads by name. The host checks them all at start-up, the
// image generator draws every image of the list, and the tests check that each one was drawn.
#include <string>
#include <vector>

const std::vector<std::string>& requiredAssetFiles();
// The system font names the menus ask for ("Helvetica"). Where the system has no usable font of
// that name the labels use fonts/arial.ttf instead; the start-up check makes sure one of them opens.
const std::vector<std::string>& requiredSystemFonts();
