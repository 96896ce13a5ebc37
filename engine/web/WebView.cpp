/*
 * Shows a reduced web page as one text field per block, inside a fixed frame of title bar, close
 * control and clipped viewport. load() starts a fetch and a deadline; onFetched() checks the reply
 * and passes it to showDocument(), or to fail() on an error. generation_ ties a reply to its load:
 * load(), showHtml(), a time-out, close() and dispose() each raise it, and replies with an older
 * number are dropped. Scrolling moves page_ within the viewport, and a tap finds its link's
 * address in linkTargets_ by index.
 */
#include "engine/web/WebView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/runtime/Application.h"
#include "engine/time/Time.h"
#include "engine/web/HtmlText.h"
#include "engine/web/WebServices.h"
#include "engine/web/WebUrl.h"

namespace engine {

namespace {

// Leaves room for the frame: at 160 by 160 the page area is still 128 wide and 88 high.
constexpr float kMinSide = 160;
constexpr float kBar = 56;       // the title bar with the close control
constexpr float kPad = 16;
constexpr float kBlockGap = 10;
constexpr float kSlop = 12;      // movement that turns a tap into a drag
constexpr float kWheelStep = 48;
constexpr int kTextSize = 20;
constexpr int kHeadingSize = 24;
constexpr std::uint32_t kPaper = 0xf7f3ea;
constexpr std::uint32_t kInk = 0x33302b;
constexpr std::uint32_t kMuted = 0x6b655c;
// A string, unlike the colors above, because it is written into the font tag of a link's markup.
constexpr const char* kLinkColor = "#1f5fae";

const char* const kLoading = "正在加载…";
const char* const kFailed = "页面加载失败";
const char* const kEmptyPage = "页面没有可显示的内容";

// For text placed between tags only: quotes are left as they are, so the result does not belong
// inside an attribute.
std::string escapeHtml(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

}  // namespace

WebView::WebView(float width, float height)
    : width_(std::max(width, kMinSide)), height_(std::max(height, kMinSide)) {
  buildChrome();
  touch_ = addEventListener(Event::TOUCH, [this](Event& e) {
    if (auto* te = dynamic_cast<TouchEvent*>(&e)) onTouch(*te);
  });
  if (Application* app = Application::current()) {
    wheel_ = app->eventSignal.add([this](const SDL_Event& e) {
      if (e.type != SDL_MOUSEWHEEL || !isOnStage() || !visible()) return;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      if (!getBounds(nullptr).contains(static_cast<float>(mx), static_cast<float>(my))) return;
      // A positive wheel.y means the wheel turned away from the user, which moves back towards the
      // top: one step from 100 gives 52. The ends of the page are handled by the clamp in
      // setScrollPosition().
      setScrollPosition(scroll_ - static_cast<float>(e.wheel.y) * kWheelStep);
    });
  }
}

WebView::~WebView() = default;

std::shared_ptr<WebView> WebView::open(const std::string& url, const Rectangle& frame, DisplayObjectContainer* parent) {
  auto view = create(frame.width, frame.height);
  view->setPosition(frame.x, frame.y);
  // With neither a parent nor a running application the view stays unattached, and the returned
  // pointer is its only owner here.
  if (!parent) {
    if (Application* app = Application::current()) parent = app->overlay().get();
  }
  if (parent) parent->addChild(view);
  // A bad address, or a fetch answered at once, fails in this call, before the caller can connect
  // to failedSignal; the caller can read state() and message() instead.
  view->load(url);
  return view;
}

// Builds the parts that stay for the view's whole life; later pages only change their content.
// Children added later lie above earlier ones, so the background comes first and the message,
// which covers the viewport's area, comes last.
void WebView::buildChrome() {
  background_ = Quad::create(width_, height_, kPaper);
  background_->setName("web_bg");
  addChild(background_);

  title_ = TextField::create(width_ - kBar - 2 * kPad, kBar, "", "", kTextSize, kInk);
  title_->setName("web_title");
  title_->setHAlign(HAlign::Left);
  title_->setBold(true);
  title_->setWordWrap(false);
  title_->setPosition(kPad, 0);
  title_->setTouchable(false);
  addChild(title_);

  close_ = Sprite::create();
  close_->setName("web_close");
  auto button = Quad::create(40, 40, 0x8c2f25);
  button->setPosition(8, 8);
  close_->addChild(button);
  auto cross = TextField::create(56, 56, "×", "", 32, 0xffffff);
  cross->setName("web_close_label");
  close_->addChild(cross);
  close_->setPosition(width_ - kBar, 0);
  addChild(close_);

  // For a view of 400 by 300 the page area is 368 wide and 228 high: 300 less the bar of 56 and 16
  // at the bottom.
  pageWidth_ = width_ - 2 * kPad;
  viewportHeight_ = height_ - kBar - kPad;
  viewport_ = Sprite::create();
  viewport_->setName("web_viewport");
  viewport_->setPosition(kPad, kBar);
  // The clip belongs to the viewport, which stays put, while page_ moves inside it; a clip on
  // page_ would scroll along with the text.
  viewport_->setClipRect(Rectangle{0, 0, pageWidth_, viewportHeight_});
  page_ = Sprite::create();
  page_->setName("web_page");
  viewport_->addChild(page_);
  addChild(viewport_);

  scrollbar_ = Quad::create(4, 0, 0xb9b1a3);
  scrollbar_->setName("web_scrollbar");
  scrollbar_->setVisible(false);
  scrollbar_->setTouchable(false);
  addChild(scrollbar_);

  message_ = TextField::create(pageWidth_, viewportHeight_, "", "", kTextSize, kMuted);
  message_->setName("web_message");
  message_->setPosition(kPad, kBar);
  message_->setTouchable(false);
  message_->setVisible(false);
  addChild(message_);
}

bool WebView::load(const std::string& url) {
  if (state_ == State::Closed) return false;
  ++generation_;
  clearPage();
  const auto parsed = WebUrl::parse(url);
  if (!parsed) {
    url_.clear();
    fail("地址无效");
    return false;
  }
  url_ = parsed->str();
  state_ = State::Loading;
  showMessage(kLoading);
  // The time-out is read here, so setTimeout() affects the next load and not one already running.
  deadline_ = Time::getInstance().now() + timeout_;
  timer_ = Time::getInstance().pollSignal.add([this](double now) {
    if (state_ == State::Loading && now >= deadline_) {
      ++generation_;  // a reply that comes later is dropped
      fail("连接超时");
    }
  });
  // Everything a reply relies on, the state, the timer and this number, is set before the fetch,
  // since the answer may come inside the call. A timer connected afterwards would miss the
  // disconnect in onFetched().
  const std::uint64_t generation = generation_;
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  WebServices::getInstance().fetch(url_, [weak, generation](const WebResponse& r) {
    if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->onFetched(generation, r);
  });
  // True means the address was accepted; if the fetch was answered at once, the view may already
  // have failed.
  return true;
}

void WebView::onFetched(std::uint64_t generation, const WebResponse& r) {
  // The state check also drops a second answer to the same load, whose number still matches.
  if (generation != generation_ || state_ != State::Loading) return;
  timer_.disconnect();
  if (!r.ok) {
    fail(r.error.empty() ? "网络错误" : "网络错误（" + r.error + "）");
    return;
  }
  if (r.status < 200 || r.status > 299) {
    fail("服务器返回 " + std::to_string(r.status));
    return;
  }
  // Reached when the fetcher delivers more than the limit, which HttpPageFetcher allows by one
  // byte. A fetched page over the limit fails, whereas showHtml() cuts its input to the limit and
  // shows that.
  if (r.body.size() > kMaxPageBytes) {
    fail("页面过大");
    return;
  }
  showDocument(HtmlText::reduce(r.body, url_, r.contentType));
}

void WebView::showHtml(std::string_view html, const std::string& pageUrl, std::string_view contentType) {
  if (state_ == State::Closed) return;
  ++generation_;
  timer_.disconnect();
  const auto parsed = WebUrl::parse(pageUrl);
  url_ = parsed ? parsed->str() : std::string();
  showDocument(HtmlText::reduce(html.substr(0, std::min(html.size(), kMaxPageBytes)), url_, contentType));
}

void WebView::showDocument(WebDocument doc) {
  // Must come before the loop: blockHtml() appends to linkTargets_, and indexes left from the old
  // page would shift the new ones.
  clearPage();
  document_ = std::move(doc);
  title_->setText(document_.title);
  int index = 0;
  for (const auto& block : document_.blocks) {
    auto tf = TextField::create(pageWidth_, 10, blockHtml(block), "", block.heading ? kHeadingSize : kTextSize, kInk);
    tf->setName("web_block_" + std::to_string(index++));
    tf->setHtml(true);
    tf->setHAlign(HAlign::Left);
    tf->setVAlign(VAlign::Top);
    tf->setWordWrap(true);
    tf->setAutoSize(AutoSize::Vertical);
    tf->setLeading(4);
    page_->addChild(tf);
    blocks_.push_back(std::move(tf));
  }
  state_ = State::Loaded;
  showMessage(blocks_.empty() ? kEmptyPage : "");
  layoutPage();
  // Sent last, so that listeners find the state, the layout and the scroll range of the new page
  // in place, and may start another load from here.
  loadedSignal.dispatch();
}

std::string WebView::blockHtml(const WebBlock& block) {
  std::string html;
  for (const auto& span : block.spans) {
    std::string text = escapeHtml(span.text);
    if (span.bold) text = "<b>" + text + "</b>";
    if (!span.href.empty()) {
      // The text carries an index, not the address: the address never goes through the markup.
      const std::size_t id = linkTargets_.size();
      linkTargets_.push_back(span.href);
      text = std::string("<font color=\"") + kLinkColor + "\"><u><a href=\"" + std::to_string(id) + "\">" + text +
             "</a></u></font>";
    }
    html += text;
  }
  return html;
}

// Leaves url_ alone, so url() still names the address that failed; load() empties it beforehand
// when the address does not parse. The signal goes last, so a listener that calls load() again
// does not have its new state overwritten.
void WebView::fail(const std::string& reason) {
  timer_.disconnect();
  clearPage();
  state_ = State::Failed;
  std::fprintf(stderr, "web: %s: %s\n", url_.empty() ? "(no address)" : url_.c_str(), reason.c_str());
  showMessage(std::string(kFailed) + "\n" + reason);
  failedSignal.dispatch(reason);
}

void WebView::showMessage(const std::string& text) {
  messageText_ = text;
  message_->setText(text);
  message_->setVisible(!text.empty());
}

// Text fields and linkTargets_ go together, because the indexes in the fields' markup have meaning
// only for this list. Height and scroll are zeroed before updateScrollbar(), which then finds
// nothing to scroll and hides the bar.
void WebView::clearPage() {
  page_->removeChildren(0, -1, true);
  blocks_.clear();
  linkTargets_.clear();
  document_ = WebDocument{};
  title_->setText("");
  pageHeight_ = 0;
  scroll_ = 0;
  page_->setY(0);
  updateScrollbar();
}

// Blocks 40, 60 and 20 high land at 0, 50 and 120; y ends at 150, and without the gap after the
// last block the page is 140 high.
void WebView::layoutPage() {
  float y = 0;
  for (auto& b : blocks_) {
    b->setY(y);
    y += b->boxHeight() + kBlockGap;
  }
  pageHeight_ = blocks_.empty() ? 0 : y - kBlockGap;
  // Called even when the position is unchanged, since it clamps to the new height and refreshes
  // the visible blocks and the bar.
  setScrollPosition(scroll_);
}

float WebView::maxScroll() const { return std::max(0.0f, pageHeight_ - viewportHeight_); }

void WebView::setScrollPosition(float y) {
  // A NaN would pass through the clamp, as every comparison with it is false, and spoil the page's
  // position.
  if (!std::isfinite(y)) y = 0;
  scroll_ = std::clamp(y, 0.0f, maxScroll());
  page_->setY(-scroll_);
  updateVisibleBlocks();
  updateScrollbar();
}

// Blocks outside the viewport are hidden, so a long page neither draws nor makes the pictures of
// text nobody sees.
void WebView::updateVisibleBlocks() {
  // Blocks that only touch an edge are hidden: with scroll 100 and a viewport of 300, a block
  // ending at 100 or starting at 400 is off. Positions are those layoutPage() set, so this must
  // run after it.
  const float top = scroll_, bottom = scroll_ + viewportHeight_;
  for (auto& b : blocks_) {
    const float y = b->y();
    b->setVisible(y + b->boxHeight() > top && y < bottom);
  }
}

void WebView::updateScrollbar() {
  const float range = maxScroll();
  if (range <= 0 || pageHeight_ <= 0) {
    scrollbar_->setVisible(false);
    return;
  }
  // The bar's share of the viewport is the viewport's share of the page: 300 of 1000 gives 90. At
  // scroll 350 of 700 it has gone half of the 210 left and stands 105 below the title bar. The
  // floor of 24 keeps it visible on very long pages.
  const float h = std::max(24.0f, viewportHeight_ * viewportHeight_ / pageHeight_);
  scrollbar_->setQuadSize(4, h);
  scrollbar_->setPosition(width_ - kPad / 2 - 2, kBar + (viewportHeight_ - h) * (scroll_ / range));
  scrollbar_->setVisible(true);
}

void WebView::onTouch(TouchEvent& e) {
  const Touch* t = e.getTouch(this);
  if (!t) return;
  const Point p = t->getLocation(*this);
  switch (t->phase) {
    case TouchPhase::Began:
      // The newest finger down takes over; moves and releases of an earlier one no longer match
      // touchId_ and are ignored.
      touchId_ = t->id;
      downY_ = p.y;
      downScroll_ = scroll_;
      dragging_ = false;
      pressedClose_ = close_->contains(t->target);
      // A press on the title bar beside the close control sets neither flag, so it neither scrolls
      // nor follows a link.
      pressedPage_ = !pressedClose_ && p.y >= kBar;
      break;
    case TouchPhase::Moved:
      if (t->id != touchId_ || !pressedPage_) return;
      // Movement of up to 12 still counts as a tap. Once past it the touch stays a drag, even if
      // the finger returns, so its release never opens a link.
      if (!dragging_ && std::fabs(p.y - downY_) > kSlop) dragging_ = true;
      // Measured from where the finger went down rather than from the last move, so clamping at a
      // page end does not add up to an offset.
      if (dragging_) setScrollPosition(downScroll_ - (p.y - downY_));
      break;
    case TouchPhase::Ended: {
      if (t->id != touchId_) return;
      touchId_ = -1;
      if (dragging_) return;
      if (pressedClose_) {
        // Released over the control: a finger that slid off it does not close.
        if (close_->getBounds(this).contains(p.x, p.y)) close();
        return;
      }
      if (pressedPage_) tapPage(t->globalX, t->globalY);
      break;
    }
    default:
      break;
  }
}

void WebView::tapPage(float globalX, float globalY) {
  for (auto& b : blocks_) {
    // updateVisibleBlocks() has hidden the blocks scrolled out of view, so they cannot be hit.
    if (!b->visible()) continue;
    const Point local = b->globalToLocal({globalX, globalY});
    if (local.x < 0 || local.y < 0 || local.x >= b->boxWidth() || local.y >= b->boxHeight()) continue;
    const std::string id = b->linkAt(local);
    // An empty id means no link at that point. Up to nine digits fit even a 32-bit unsigned long,
    // so stoul() cannot throw.
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) return;
    const std::size_t index = std::stoul(id);
    // Copied: following the link replaces the page and its list.
    if (index < linkTargets_.size()) openLink(std::string(linkTargets_[index]));
    // The loop must end here: a followed link has emptied blocks_ through load().
    return;
  }
}

bool WebView::openLink(const std::string& url) {
  const auto parsed = WebUrl::parse(url);
  if (!parsed) {
    std::fprintf(stderr, "web: link refused: not an http or https address\n");
    return false;
  }
  const std::string address = parsed->str();
  // The policy receives the normalized address, the same text that is then loaded or handed to the
  // browser.
  const LinkAction action = policy_ ? policy_(address) : LinkAction::Browser;
  switch (action) {
    case LinkAction::Follow: return load(address);
    case LinkAction::Ignore: return false;
    case LinkAction::Browser: break;
  }
  return WebServices::getInstance().openInBrowser(address);
}

void WebView::close() {
  if (state_ == State::Closed) return;
  // The parent may hold the last reference.
  auto keepAlive = weak_from_this().lock();
  // Set before the view is removed and the signal sent, so a close() called from either of them
  // returns at once and closedSignal goes out only once.
  state_ = State::Closed;
  ++generation_;
  timer_.disconnect();
  removeFromParent();
  closedSignal.dispatch();
}

void WebView::dispose() {
  // With the state set to Closed, later calls of load(), showHtml() and close() return without
  // effect, and the raised number drops a reply still on its way. No closedSignal is sent from
  // here.
  state_ = State::Closed;
  ++generation_;
  timer_.disconnect();
  wheel_.disconnect();
  loadedSignal.removeAll();
  failedSignal.removeAll();
  closedSignal.removeAll();
  blocks_.clear();
  Sprite::dispose();
}

}  // namespace engine
