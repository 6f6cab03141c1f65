#pragma once
// The engine's own start and end. Start-up is on first use: SDL's video with the first window,
// the image loader with the first image, the font library with the first text, the settings
// store with the first value. shutdownEngine ends what was started, in order: the scenes and
// the director's tables, the textures and programs, the fonts and the font renderer, the image
// loader, the settings store (flushed). The view and its GL context stay until the process ends:
// unloading the GL driver gains nothing and leaves the driver's own last allocations
// unaccounted for (sanitizer builds would report them as leaks of ours).
namespace engine {

void shutdownEngine();

}  // namespace engine
