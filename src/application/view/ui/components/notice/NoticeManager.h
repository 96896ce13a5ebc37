#pragma once
// The notice page: a framed overlay on the native layer (the application's overlay stage) with
// the game's notice web page in the web view stand-in and one enter button. While it is open the
// game display takes no touches. The enter button starts the player's next tutorial; only when
// none starts does the close function run (at server entry: the main hall opens).
//
// Links inside the page: a ".apk" address or one on another host goes to the system browser
// (http and https only); one on the page's own host is followed inside the view.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Geometry.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/web/WebView.h"

namespace dorvane {

class NoticeManager {
 public:
  using CloseFun = std::function<void()>;

  static NoticeManager& getInstance();
  NoticeManager(const NoticeManager&) = delete;
  NoticeManager& operator=(const NoticeManager&) = delete;

  // Opens the overlay, or reloads the page of the open one; keeps the close function (replacing
  // an earlier one). The dimming background shows only when no close function is given; so does
  // the enter button only when one is (without one, the page's own close control leads back).
  // Without a notice address there is no page: the close function's way on is taken at once.
  void openShow(CloseFun closeFun = nullptr);
  // false on an open overlay runs the close function and closes it; true does nothing.
  void show(bool visible);

  bool isOpen() const { return ui_ != nullptr; }
  // The address last loaded (notice address, "?", a random number); empty before the first.
  const std::string& loadedUrl() const { return loadedUrl_; }
  // What a change of location inside the page does.
  engine::LinkAction linkAction(const std::string& location) const;

  // Present while open (for tests and the headless walk).
  const std::shared_ptr<engine::Sprite>& noticeUi() const { return ui_; }
  const engine::WebViewPtr& webView() const { return web_; }
  // The enter button's action (a tap on "jinruyouxi_btn").
  void enterGame();

 private:
  NoticeManager() = default;
  void buildUi(bool dimmed);
  void showEnterButton(bool shown);
  // Starts the player's next tutorial, else hands the close function to the tutorial queue.
  static void goOn(CloseFun closeFun);
  void loadPage();
  void close();
  engine::Rectangle viewport();

  std::shared_ptr<engine::Sprite> ui_;
  engine::WebViewPtr web_;
  CloseFun closeFun_;
  std::string loadedUrl_;
  std::optional<engine::Rectangle> viewport_;
  engine::Connection enterConn_;
  engine::Connection webClosed_;
  engine::Connection promptConn_;
};

}  // namespace dorvane
