#pragma once
// The selection photos (vehicles and terrains alike): a 1024 x 512 pixel card shown at 0.6 of its
// 512 x 256 points, with a navy plate in its bottom-right corner that the scene writes the
// number on ("51/51" at most). The image generator draws them from these figures and the
// layout test checks the labels against them, so the two cannot drift apart.
//
// All figures in pixels of the image, origin at its top-left corner, y down.
namespace photocard {

constexpr int kWidth = 1024;
constexpr int kHeight = 512;
constexpr double kMargin = 14;        // the card's edge inside the image
constexpr double kRadius = 48;        // its corners
constexpr double kFrameOutside = 6.5; // the frame's dark outline reaches this far outside the card

// The plate: its flat navy, and how far its frame (the card's own white border and outline, as
// it shows outside the card) reaches round it.
constexpr double kPlateLeft = 868, kPlateTop = 440, kPlateRight = 1012, kPlateBottom = 540;
constexpr double kPlateRadius = 20, kPlateTopLeftRadius = 34;  // rounder where the cost line passes
constexpr double kPlateRim = 5.5, kPlateOutline = 5, kPlateInnerRim = 3.5;

}  // namespace photocard
