#pragma once
// Every image and font file the game loads by name. The host checks them all at start-up, the
// image generator draws every image of the list, and the tests check that each one was drawn.
#include <string>
#include <vector>

const std::vector<std::string>& requiredAssetFiles();
