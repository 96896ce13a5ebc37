#pragma once
// The stand-in for an embedded web view: a panel over the game that shows a page fetched from an
// http or https address as its text and links, scrolling by drag or mouse wheel, with a close
// control at its top right. The page is reduced by HtmlText (no scripts, no pictures, no forms).
//
// A tapped link goes through the link policy: by default it opens in the system browser
// (WebServices::openInBrowser, http and https only); a policy can instead have the view follow it
// (load it in place) or ignore it. A page that cannot be fetched, answers with a status outside
// 200-299, is too large or does not answer within the time-out (counted on the engine clock)
// shows a short message instead; the close control keeps working in every state.
//
// Create it with create() or open() (it must be owned by a shared_ptr: replies find it through a
// weak reference, so a reply after close() or after a newer load() is dropped).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "engine/signal/Signal.h"
#include "engine/web/WebDocument.h"

namespace engine {

struct WebResponse;

enum class LinkAction { Browser, Follow, Ignore };

class WebView : public Sprite {
 public:
  enum class State { Empty, Loading, Loaded, Failed, Closed };
  using LinkPolicy = std::function<LinkAction(const std::string& url)>;

  static constexpr double kDefaultTimeout = 15.0;
  static constexpr std::size_t kMaxPageBytes = 4u << 20;

  // Sizes below 160 by 160 are raised to it.
  WebView(float width, float height);
  ~WebView() override;
  static std::shared_ptr<WebView> create(float width, float height) {
    return std::make_shared<WebView>(width, height);
  }
  // A view placed at frame on parent (or, without one, on the running application's overlay),
  // loading url.
  static std::shared_ptr<WebView> open(const std::string& url, const Rectangle& frame,
                                       DisplayObjectContainer* parent = nullptr);

  // Fetches and shows the page; false (and the failure message) for an address that is not http
  // or https, or when the view is closed.
  bool load(const std::string& url);
  // Shows a page already in hand; its links are resolved against pageUrl.
  void showHtml(std::string_view html, const std::string& pageUrl, std::string_view contentType = {});
  // Removes the view from its parent and sends closedSignal, once.
  void close();

  State state() const { return state_; }
  const std::string& url() const { return url_; }
  const WebDocument& document() const { return document_; }
  // The loading or failure message on show; empty while a page shows.
  const std::string& message() const { return messageText_; }

  void setLinkPolicy(LinkPolicy policy) { policy_ = std::move(policy); }
  // What a tap on a link does. False when nothing was opened (not a web address, ignored, or the
  // browser refused).
  bool openLink(const std::string& url);
  void setTimeout(double seconds) { timeout_ = seconds > 0 ? seconds : kDefaultTimeout; }

  float viewWidth() const { return width_; }
  float viewHeight() const { return height_; }
  float scrollPosition() const { return scroll_; }
  void setScrollPosition(float y);
  float maxScroll() const;

  Signal<> loadedSignal;
  Signal<const std::string&> failedSignal;
  Signal<> closedSignal;

  void dispose() override;

 private:
  void buildChrome();
  void onFetched(std::uint64_t generation, const WebResponse& response);
  void showDocument(WebDocument doc);
  void fail(const std::string& reason);
  void showMessage(const std::string& text);
  void clearPage();
  void layoutPage();
  void updateVisibleBlocks();
  void updateScrollbar();
  void onTouch(TouchEvent& e);
  void tapPage(float globalX, float globalY);
  std::string blockHtml(const WebBlock& block);

  float width_, height_;
  float pageWidth_ = 0, pageHeight_ = 0, viewportHeight_ = 0;
  State state_ = State::Empty;
  std::string url_;
  WebDocument document_;
  std::string messageText_;
  std::vector<std::string> linkTargets_;  // the page's link addresses, by the index the text carries
  LinkPolicy policy_;
  double timeout_ = kDefaultTimeout;
  double deadline_ = 0;
  std::uint64_t generation_ = 0;
  float scroll_ = 0;

  std::shared_ptr<Quad> background_;
  std::shared_ptr<TextField> title_;
  std::shared_ptr<Sprite> close_;
  std::shared_ptr<Sprite> viewport_;
  std::shared_ptr<Sprite> page_;
  std::shared_ptr<TextField> message_;
  std::shared_ptr<Quad> scrollbar_;
  std::vector<std::shared_ptr<TextField>> blocks_;

  int touchId_ = -1;
  bool dragging_ = false, pressedClose_ = false, pressedPage_ = false;
  float downY_ = 0, downScroll_ = 0;

  Connection touch_;
  Connection timer_;
  Connection wheel_;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace engine
