/*
 * Runs the three friend tabs (friends, candidates, applications) over one shared list control.
 * Choosing a tab sends a request to FriendProxy; its completion calls the matching show function,
 * which switches the search and count bars, turns the proxy's list into JSON rows and passes them
 * to fill() with the row type to use. Rows call back for another page, another batch or a redraw.
 * Callbacks that outlive a call hold the view weakly and do nothing once it is closed.
 */
#include "application/view/ui/components/friend/FriendListPopuoView.h"

#include <algorithm>
#include <utility>

#include "application/model/FriendProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/friend/AddFriendListItemClass.h"
#include "application/view/ui/components/friend/ApplyFriendListItemClass.h"
#include "application/view/ui/components/friend/FriendListItemClass.h"
#include "application/view/ui/components/friend/FriendRowSupport.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr float kCountAboveBar = 10;

// An entry with uid 0, which the row classes read as the placeholder and draw without player
// details.
FriendProxy::FriendPtr placeholder() { return FriendProxy::getFriendItem({{"uid", 0}}, 11); }

}  // namespace

FriendListPopuoView::FriendListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("FriendListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Only this view's own arrival on the stage counts, and the build happens at most once.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void FriendListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("friend_panel");
  // built_ stays set, so a view without its panel remains empty.
  if (!panel_) return;
  addChild(panel_);
  StaticFunctionClass::adaptive(*panel_, 2);
  bindControls();
  // The backgrounds reach down to the bottom bar; the count bar stands just above it.
  const float scale = panel_->scaleY() > 0 ? panel_->scaleY() : 1;
  // Turns the bar's y into the panel's scaled units: bar at 900, panel at 100 and scale 2 give
  // 400. A count bar 50 high then stands at 400 - 10 - 50 = 340.
  const float barTop = (BottomManager::getInstance().y() - panel_->y()) / scale;
  for (const auto& bg : {friendBg_, listBg_})
    if (bg) bg->setHeight(std::max(0.0f, barTop - bg->y()));
  if (countBar_) countBar_->setY(barTop - kCountAboveBar - countBar_->height());
  // The list ends where the count bar begins: with the bar at 340 and the list at y 100 it is 240
  // high. The count bar must therefore be placed first.
  if (list_ && list_->listPanel && countBar_)
    list_->listPanel->setSize(list_->wwidth, std::max(0.0f, countBar_->y() - list_->y()));
  if (seekBtn_) conns_.push_back(seekBtn_->triggeredSignal.add([this] { search(); }));
  if (nameTxt_) conns_.push_back(nameTxt_->focusInSignal.add([this] {
    // Clears the hint once. The exchange drops the flag, so a later focus leaves typed text alone.
    if (!std::exchange(clearOnFocus_, false)) return;
    nameTxt_->setText("");
  }));
  if (tabBar_) {
    // The handler is in place before the first tab is selected, so that selection can already
    // reach it.
    tabBar_->downFun = [this](int index) { changeTab(index); };
    tabBar_->setSelectedIndex(0);
  }
}

void FriendListPopuoView::bindControls() {
  bg_ = ui_.need<engine::DisplayObject>(panel_, "bg_Quad");
  friendBg_ = ui_.need<engine::DisplayObject>(panel_, "friendBg_Scale9Image");
  listBg_ = ui_.need<engine::DisplayObject>(panel_, "list_Scale9Image");
  searchBar_ = ui_.need<TPanel>(panel_, "shousuo_panel");
  countBar_ = ui_.need<TPanel>(panel_, "friendNum_panel");
  tabBar_ = ui_.need<TTabBar>(panel_, "friend_TabBar");
  list_ = ui_.need<TList>(panel_, "friendList_list");
  seekBtn_ = ui_.need<TButton>(searchBar_, "seek_btn");
  nameTxt_ = ui_.need<TInputText>(searchBar_, "name_txt");
  numTxt_ = ui_.need<TText>(countBar_, "num_txt");
}

// Wraps a member function as a callback for requests and rows. It does not keep the view alive,
// and it does nothing when the view is gone or closed. The view must already be owned by a
// shared_ptr when this is called.
std::function<void()> FriendListPopuoView::later(void (FriendListPopuoView::*fn)()) {
  std::weak_ptr<FriendListPopuoView> weak = std::static_pointer_cast<FriendListPopuoView>(shared_from_this());
  return [weak, fn] {
    if (auto self = weak.lock(); self && !self->closed_) ((*self).*fn)();
  };
}

void FriendListPopuoView::changeTab(int index) {
  if (closed_) return;
  // Paging through friends starts over whenever a tab is chosen.
  page_ = 1;
  if (index == 0) {
    FriendProxy::getInstance().sendFriend(Payload().with("page", 1).withAny("completeFun", later(&FriendListPopuoView::showFriends)));
  } else if (index == 1) {
    randomBatch();
  } else if (index == 2) {
    FriendProxy::getInstance().sendApplyFriend(
        Payload().with("page", 1).withAny("completeFun", later(&FriendListPopuoView::showApplications)));
  }
}

void FriendListPopuoView::nextFriendPage() {
  // Goes round after the last page: with maxPage 3 the pages run 1, 2, 3, 1. A maxPage of 0 also
  // gives 1.
  page_ = page_ < FriendProxy::getInstance().maxPage ? page_ + 1 : 1;
  FriendProxy::getInstance().sendFriend(
      Payload().with("page", page_).withAny("completeFun", later(&FriendListPopuoView::showFriends)));
}

void FriendListPopuoView::randomBatch() {
  // The hint is real text in the input, so the flag is needed to remove it on the next focus.
  // Asking for another batch also replaces a name typed before.
  if (nameTxt_) {
    nameTxt_->setText(kSearchHint);
    clearOnFocus_ = true;
  }
  FriendProxy::getInstance().sendRankFriend(Payload().withAny("completeFun", later(&FriendListPopuoView::showCandidates)));
}

void FriendListPopuoView::search() {
  if (closed_ || !nameTxt_) return;
  const std::string name = nameTxt_->text();
  if (name.empty()) {
    StaticFunctionClass::promptMsg(kNoNameText);
    return;
  }
  std::weak_ptr<FriendListPopuoView> weak = std::static_pointer_cast<FriendListPopuoView>(shared_from_this());
  // Runs on completion, so the typed name stays in the input until then. It clears the flag too,
  // since the hint is no longer there to remove.
  std::function<void()> found = [weak] {
    auto self = weak.lock();
    if (!self || self->closed_) return;
    if (self->nameTxt_) self->nameTxt_->setText("");
    self->clearOnFocus_ = false;
    self->showCandidates();
  };
  FriendProxy::getInstance().sendAddFriend(Payload().with("name", name).withAny("completeFun", found));
}

// Copies just the fields the rows read. The placeholder passes through with its uid of 0, so a row
// can still recognise it.
std::vector<nlohmann::json> FriendListPopuoView::rowsOf(const std::vector<std::shared_ptr<FriendObject>>& list) {
  std::vector<nlohmann::json> rows;
  for (const auto& f : list) rows.push_back({{"uid", f->uid}, {"uname", f->uname}, {"level", f->level}});
  return rows;
}

// Fills the shared list control with rows of one type. Row cannot be deduced from the lambdas
// passed in, so callers name it, and setUp gives each new row its callbacks.
template <typename Row>
void FriendListPopuoView::fill(int kind, std::vector<nlohmann::json> rows, std::function<void(Row&)> setUp) {
  // Recorded before the check below, so the kind is known even without a list control.
  shownKind_ = kind;
  if (!list_ || !list_->listPanel) return;
  auto& list = *list_->listPanel;
  const pugi::xml_node row = list_->itemXml;
  list.setSelectable(false);
  // The template and setUp are captured by value because the list keeps the factory after this
  // call returns.
  list.setItemRendererFactory([row, setUp] {
    auto item = std::make_shared<Row>(row);
    setUp(*item);
    return item;
  });
  list.setLayout(engine::ListLayout::vertical(FriendRowSupport::kRowHeight));
  list.setData(std::move(rows));
  list_->showList();
  // Unlike the mail list, a refill here starts from the top.
  list.setVerticalScrollPosition(0);
}

void FriendListPopuoView::showFriends() {
  FriendProxy& proxy = FriendProxy::getInstance();
  FriendRowSupport::show(searchBar_, false);
  FriendRowSupport::show(countBar_, true);
  if (numTxt_) numTxt_->setText(std::to_string(proxy.friendNum) + "/" + std::to_string(FriendProxy::kMaxFriends));
  auto& friends = proxy.getFriendList();
  // The extra row carries the next-page button, so it is added only when there is another page to
  // go to.
  if (proxy.maxPage > 1) friends.push_back(placeholder());
  auto next = later(&FriendListPopuoView::nextFriendPage);
  fill<FriendListItemClass>(0, rowsOf(friends), [next](FriendListItemClass& r) { r.changeFun = next; });
}

void FriendListPopuoView::showCandidates() {
  FriendRowSupport::show(searchBar_, true);
  FriendRowSupport::show(countBar_, false);
  // Taken by reference, so the placeholder goes into the proxy's own list and is still there on a
  // redraw. Testing the last uid keeps a second one from being added.
  auto& candidates = FriendProxy::getInstance().getAddFriendList();
  // The more row stays at the end until the next reply replaces the list.
  if (candidates.empty() || candidates.back()->uid > 0) candidates.push_back(placeholder());
  auto more = later(&FriendListPopuoView::randomBatch);
  // Used as the completion of a row's application, so the tab is drawn again from the proxy's list
  // as it is then.
  auto redraw = later(&FriendListPopuoView::showCandidates);
  fill<AddFriendListItemClass>(1, rowsOf(candidates), [more, redraw](AddFriendListItemClass& r) {
    r.changeFun = more;
    r.deleteFun = redraw;
  });
}

void FriendListPopuoView::showApplications() {
  FriendProxy& proxy = FriendProxy::getInstance();
  FriendRowSupport::show(searchBar_, false);
  FriendRowSupport::show(countBar_, false);
  auto& applications = proxy.getApplyFriendList();
  // As with the candidates, the last uid tells whether the placeholder is already there; here it
  // is added only when there is more than one page.
  if (proxy.maxPage > 1 && (applications.empty() || applications.back()->uid > 0))
    applications.push_back(placeholder());
  auto redraw = later(&FriendListPopuoView::showApplications);
  fill<ApplyFriendListItemClass>(2, rowsOf(applications), [redraw](ApplyFriendListItemClass& r) { r.changeFun = redraw; });
}

// Reads the uids from the list control rather than the proxy, in row order. A placeholder appears
// as 0, and without a list the result is empty.
std::vector<int> FriendListPopuoView::shownUids() const {
  std::vector<int> out;
  if (!list_ || !list_->listPanel) return out;
  for (int i = 0; i < list_->listPanel->numItems(); ++i)
    out.push_back(engine::readInt(list_->listPanel->itemAt(i), "uid", 0));
  return out;
}

void FriendListPopuoView::close() {
  // Leaves the closing to the scene; the view's own release is in delPanel().
  if (delFun_) delFun_();
}

void FriendListPopuoView::delPanel() {
  if (closed_) return;
  // Set before the release below, so callbacks made by later() stop at their check from this
  // point.
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  // The tab function holds a bare this and is not among conns_, so it has to be cut separately.
  if (tabBar_) tabBar_->downFun = nullptr;
  removeChildren(0, -1, true);
  panel_.reset();
  list_.reset();
}

}  // namespace dorvane
