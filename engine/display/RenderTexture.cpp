/*
 * Draws display objects into a texture by pointing the shared SDL renderer at it for the length of
 * one call. Each draw runs a short-lived backend and painter of its own, then puts the previous
 * render target back. With no renderer set, or no SDL texture to be had, draw and clear return
 * without effect.
 */
#include "engine/display/RenderTexture.h"

#include <SDL.h>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderBackend.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace {
SDL_Renderer*& current() {
  static SDL_Renderer* r = nullptr;
  return r;
}
}  // namespace

void RenderTexture::setRenderer(SDL_Renderer* r) { current() = r; }
SDL_Renderer* RenderTexture::renderer() { return current(); }

// Sizes below 1 are raised to 1, so 0 by 20 makes a 1 by 20 target.
RenderTexture::RenderTexture(int width, int height)
    : texture_(Texture::fromData(TextureData::renderTarget(width < 1 ? 1 : width, height < 1 ? 1 : height))) {}

void RenderTexture::draw(DisplayObject& object) { draw(object, object.transformationMatrix(), object.alpha()); }

void RenderTexture::draw(DisplayObject& object, const Matrix& m, float alpha) {
  SDL_Renderer* r = current();
  if (!r) return;
  SDL_Texture* target = texture_->root()->sdlTexture(r);
  if (!target) return;
  TextureStats::getInstance().pixelChanges++;
  SDL_Texture* old = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, target);
  SdlBackend backend(r);
  Painter painter(backend);
  painter.beginFrame();
  object.render(painter, m, alpha);
  // Batched quads must go out while the texture is still the target; after the switch back they
  // would land elsewhere.
  painter.finishFrame();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderTarget(r, old);
}

void RenderTexture::clear(std::uint32_t color, float alpha) {
  SDL_Renderer* r = current();
  if (!r) return;
  SDL_Texture* target = texture_->root()->sdlTexture(r);
  if (!target) return;
  TextureStats::getInstance().pixelChanges++;
  SDL_Texture* old = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, target);
  // Alpha is truncated to a byte: 0.5 gives 127.
  SDL_SetRenderDrawColor(r, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff,
                         static_cast<Uint8>(alpha * 255));
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, old);
}

}  // namespace engine
