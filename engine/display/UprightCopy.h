#pragma once
// What the software backend copies rather than draws as triangles (defined beside it, in
// SdlBackend.cpp), for what compares frames by the pixels they draw.

#include <SDL.h>

namespace engine {

class TextureData;

// The rectangles the software path copies an untinted upright quad of whole texels between:
// corners top-left, top-right, bottom-left, bottom-right, not mirrored, one colour, white. False
// when the quad is not one (it goes out as triangles).
bool uprightCopy(const TextureData* texture, const SDL_Vertex* quad, SDL_Rect& src, SDL_FRect& dst);

}  // namespace engine
