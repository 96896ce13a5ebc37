#include "engine/runtime/PartialPresent.h"

#include <SDL_syswm.h>
#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include <algorithm>
#include <cstring>

namespace engine {

#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {
// GLX's entry points, looked up through SDL, which loaded the GL library for its renderer.
using QueryExtensions = const char* (*)(Display*, int);
using CurrentDrawable = XID (*)();
using CopySubBuffer = void (*)(Display*, XID, int, int, int, int);

bool hasExtension(const char* list, const char* name) {
  const std::size_t n = std::strlen(name);
  for (const char* p = list; p && (p = std::strstr(p, name)) != nullptr; p += n) {
    const bool starts = p == list || p[-1] == ' ';
    if (starts && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

// Set by the handler while copies are made: the X server refused one (a window whose buffer
// the GL library has not yet seen at its new size).
bool refused = false;
int noteRefusal(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}

template <typename F>
F lookUp(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}
}  // namespace
#endif

PartialPresent::PartialPresent(SDL_Window* window) : window_(window) {
#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) || !SDL_GL_GetCurrentContext()) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const auto query = lookUp<QueryExtensions>("glXQueryExtensionsString");
  const auto current = lookUp<CurrentDrawable>("glXGetCurrentDrawable");
  const auto copy = lookUp<CopySubBuffer>("glXCopySubBufferMESA");
  const auto flush = lookUp<Function>("glFlush");
  if (!display || !query || !current || !copy || !flush) return;
  // The context must be GLX's, drawing into this window (not EGL's on the same window).
  if (current() != info.info.x11.window) return;
  if (!hasExtension(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) return;
  display_ = display;
  drawable_ = info.info.x11.window;
  copy_ = reinterpret_cast<Function>(copy);
  flush_ = flush;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, drawable_, &attributes) && attributes.visual && attributes.visual->red_mask == 0xff0000 &&
      attributes.visual->green_mask == 0xff00 && attributes.visual->blue_mask == 0xff &&
      (attributes.depth == 24 || attributes.depth == 32) && ImageByteOrder(display) == LSBFirst) {
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    // A context of the window's own depth, which may not be the screen's.
    gc_ = XCreateGC(display, drawable_, 0, nullptr);
    putFormat_ = gc_ != nullptr;
  }
#endif
}

PartialPresent::~PartialPresent() {
#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (gc_) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
#endif
}

void PartialPresent::put(const std::uint32_t* pixels, int w, int h, int pitch, int x, int y) const {
#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (!putFormat_ || w <= 0 || h <= 0) return;
  auto* display = static_cast<Display*>(display_);
  XImage* image = XCreateImage(display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)), static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 32, pitch * 4);
  if (!image) return;
  if (image->bits_per_pixel == 32) {
    XPutImage(display, drawable_, static_cast<GC>(gc_), image, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  }
  // The pixels are the caller's.
  image->data = nullptr;
  XDestroyImage(image);
#else
  (void)pixels, (void)w, (void)h, (void)pitch, (void)x, (void)y;
#endif
}

bool PartialPresent::show(const std::vector<SDL_Rect>& rects) const {
#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  if (!copy_) return false;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  flush_();
  auto* display = static_cast<Display*>(display_);
  const auto copy = reinterpret_cast<CopySubBuffer>(copy_);
  // An error of the X server ends the process unless handled; a refused copy is reported instead.
  XSync(display, False);
  refused = false;
  const auto previous = XSetErrorHandler(noteRefusal);
  for (const SDL_Rect& r : rects) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(w, r.x + r.w), y1 = std::min(h, r.y + r.h);
    if (x1 <= x0 || y1 <= y0) continue;
    // GL counts rows from the bottom.
    copy(display, drawable_, x0, h - y1, x1 - x0, y1 - y0);
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  return !refused;
#else
  (void)rects;
  return false;
#endif
}

}  // namespace engine
