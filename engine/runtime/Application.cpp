#include "engine/runtime/Application.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/display/FontRegistry.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/TextureData.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/net/NetActivity.h"
#include "engine/time/Time.h"
#include "engine/time/TimerManager.h"

namespace engine {

namespace {
// Rasteriser threads of Mesa's software GL (llvmpipe) at most, unless the user sets them.
constexpr int kSoftwareGlThreads = 4;

Application*& currentApp() {
  static Application* app = nullptr;
  return app;
}
}  // namespace

Application* Application::current() { return currentApp(); }

namespace {
// The window fitted to the usable area of the display it opens on, decorations included.
void fitWindow(SDL_Window* window, WindowFit& fit, double scale) {
  if (scale > 0) return;
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  fit.open(usable.w - left - right, usable.h - top - bottom);
  SDL_SetWindowSize(window, fit.windowWidth(), fit.windowHeight());
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}
}  // namespace

Application::Application(const AppOptions& options) : options_(options), fit_(options.width, options.height) {
  if (options_.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    // No display: carry on headless rather than not at all.
    std::fprintf(stderr, "runtime: no video (%s); running headless\n", SDL_GetError());
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    options_.headless = true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      error_ = SDL_GetError();
      return;
    }
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (!TTF_WasInit()) TTF_Init();

  const int w = options_.width, h = options_.height;
  if (!options_.headless) {
    // The software renderer draws into the window's surface. Left to itself SDL shows that
    // surface through a GPU texture uploaded whole at every update; the platform's own surface
    // sends only the rectangles updated.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Mesa's software GL hands every flush to a thread per core; an idle window's flush holds a
    // few small rectangles, and waking a thread per core for them costs more than drawing them.
    // Four still share a whole frame. Other drivers ignore the variable; one set by the user holds.
    if (SDL_GetCPUCount() > kSoftwareGlThreads)
      setenv("LP_NUM_THREADS", std::to_string(kSoftwareGlThreads).c_str(), 0);
    SDL_Rect usable{0, 0, w, h};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, w, h};
    fit_.open(usable.w, usable.h, options_.windowScale);
    window_ = SDL_CreateWindow("Dorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit_.windowWidth(),
                               fit_.windowHeight(), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window_) fitWindow(window_, fit_, options_.windowScale);
    if (window_) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
      std::fprintf(stderr, "runtime: no window (%s); running headless\n", SDL_GetError());
      if (window_) SDL_DestroyWindow(window_);
      window_ = nullptr;
      options_.headless = true;
    }
  }
  if (options_.headless) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  if (options_.headless || options_.fixedClock)
    Time::getInstance().setClock(std::make_unique<FixedStepClock>());
  else
    Time::getInstance().setClock(std::make_unique<RealClock>());

  SDL_RendererInfo info{};
  softwareWindow_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (softwareWindow_) {
    SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : surface_;
    if (target) TextureData::setSoftwareTarget(renderer_, target->format->format);
  }
  if (window_) {
    fit_.apply(renderer_);
    if (!softwareWindow_) {
      auto partial = std::make_unique<PartialPresent>(window_);
      if (partial->available()) partial_ = std::move(partial);
    }
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
      refreshSeconds_ = 1.0 / mode.refresh_rate;
  }
  backend_ = std::make_unique<SdlBackend>(renderer_);
  if (softwareWindow_) backend_->setTargetSurface(window_ ? SDL_GetWindowSurface(window_) : surface_);
  painter_ = std::make_unique<Painter>(*backend_);
  stage_ = Stage::create(w, h, 0x000000);
  overlay_ = Stage::create(w, h, 0x000000);
  RenderTexture::setRenderer(renderer_);
  // For the benches that watch a real window from outside the process.
  if (const char* log = std::getenv("DORVANE_FRAME_LOG"); log && *log) frameLog_.reset(std::fopen(log, "a"));
  currentApp() = this;
}

Application::~Application() {
  if (currentApp() == this) currentApp() = nullptr;
  if (stage_) stage_->dispose();
  if (overlay_) overlay_->dispose();
  stage_.reset();
  overlay_.reset();
  RenderTexture::setRenderer(nullptr);
  upper_.clear();
  fade_.clear();
  // Its X resources go before the window and the display connection do.
  partial_.reset();
  TextureStats::getInstance().releaseAllGpu();
  TextureData::setSoftwareTarget(nullptr, 0);
  if (kept_) SDL_DestroyTexture(kept_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  FontRegistry::getInstance().closeAll();
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

int Application::run() {
  if (!ok()) {
    std::fprintf(stderr, "runtime: cannot start: %s\n", error_.c_str());
    return 1;
  }
  while (!quitting_ && (options_.frames < 0 || frames_ < options_.frames)) {
    frameStartTicks_ = SDL_GetPerformanceCounter();
    step();
    // Headless frames take microseconds now that they are not drawn; while an exchange is in
    // flight they keep to real time, so that N frames still give the server time to answer.
    if (window_ || NetActivity::getInstance().inFlight() > 0) waitForNextFrame();
  }
  if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) return 1;
  return 0;
}

void Application::step() {
  if (!ok()) return;
  processEvents();
  Time& time = Time::getInstance();
  time.beginFrame();
  time.pollSignal.dispatch(time.now());
  TimerManager::getInstance().advance(time.now());
  Event enterFrame(Event::ENTER_FRAME);
  stage_->broadcastEvent(enterFrame);
  overlay_->broadcastEvent(enterFrame);
  frameSignal.dispatch(time.delta());
  Juggler::getInstance().advanceTime(time.delta());
  TweenEngine::getInstance().advanceTime(time.delta());
  animateSignal.dispatch(time.delta());
  render();
  frames_++;
  if (frameLog_) logFrames();
}

void Application::logFrames() {
  // Once a second: milliseconds since start, frames run, frames drawn, stage pixels presented.
  const std::uint64_t now = SDL_GetTicks64();
  if (now < nextLogTicks_) return;
  nextLogTicks_ = now + 1000;
  std::fprintf(frameLog_.get(), "%llu %ld %ld %lld\n", static_cast<unsigned long long>(now), frames_, drawnFrames_,
               presentedPixels_);
  std::fflush(frameLog_.get());
}

void Application::walk() {
  painter_->beginFrame();
  stage_->render(*painter_, stage_->transformationMatrix(), stage_->alpha());
  overlay_->render(*painter_, overlay_->transformationMatrix(), overlay_->alpha());
  painter_->finishFrame();
  stats_ = painter_->stats();
}

void Application::rasterise() {
  backend_->setRasterise(true);
  if (softwareWindow_ && window_) backend_->setTargetSurface(SDL_GetWindowSurface(window_));
  painter_->setBackend(*backend_);
  backend_->beginFrame(stage_->stageWidth(), stage_->stageHeight(), stage_->color());
  walk();
  backend_->endFrame();
  drawnFrames_++;
  pictureStale_ = false;
  lastShown_ = nullptr;
}

void Application::render() {
  using Raster = AppOptions::Raster;
  if (options_.raster == Raster::Off) {
    pictureStale_ = true;
    return;
  }
  if (options_.raster == Raster::Every) {
    rasterise();
    presentedPixels_ += static_cast<long long>(stage_->stageWidth()) * stage_->stageHeight();
    if (window_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
    windowBufferKept_ = false;
    return;
  }
  if (!window_ && options_.raster != Raster::Window) {
    // Headless: the walk keeps the frame's figures and the textures' GPU copies; the picture is
    // drawn when it is taken.
    backend_->setRasterise(false);
    painter_->setBackend(*backend_);
    walk();
    backend_->setRasterise(true);
    pictureStale_ = true;
    lastShown_ = nullptr;
    return;
  }
  // A window: the frame's draws are recorded; a frame that draws exactly what is on screen
  // already is neither drawn nor presented again.
  FrameRecorder* record = lastShown_ == &recordA_ ? &recordB_ : &recordA_;
  painter_->setBackend(*record);
  record->compareAsDrawn(softwareWindow_ && copiesAsDrawn());
  record->beginFrame(stage_->stageWidth(), stage_->stageHeight(), stage_->color());
  walk();
  record->endFrame();
  if (!redrawNeeded_ && lastShown_ && record->sameAs(*lastShown_)) return;
  present(*record);
  drawnFrames_++;
  redrawNeeded_ = false;
  pictureStale_ = false;
  lastShown_ = record;
}

bool Application::copiesAsDrawn() const {
  // Where the renderer cuts a copy's corner to whole pixels as the recorder does: a scale of 1
  // and the stage at the target's top left.
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect viewport{0, 0, 0, 0};
  SDL_RenderGetViewport(renderer_, &viewport);
  return sx == 1.0f && sy == 1.0f && viewport.x == 0 && viewport.y == 0;
}

SDL_Texture* Application::keptPicture() {
  const SDL_Point size = WindowFit::pictureSize(renderer_);
  if (kept_ && (size.x != keptSize_.x || size.y != keptSize_.y)) {
    SDL_DestroyTexture(kept_);
    kept_ = nullptr;
  }
  if (!kept_ && size.x > 0 && size.y > 0) {
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (kept_) SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    keptSize_ = size;
    redrawNeeded_ = true;
  }
  return kept_;
}

void Application::present(const FrameRecorder& record) {
  const long long whole = static_cast<long long>(record.width()) * record.height();
  backend_->setRasterise(true);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (softwareWindow_) {
    // A window's surface is made anew when the window is resized.
    if (window_) backend_->setTargetSurface(SDL_GetWindowSurface(window_));
    // The window surface keeps its pixels between frames. Scaled, a rectangle's edges would not
    // fall on whole pixels of the window, so a scaled window is drawn whole.
    const bool inPart = !redrawNeeded_ && lastShown_ && sx == 1.0f && sy == 1.0f &&
                        record.damageAgainst(*lastShown_, true, damage_);
    if (!inPart) {
      damage_.clear();
      if (presentBeneathUpper(record)) return;
      record.replay(*backend_);
      if (window_) SDL_RenderPresent(renderer_);
      else SDL_RenderFlush(renderer_);
      presentedPixels_ += whole;
      return;
    }
    upperStreak_ = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    record.replayInside(*backend_, damage_);
    SDL_RenderFlush(renderer_);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    std::vector<SDL_Rect> shown = damage_;
    for (auto& r : shown) {
      r.x += viewport.x, r.y += viewport.y;
      presentedPixels_ += static_cast<long long>(r.w) * r.h;
    }
    if (window_) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    return;
  }
  if (partial_) {
    presentInPlace(record);
    return;
  }
  // A GPU window's buffer is not kept after a present: the frame is drawn into a kept picture of
  // the stage at the window's scale, where it differs, and that picture is shown.
  SDL_Texture* kept = keptPicture();
  if (!kept) {
    damage_.clear();
    record.replay(*backend_);
    SDL_RenderPresent(renderer_);
    windowBufferKept_ = false;
    presentedPixels_ += whole;
    return;
  }
  const bool inPart =
      !redrawNeeded_ && lastShown_ && wholePixels(sx, sy) && record.damageAgainst(*lastShown_, false, damage_);
  SDL_SetRenderTarget(renderer_, kept);
  SDL_RenderSetScale(renderer_, sx, sy);
  if (inPart) {
    record.replayInside(*backend_, damage_);
    for (const auto& r : damage_) presentedPixels_ += static_cast<long long>(r.w) * r.h;
  } else {
    damage_.clear();
    record.replayInside(*backend_, {SDL_Rect{0, 0, record.width(), record.height()}});
    presentedPixels_ += whole;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The bars beside the stage, when the window has any; the picture covers the rest.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (outW != keptSize_.x || outH != keptSize_.y) {
    const std::uint32_t c = record.clearColor();
    SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff, 0xff);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect stage{0, 0, record.width(), record.height()};
  SDL_RenderCopy(renderer_, kept, nullptr, &stage);
  SDL_RenderPresent(renderer_);
  windowBufferKept_ = false;
}

namespace {
// The kept picture's blends are drawn again in at most this many rectangles.
constexpr std::size_t kUpperRects = 64;

long long areaOf(const std::vector<SDL_Rect>& rects) {
  long long n = 0;
  for (const auto& r : rects) n += static_cast<long long>(r.w) * r.h;
  return n;
}
}  // namespace

int Application::upperFrom(const FrameRecorder& record, bool gpu, std::vector<SDL_Rect>& again) {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  const bool scaleFits = gpu ? wholePixels(sx, sy) : sx == 1.0f && sy == 1.0f;
  const int tail = redrawNeeded_ || !lastShown_ || !scaleFits ? 0 : record.sharedTail(*lastShown_);
  const int first = record.quads() - tail;
  if (tail == 0 || first == 0 || !record.blendsNormallyFrom(first, !gpu)) {
    upperStreak_ = 0;
    return record.quads();
  }
  if (upper_.holds(record, first)) return blendsAgain(record, first, again);
  // Made only once the same quads stayed on top over two frames drawn whole in a row: a picture
  // made for each frame would cost more than the frames it spares.
  upperStreak_ = upperTail_ == tail ? upperStreak_ + 1 : 1;
  upperTail_ = tail;
  if (upperStreak_ < 2) return record.quads();
  bool made = false;
  if (gpu) {
    const SDL_Point size = WindowFit::pictureSize(renderer_);
    made = upper_.buildGpu(*backend_, record, first, size.x, size.y);
  } else if (SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : surface_) {
    made = upper_.build(*backend_, record, first, target->format->format);
  }
  return made ? blendsAgain(record, first, again) : record.quads();
}

int Application::blendsAgain(const FrameRecorder& record, int first, std::vector<SDL_Rect>& again) const {
  // Where the picture blends with what lies beneath, the frame is drawn again whole: there the
  // blend is worked out as drawing the whole frame works it out.
  again = upper_.blended();
  if (!record.takeInScaledCopies(again, kUpperRects) ||
      areaOf(again) * 4 > static_cast<long long>(record.width()) * record.height() * 3)
    return record.quads();
  return first;
}

bool Application::presentBeneathUpper(const FrameRecorder& record) {
  SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : surface_;
  std::vector<SDL_Rect>& again = upperAgain_;
  const int first = target ? upperFrom(record, false, again) : record.quads();
  if (first == record.quads()) return false;
  backend_->beginFrame(record.width(), record.height(), record.clearColor());
  record.replayQuads(*backend_, 0, first);
  backend_->endFrame();
  SDL_RenderFlush(renderer_);
  SDL_Rect viewport{0, 0, 0, 0};
  SDL_RenderGetViewport(renderer_, &viewport);
  upper_.layOver(target, viewport.x, viewport.y);
  record.replayInside(*backend_, again);
  SDL_RenderFlush(renderer_);
  if (window_) SDL_RenderPresent(renderer_);
  presentedPixels_ += static_cast<long long>(record.width()) * record.height();
  upperFrames_++;
  return true;
}

bool Application::drawBeneathUpperGpu(const FrameRecorder& record) {
  std::vector<SDL_Rect>& again = upperAgain_;
  const int first = upperFrom(record, true, again);
  if (first == record.quads()) return false;
  backend_->beginFrame(record.width(), record.height(), record.clearColor());
  record.replayQuads(*backend_, 0, first);
  upper_.layOverGpu(renderer_);
  record.replayInside(*backend_, again);
  backend_->endFrame();
  upperFrames_++;
  return true;
}

bool Application::drawFadeGpu(const FrameRecorder& record, bool& sent) {
  sent = false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  const int q = !redrawNeeded_ && lastShown_ && wholePixels(sx, sy) ? record.fadingQuad(*lastShown_) : -1;
  if (q < 0) {
    fadeStreak_ = 0;
    fade_.clear();
    return false;
  }
  if (!fade_.holds(record, q)) {
    // Made only once the same quad faded over two frames drawn whole in a row: pictures made for
    // one frame would cost more than drawing it.
    fadeStreak_ = fadeQuad_ == q ? fadeStreak_ + 1 : 1;
    fadeQuad_ = q;
    if (fadeStreak_ < 2) return false;
    const SDL_Point size = WindowFit::pictureSize(renderer_);
    if (!fade_.build(*backend_, record, q, size.x, size.y)) {
      fade_.clear();
      return false;
    }
  }
  // Where the quads above blend, the frame is drawn again whole, as for the kept upper picture.
  std::vector<SDL_Rect>& again = upperAgain_;
  again = fade_.blended();
  if (!record.takeInScaledCopies(again, kUpperRects) ||
      areaOf(again) * 4 > static_cast<long long>(record.width()) * record.height() * 3)
    return false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Uint8 alpha = record.quadAlpha(q);
  if (partial_ && partial_->puts()) {
    // Sent as it is: a GL copy of the picture into the buffer would cost a pass over the stage.
    const std::uint32_t* mixed = fade_.mixed(alpha);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    partial_->put(mixed, fade_.width(), fade_.height(), fade_.width(), static_cast<int>(viewport.x * sx),
                  static_cast<int>(viewport.y * sy));
    sent = true;
  } else {
    // The mix covers the stage; only bars beside it need the clear.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const SDL_Point size = WindowFit::pictureSize(renderer_);
    if (outW != size.x || outH != size.y) {
      const std::uint32_t c = record.clearColor();
      SDL_SetRenderDrawColor(renderer_, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff, 0xff);
      SDL_RenderClear(renderer_);
    }
    if (!fade_.draw(renderer_, alpha)) return false;
  }
  record.replayInside(*backend_, again);
  backend_->endFrame();
  fadeFrames_++;
  return true;
}

void Application::presentInPlace(const FrameRecorder& record) {
  // The window's buffer is not swapped, so it keeps the frame on screen: a frame that differs in
  // a few places is drawn there, in the buffer, and only those rectangles are sent on. The GL
  // library takes a new window size only at a swap: a window exposed, resized or reset is drawn
  // whole and swapped, and the next frame drawn is sent whole.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const bool swap = redrawNeeded_ || outW != swappedSize_.x || outH != swappedSize_.y;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  const bool inPart = !swap && windowBufferKept_ && lastShown_ && wholePixels(sx, sy) &&
                      record.damageAgainst(*lastShown_, false, damage_);
  shown_.clear();
  if (inPart) {
    upperStreak_ = 0;
    fadeStreak_ = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    record.replayInside(*backend_, damage_);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    for (const auto& r : damage_) {
      presentedPixels_ += static_cast<long long>(r.w) * r.h;
      shown_.push_back(windowRect(r, viewport, sx, sy));
    }
  } else {
    damage_.clear();
    bool sent = false;
    if (swap || (!drawFadeGpu(record, sent) && !drawBeneathUpperGpu(record))) record.replay(*backend_);
    presentedPixels_ += static_cast<long long>(record.width()) * record.height();
    if (swap) {
      SDL_RenderPresent(renderer_);
      swappedSize_ = SDL_Point{outW, outH};
      windowBufferKept_ = false;
      return;
    }
    if (sent) {
      // The mix is on screen already; the buffer holds only the rectangles drawn again, and no
      // longer the frame on screen.
      SDL_Rect viewport{0, 0, 0, 0};
      SDL_RenderGetViewport(renderer_, &viewport);
      for (const auto& r : upperAgain_) shown_.push_back(windowRect(r, viewport, sx, sy));
      SDL_RenderFlush(renderer_);
      if (!partial_->show(shown_)) swappedSize_ = SDL_Point{0, 0};
      windowBufferKept_ = false;
      return;
    }
    shown_.push_back(SDL_Rect{0, 0, outW, outH});
  }
  SDL_RenderFlush(renderer_);
  windowBufferKept_ = partial_->show(shown_);
  // Refused: the next frame is drawn whole and swapped.
  if (!windowBufferKept_) swappedSize_ = SDL_Point{0, 0};
}

SDL_Rect Application::windowRect(const SDL_Rect& r, const SDL_Rect& viewport, float sx, float sy) {
  return SDL_Rect{static_cast<int>((viewport.x + r.x) * sx), static_cast<int>((viewport.y + r.y) * sy),
                  static_cast<int>(r.w * sx), static_cast<int>(r.h * sy)};
}

bool Application::wholePixels(float sx, float sy) {
  // At a scale of whole pixels a rectangle's edges, and the edges of the clips it cuts, fall on
  // pixels of the window. At another, where SDL puts a clip's edges depends on where the clip
  // starts, so a clip cut by a rectangle could end a pixel off the same clip drawn whole.
  return sx >= 1 && sy >= 1 && std::floor(sx) == sx && std::floor(sy) == sy;
}

void Application::waitForNextFrame() {
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStartTicks_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  const int ms = static_cast<int>((refreshSeconds_ - elapsed) * 1000.0);
  // Input wakes the loop at once; otherwise the next frame starts at the display's refresh.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

bool Application::screenshot(const std::string& path) {
  if (!renderer_) return false;
  if (!window_ && pictureStale_) {
    rasterise();
    SDL_RenderFlush(renderer_);
  }
  // In a window the picture has the window's scale; headless it is the stage's size.
  const SDL_Point size = window_ ? WindowFit::pictureSize(renderer_) : SDL_Point{stage_->stageWidth(), stage_->stageHeight()};
  const int w = size.x, h = size.y;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  // The frame is opaque whatever the pictures' alpha left in the target.
  if (ok) {
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
      for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) std::fprintf(stderr, "runtime: cannot write screenshot %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

void Application::injectTouch(int id, TouchPhase phase, float x, float y) {
  const double now = Time::getInstance().now();
  Stage* owner = nullptr;
  if (phase == TouchPhase::Began) {
    DisplayObject* hit = overlay_->hitTest({x, y});
    owner = (hit && hit != overlay_.get()) ? overlay_.get() : stage_.get();
    touchOwner_[id] = owner;
  } else if (auto it = touchOwner_.find(id); it != touchOwner_.end()) {
    owner = it->second;
    if (phase == TouchPhase::Ended) touchOwner_.erase(it);
  } else {
    DisplayObject* hit = overlay_->hitTest({x, y});
    owner = (hit && hit != overlay_.get()) ? overlay_.get() : stage_.get();
  }
  owner->handleTouch(id, phase, x, y, now);
}

void Application::injectText(const std::string& text) { textSignal.dispatch(text); }

void Application::injectKey(SDL_Keycode key) { keyDownSignal.dispatch(key); }

void Application::processEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    eventSignal.dispatch(e);
    switch (e.type) {
      case SDL_QUIT:
        quitting_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          fit_.resize(e.window.data1, e.window.data2);
          if (window_) fit_.apply(renderer_);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          redrawNeeded_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The kept picture lost its pixels.
        redrawNeeded_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          mouseDown_ = true;
          const SDL_FPoint p = fit_.toStage(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          injectTouch(0, TouchPhase::Began, p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          const SDL_FPoint p = fit_.toStage(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          injectTouch(0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
          mouseDown_ = false;
          const SDL_FPoint p = fit_.toStage(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          injectTouch(0, TouchPhase::Ended, p.x, p.y);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Fingers after the mouse: touch ids from 1.
        int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
        TouchPhase p = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
        // Finger positions are fractions of the window.
        const SDL_FPoint at = fit_.toStage(e.tfinger.x * static_cast<float>(fit_.windowWidth()),
                                           e.tfinger.y * static_cast<float>(fit_.windowHeight()));
        injectTouch(id, p, at.x, at.y);
        break;
      }
      case SDL_TEXTINPUT:
        textSignal.dispatch(std::string(e.text.text));
        break;
      case SDL_KEYDOWN:
        keyDownSignal.dispatch(e.key.keysym.sym);
        break;
      default:
        break;
    }
  }
}

}  // namespace engine

