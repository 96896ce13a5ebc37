/*
 * Shows the loaded mails as a scrolling list and fetches pages on a pull past either end. build()
 * runs once on reaching the stage, fills the list from EmailProxy and asks for page 1; the reply
 * comes back through renovateNotice(), which fills it again. Paging state (page, maxPage, isLoad)
 * lives in the proxy, while the view keeps just the scroll position to restore. delPanel() ends it
 * all, and replies arriving later find closed_ set or the view gone.
 */
#include "application/view/ui/components/email/MailListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/EmailProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/email/MailListItemClass.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr float kFirstRowMargin = 5;
constexpr float kLastRowMargin = 123;
constexpr float kAboveBar = 20;

}  // namespace

MailListPopuoView::MailListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("MailListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // The event must be for this view itself, and a view closed before it reached the stage is not
    // built.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void MailListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  EmailProxy::getInstance().isEmail = false;
  panel_ = ui_.needPart<TPanel>("mail_panel");
  if (panel_) {
    addChild(panel_);
    StaticFunctionClass::adaptive(*panel_, 2);
  }
  bindControls();
  // Mails already in the proxy show at once, before the request below is answered.
  fillList();
  requestPage(1, false);
  // The button stands above the bottom bar; the backgrounds and the list reach down to it.
  if (infobarBtn_ && panel_) {
    const float scale = panel_->scaleY() > 0 ? panel_->scaleY() : 1;
    // The bar's y is brought into the panel's own scaled coordinates: bar at 900, panel at 100 and
    // scale 2 give 400.
    const float barTop = (BottomManager::getInstance().y() - panel_->y()) / scale;
    infobarBtn_->setY(barTop - kAboveBar - infobarBtn_->height());
    // With barTop 400 and a button 60 high, the button stands at 320 and bottom is 300. A
    // background at y 40 becomes 270 high, and a list at y 50 becomes 250 high.
    const float bottom = infobarBtn_->y() - kAboveBar;
    for (const auto& bg : {bg_, listBg_})
      if (bg) bg->setHeight(std::max(0.0f, bottom - bg->y() + kAboveBar / 2));
    if (list_ && list_->listPanel) list_->listPanel->setSize(list_->wwidth, std::max(0.0f, bottom - list_->y()));
    conns_.push_back(infobarBtn_->triggeredSignal.add(
        [] { GameSignals::emailViewSignal.dispatch(Payload::named("send_mail_scenes_view")); }));
  }
}

void MailListPopuoView::bindControls() {
  bg_ = ui_.need<engine::DisplayObject>(panel_, "bg_Scale9Image");
  listBg_ = ui_.need<engine::DisplayObject>(panel_, "listBg_Scale9Image");
  list_ = ui_.need<TList>(panel_, "mailList_list");
  infobarBtn_ = ui_.need<TButton>(panel_, "infobar_btn");
  if (list_ && list_->listPanel)
    conns_.push_back(list_->listPanel->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onListTouch(e); }));
}

void MailListPopuoView::fillList() {
  if (!list_ || !list_->listPanel) return;
  auto& list = *list_->listPanel;
  const pugi::xml_node row = list_->itemXml;
  // shared_from_this() needs the view to be owned by a shared_ptr already, so this cannot run from
  // the constructor. The weak pointer keeps the rows' callback from holding the view alive.
  std::weak_ptr<MailListPopuoView> weak = std::static_pointer_cast<MailListPopuoView>(shared_from_this());
  std::function<void()> refresh = [weak] {
    if (auto self = weak.lock()) self->renovateNotice();
  };
  list.setSelectable(false);
  // The factory captures the row template and the refresh by value, so it does not depend on this
  // view's lifetime.
  list.setItemRendererFactory([row, refresh] {
    auto item = std::make_shared<MailListItemClass>(row);
    item->changeFun = refresh;
    return item;
  });
  engine::ListLayout layout = engine::ListLayout::vertical(kRowGap);
  layout.paddingTop = kFirstRowMargin;
  layout.paddingBottom = kLastRowMargin;
  list.setLayout(layout);
  std::vector<nlohmann::json> rows;
  for (const auto& m : EmailProxy::getInstance().getMailList()) rows.push_back({{"umailId", m->umailId}});
  list.setData(std::move(rows));
  list_->showList();
  // The remembered position is capped at the end of the new rows: 1120 with a maximum of 700
  // scrolls to 700.
  list.setVerticalScrollPosition(std::min(position_, list.maxVerticalScrollPosition()));
  std::weak_ptr<engine::List> weakList = list_->listPanel;
  // This hook redraws the existing rows without rebuilding the list. It lives in the shared proxy,
  // hence the weak pointer here and the reset in delPanel().
  EmailProxy::getInstance().emailData = [weakList] {
    if (auto l = weakList.lock()) l->refreshRenderers();
  };
}

void MailListPopuoView::renovateNotice() {
  // A reply may come after the view has closed, when its list is already released.
  if (closed_ || !built_) return;
  fillList();
}

void MailListPopuoView::requestPage(int page, bool paging) {
  std::weak_ptr<MailListPopuoView> weak = std::static_pointer_cast<MailListPopuoView>(shared_from_this());
  std::function<void()> done = [weak] {
    if (auto self = weak.lock()) self->renovateNotice();
  };
  EmailProxy::getInstance().sendMail(Payload().with("page", page).with("paging", paging).withAny("completeFun", done));
}

void MailListPopuoView::onListTouch(engine::Event& e) {
  auto* touches = dynamic_cast<engine::TouchEvent*>(&e);
  if (!touches || !list_ || !list_->listPanel) return;
  // Just the moving phase counts; a press or a release does not page.
  if (!touches->getTouch(list_->listPanel.get(), engine::TouchPhase::Moved)) return;
  pullTo(list_->listPanel->verticalScrollPosition());
}

void MailListPopuoView::pullTo(float position) {
  EmailProxy& proxy = EmailProxy::getInstance();
  // While isLoad is set, further moves of the same drag return here, so one pull does not send a
  // request per move. The flag is set before each paging request, and this view does not clear it.
  if (closed_ || proxy.isLoad || proxy.getMailList().empty() || !list_ || !list_->listPanel) return;
  const float max = list_->listPanel->maxVerticalScrollPosition();
  // With a maximum of 800 the pull counts from 850. On page 2 of 5 it remembers 2 * 1120 = 2240,
  // the start of the coming page, and asks for page 3; on the last page nothing is sent.
  if (position >= max + kPullDistance && proxy.page < proxy.maxPage) {
    proxy.isLoad = true;
    position_ = kPageHeight * static_cast<float>(proxy.page);
    requestPage(proxy.page + 1, true);
  } else if (position <= -kPullDistance) {
    // Pulled down past the top: paging starts again from the first page.
    proxy.isLoad = true;
    position_ = 0;
    requestPage(1, true);
  }
}

void MailListPopuoView::close() {
  // Only calls the scene's function; the teardown itself is in delPanel().
  if (delFun_) delFun_();
}

void MailListPopuoView::delPanel() {
  if (closed_) return;
  // Set before anything is released, so a second call or a late refresh stops at its check.
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  EmailProxy::getInstance().emailData = nullptr;
  removeChildren(0, -1, true);
  panel_.reset();
  list_.reset();
}

}  // namespace dorvane
