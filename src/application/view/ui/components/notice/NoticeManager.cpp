#include "application/view/ui/components/notice/NoticeManager.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/TutorialProxy.h"
#include "application/vo/object/PromptObject.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/runtime/Application.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/web/WebUrl.h"

namespace dorvane {

namespace {

// The frame in design points, and the web page's place in it.
constexpr float kFrameW = 708, kFrameH = 930;
constexpr float kPageX = 110, kPageY = 214, kPageW = 487, kPageH = 596;
constexpr float kFrameLift = 50;
constexpr float kBgAlpha = 0.6f;
constexpr float kButtonW = 260, kButtonH = 84;
constexpr double kQueryRange = 100000;
// The embedded font the layout texts use.
constexpr const char* kFont = "nameFont";

engine::Application* application() {
  if (auto* app = GameConfig::getInstance().displayEngine) return app;
  return engine::Application::current();
}

std::shared_ptr<engine::Sprite> buildFrame() {
  auto frame = std::make_shared<engine::Sprite>();
  frame->setName("notice");
  auto border = engine::Quad::create(kFrameW, kFrameH, 0x6b4a2b);
  frame->addChild(border);
  auto inner = engine::Quad::create(kFrameW - 24, kFrameH - 24, 0x2a1d12);
  inner->setPosition(12, 12);
  frame->addChild(inner);
  auto title = std::make_shared<engine::TextField>(kFrameW, 90, "公  告", kFont, 44, 0xffe6a0, true);
  title->setPosition(0, 90);
  frame->addChild(title);
  auto page = engine::Quad::create(kPageW + 8, kPageH + 8, 0x000000);
  page->setPosition(kPageX - 4, kPageY - 4);
  frame->addChild(page);

  auto button = engine::Button::create();
  button->setName("jinruyouxi_btn");
  button->setUpSkin(engine::Quad::create(kButtonW, kButtonH, 0xb8401e));
  button->setDownSkin(engine::Quad::create(kButtonW, kButtonH, 0x7a2a14));
  button->setSize(kButtonW, kButtonH);
  button->setLabel("进入游戏");
  button->setFontName(kFont);
  button->setFontSize(36);
  button->setFontColor(0xffffff);
  button->setPosition((kFrameW - kButtonW) / 2, kPageY + kPageH + 20);
  frame->addChild(button);
  return frame;
}

}  // namespace

NoticeManager& NoticeManager::getInstance() {
  static NoticeManager instance;
  return instance;
}

void NoticeManager::openShow(CloseFun closeFun) {
  if (GameConfig::getInstance().noticeUrl.empty()) {
    // No page for this build's entry: server entry goes on as its enter button would.
    std::fprintf(stderr, "[notice] no notice address: no notice page\n");
    if (ui_) show(false);
    if (closeFun) goOn(std::move(closeFun));
    return;
  }
  closeFun_ = std::move(closeFun);
  engine::Application* app = application();
  if (!app) {
    std::fprintf(stderr, "[notice] no application to show the notice page on\n");
    return;
  }
  if (!ui_) {
    buildUi(!closeFun_);
    app->overlay()->addChild(ui_);
    // Nothing under the page reacts while it is open.
    app->stage()->setTouchable(false);
    // A prompt box closes the page, as hiding the native overlays does on the device.
    promptConn_ = GameSignals::promptSignal.add([](const std::shared_ptr<PromptObject>& prompt) {
      if (prompt) NoticeManager::getInstance().show(false);
    });
  }
  showEnterButton(closeFun_ != nullptr);
  loadPage();
}

void NoticeManager::showEnterButton(bool shown) {
  if (!ui_) return;
  if (auto frame = std::dynamic_pointer_cast<engine::Sprite>(ui_->getChildByName("notice")))
    if (auto button = frame->getChildByName("jinruyouxi_btn")) button->setVisible(shown);
}

void NoticeManager::buildUi(bool dimmed) {
  const GameConfig& c = GameConfig::getInstance();
  ui_ = std::make_shared<engine::Sprite>();
  ui_->setName("noticeUi");

  auto bg = engine::Quad::create(static_cast<float>(c.stageWidth), static_cast<float>(c.stageHeight), 0x000000);
  bg->setName("noticeBg");
  const double cover = c.coverFactor();
  bg->setScale(static_cast<float>(cover));
  bg->setPosition(static_cast<float>((c.stageFullWidth - c.stageWidth * cover) / 2),
                  static_cast<float>((c.stageFullHeight - c.stageHeight * cover) / 2));
  bg->setAlpha(kBgAlpha);
  bg->setVisible(dimmed);
  ui_->addChild(bg);

  auto frame = buildFrame();
  const double s = c.widthFactor();
  frame->setScale(static_cast<float>(s));
  frame->setPosition(static_cast<float>((c.stageFullWidth - kFrameW * s) / 2),
                     static_cast<float>((c.stageFullHeight - kFrameH * s) / 2 - kFrameLift * s));
  ui_->addChild(frame);
  if (auto button = std::dynamic_pointer_cast<engine::Button>(frame->getChildByName("jinruyouxi_btn")))
    enterConn_ = button->triggeredSignal.add([] { NoticeManager::getInstance().enterGame(); });
}

engine::Rectangle NoticeManager::viewport() {
  // Worked out once: the page keeps its place for the life of the process.
  if (!viewport_) {
    const GameConfig& c = GameConfig::getInstance();
    const double s = c.widthFactor();
    const double left = (c.stageFullWidth - kFrameW * s) / 2;
    const double top = (c.stageFullHeight - kFrameH * s) / 2 - kFrameLift * s;
    viewport_ = engine::Rectangle{static_cast<float>(left + kPageX * s), static_cast<float>(top + kPageY * s),
                                  static_cast<float>(kPageW * s), static_cast<float>(kPageH * s)};
  }
  return *viewport_;
}

void NoticeManager::loadPage() {
  char query[32];
  std::snprintf(query, sizeof query, "%.6f", engine::Random::getInstance().next() * kQueryRange);
  loadedUrl_ = GameConfig::getInstance().noticeUrl + "?" + query;
  // The old view goes quietly: only the player's own close of the page closes the overlay.
  webClosed_.disconnect();
  if (web_) web_->close();
  const engine::Rectangle r = viewport();
  web_ = engine::WebView::create(r.width, r.height);
  web_->setName("noticeWeb");
  web_->setPosition(r.x, r.y);
  if (engine::Application* app = application()) app->overlay()->addChild(web_);
  web_->setLinkPolicy([](const std::string& url) { return NoticeManager::getInstance().linkAction(url); });
  // The page's close control closes the whole overlay, frame and all, as show(false) does.
  webClosed_ = web_->closedSignal.add([] { NoticeManager::getInstance().show(false); });
  web_->load(loadedUrl_);
}

engine::LinkAction NoticeManager::linkAction(const std::string& location) const {
  // Packages are never opened inside the page, not even from the page's own host.
  if (location.find(".apk") != std::string::npos) return engine::LinkAction::Browser;
  const auto target = engine::WebUrl::parse(location);
  const auto page = engine::WebUrl::parse(loadedUrl_);
  if (!target || !page || target->host() != page->host()) return engine::LinkAction::Browser;
  return engine::LinkAction::Follow;
}

void NoticeManager::enterGame() {
  if (!ui_) return;
  CloseFun closeFun = std::move(closeFun_);
  closeFun_ = nullptr;
  goOn(std::move(closeFun));
  close();
}

void NoticeManager::goOn(CloseFun closeFun) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int next = user ? user->tutorialId : 0;
  // A tutorial that starts takes over; only without one, or when its chain is refused, does the
  // continuation run.
  if (!TutorialProxy::getInstance().startTutorial(next, closeFun))
    TutorialProxy::getInstance().delayStartNewTutorial(0, std::move(closeFun));
}

void NoticeManager::show(bool visible) {
  if (visible || !ui_) return;
  CloseFun closeFun = std::move(closeFun_);
  closeFun_ = nullptr;
  close();
  if (closeFun) closeFun();
}

void NoticeManager::close() {
  if (engine::Application* app = application()) app->stage()->setTouchable(true);
  enterConn_.disconnect();
  promptConn_.disconnect();
  webClosed_.disconnect();
  // Held until the end: the enter button that brought us here may still be dispatching.
  auto ui = std::move(ui_);
  auto web = std::move(web_);
  if (ui) ui->removeFromParent(false);
  if (web) web->close();
}

}  // namespace dorvane
