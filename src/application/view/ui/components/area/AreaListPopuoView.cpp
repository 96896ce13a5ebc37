/*
 * Lists the servers in two parts and sends the player on to the chosen one. Reaching the stage
 * runs build once, which binds the controls and hands the stored ids to areaContent; that
 * preselects a server, places the parts, fills the recent list and ends with fillAllServers. The
 * choice itself is held in GameConfig, where the rows change it and enterServer reads it. Each
 * list leaves a refresh callback in ServerProxy, and delPanel takes both out again.
 */
#include "application/view/ui/components/area/AreaListPopuoView.h"

#include "application/GameConfig.h"
#include "application/model/LoaderProxy.h"
#include "application/model/ServerProxy.h"
#include "application/utils/connection/LoginDataFile.h"
#include "application/view/ui/components/area/AreaListItemClass.h"
#include "application/view/ui/components/area/SelectAreaListItemClass.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Row pitches and margins of the two tiled lists.
constexpr float kColumnGap = 280;
constexpr float kAllRowGap = 89;
constexpr float kRecentRowGap = 91;
constexpr float kMarginLeft = 10;
constexpr float kMarginBottom = 105;
constexpr float kAllMarginTop = 10;
// With one or two recent servers the recent list shrinks to one row.
constexpr float kShortRecentHeight = 100;
constexpr float kDividerBelowRecent = 140;
constexpr float kTitleBelowDivider = 50;
constexpr float kListBelowTitle = 50;
constexpr float kAllHeightUnderShortRecent = 383;
// Seven rows of pitch 89 and the top margin of 10 come to 633, which fits in 645; four rows come
// to 366, which fits in 383.
constexpr float kAllHeightAlone = 645;

std::vector<nlohmann::json> rowsOf(const std::vector<ServerPtr>& servers) {
  std::vector<nlohmann::json> rows;
  for (const auto& s : servers)
    if (s) rows.push_back({{"sId", s->sId}});
  return rows;
}

void show(const engine::DisplayObjectPtr& object, bool visible) {
  if (object) object->setVisible(visible);
}

}  // namespace

AreaListPopuoView::AreaListPopuoView(std::function<void()> closeFun)
    : BaseMediator("AreaListPopuoView"), closeFun_(std::move(closeFun)) {
  setName("AreaListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // ADDED_TO_STAGE of another object is ignored; built_ and closed_ keep the view from being
    // built twice or after delPanel.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

// The more recent servers there are, the less room is left for the full list: with 2 recent ones
// it scrolls from 9 servers on, with none only from 15 on.
bool AreaListPopuoView::allListScrolls(std::size_t recent, std::size_t all) {
  if (recent > 2) return all > 6;
  if (recent > 0) return all > 8;
  return all > 14;
}

void AreaListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  GameConfig::getInstance().isStartGame = true;
  panel_ = ui_.needPart<TPanel>("area_panel");
  if (panel_) {
    addChild(panel_);
    EntryViewSupport::fitCentred(*panel_);
  }
  bindControls();
  nlohmann::json ids = nlohmann::json::array();
  for (int id : LoginDataFile::recentServers()) ids.push_back(id);
  areaContent(ids);
  if (ensureBtn_) conns_.push_back(ensureBtn_->triggeredSignal.add([this] { enterServer(); }));
}

void AreaListPopuoView::bindControls() {
  recentList_ = ui_.need<TList>(panel_, "select_list");
  allList_ = ui_.need<TList>(panel_, "areaList_list");
  recentTitle_ = ui_.need<TImage>(panel_, "zuijin.png");
  divider_ = ui_.need<TImage>(panel_, "tiao.png");
  allTitle_ = ui_.need<TImage>(panel_, "word2_Image.png");
  ensureBtn_ = ui_.need<TButton>(panel_, "ensure_btn");
}

void AreaListPopuoView::areaContent(const nlohmann::json& ids) {
  if (closed_) return;
  // No result from getSelectArr counts as no recent servers, and the earlier choice in GameConfig
  // then stays.
  const std::vector<ServerPtr> recent =
      ServerProxy::getInstance().getSelectArr(ids).value_or(std::vector<ServerPtr>{});
  if (!recent.empty()) {
    GameConfig& c = GameConfig::getInstance();
    // Written directly and not through AreaListItemClass::choose, so a server under maintenance
    // can be preselected too; enterServer refuses it later.
    c.areaid = recent.front()->sId;
    c.apiMainPath = recent.front()->sIP;
  }
  placeForRecent(recent.size());
  if (recentList_ && recentList_->listPanel) {
    const pugi::xml_node row = recentList_->itemXml;
    auto& list = *recentList_->listPanel;
    list.setSelectable(false);
    // The factory copies the xml_node, which is a handle that does not own its document, so the
    // document must outlive the list.
    list.setItemRendererFactory([row] { return std::make_shared<SelectAreaListItemClass>(row); });
    engine::ListLayout layout = engine::ListLayout::tiled(kRecentRowGap, kColumnGap);
    layout.paddingLeft = kMarginLeft;
    layout.paddingBottom = kMarginBottom;
    list.setLayout(layout);
    list.setVerticalScrollPolicy(recentListScrolls(recent.size()) ? engine::ScrollPolicy::Auto
                                                                  : engine::ScrollPolicy::Off);
    list.setData(rowsOf(recent));
    recentList_->showList();
    // Held weakly, since the callback stays in ServerProxy and must not keep a removed list alive.
    std::weak_ptr<engine::List> weak = recentList_->listPanel;
    ServerProxy::getInstance().setAreaListData2([weak] {
      if (auto l = weak.lock()) l->refreshRenderers();
    });
  }
  fillAllServers(recent.size());
}

// Three or more recent servers leave the positions and heights as they are.
void AreaListPopuoView::placeForRecent(std::size_t recent) {
  show(recentList_, recent > 0);
  show(recentTitle_, recent > 0);
  show(divider_, recent > 0);
  if (recent == 0) {
    // The all-servers part moves up into the recent part's place.
    if (allTitle_ && recentTitle_) allTitle_->setY(recentTitle_->y());
    if (allList_ && recentList_) allList_->setY(recentList_->y());
    setListHeight(allList_, kAllHeightAlone);
  } else if (recent <= 2) {
    setListHeight(recentList_, kShortRecentHeight);
    // Each place is counted from the one set just before, so the order matters: with the recent
    // list at y 100 the divider goes to 240, the title to 290 and the full list to 340.
    if (divider_ && recentList_) divider_->setY(recentList_->y() + kDividerBelowRecent);
    if (allTitle_ && divider_) allTitle_->setY(divider_->y() + kTitleBelowDivider);
    if (allList_ && allTitle_) allList_->setY(allTitle_->y() + kListBelowTitle);
    setListHeight(allList_, kAllHeightUnderShortRecent);
  }
}

void AreaListPopuoView::fillAllServers(std::size_t recent) {
  if (!allList_ || !allList_->listPanel) return;
  const std::vector<ServerPtr>& all = ServerProxy::getInstance().getServerList();
  const pugi::xml_node row = allList_->itemXml;
  auto& list = *allList_->listPanel;
  list.setSelectable(false);
  list.setItemRendererFactory([row] { return std::make_shared<AreaListItemClass>(row); });
  engine::ListLayout layout = engine::ListLayout::tiled(kAllRowGap, kColumnGap);
  layout.paddingLeft = kMarginLeft;
  layout.paddingBottom = kMarginBottom;
  layout.paddingTop = kAllMarginTop;
  list.setLayout(layout);
  list.setVerticalScrollPolicy(allListScrolls(recent, all.size()) ? engine::ScrollPolicy::Auto
                                                                  : engine::ScrollPolicy::Off);
  list.setData(rowsOf(all));
  allList_->showList();
  std::weak_ptr<engine::List> weak = allList_->listPanel;
  ServerProxy::getInstance().setAreaListData1([weak] {
    if (auto l = weak.lock()) l->refreshRenderers();
  });
}

void AreaListPopuoView::setListHeight(const TListPtr& list, float height) {
  if (!list) return;
  list->hheight = height;
  if (list->listPanel) list->listPanel->setSize(list->wwidth, height);
}

void AreaListPopuoView::enterServer() {
  if (closed_) return;
  const GameConfig& c = GameConfig::getInstance();
  const auto server = ServerProxy::getInstance().getServerItem(c.areaid);
  // Maintenance is checked at the press as well as at the choice, because the preselection makes
  // no such check.
  if (!server || server->underMaintenance()) return;
  // The request carries a function that closes this view. It holds the view weakly, so a call
  // after the view is gone does nothing; shared_from_this needs the view to be owned by a
  // shared_ptr.
  std::weak_ptr<AreaListPopuoView> weak = std::static_pointer_cast<AreaListPopuoView>(shared_from_this());
  std::function<void()> returnFun = [weak] {
    if (auto self = weak.lock()) self->delPanel();
  };
  LoaderProxy::getInstance().areaServer(
      Payload().with("accId", c.accId).with("serverId", c.areaid).withAny("returnFun", returnFun));
}

void AreaListPopuoView::delPanel() {
  // A second call does nothing, and closed_ also turns away a late areaContent or enterServer.
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  ServerProxy::getInstance().setAreaListData1(nullptr);
  ServerProxy::getInstance().setAreaListData2(nullptr);
  removeChildren(0, -1, true);
  panel_.reset();
  recentList_.reset();
  allList_.reset();
}

}  // namespace dorvane
