/*
 * Shows the handbook of heroes and equipment, grouped by star. The book tab picks one of two lower
 * tab bars, whose choice leads to selectCamp or selectType; both gather the items and hand them
 * with the matching index to fill, which replaces all boxes in rank_. The boxes are stacked from
 * five stars down to one, each placed by the height of the one above.
 */
#include "application/view/ui/components/armedEquip/ArmedEquipListPopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr float kTopHeight = 99, kBarHeight = 130, kFrameInset = 10;

// A null card or equip counts as 0 stars, and fill makes no box for that number.
int starOf(const ArmedEquipView::Item& item) {
  if (const auto* c = std::get_if<CardPtr>(&item); c && *c) return (*c)->cardRank;
  if (const auto* e = std::get_if<EquipPtr>(&item); e && *e) return (*e)->equipRank;
  return 0;
}

}  // namespace

ArmedEquipListPopuoView::ArmedEquipListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                                 std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("ArmedEquipListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void ArmedEquipListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const auto& config = GameConfig::getInstance();
  const float width = static_cast<float>(config.stageWidth);
  const float height = static_cast<float>(config.stageHeight) - kBarHeight;
  if (auto bg = ui_.needPart<engine::DisplayObject>("setBg_Scale9Image")) {
    addChild(bg);
    bg->setWidth(width);
    bg->setHeight(height);
  }
  if (auto top = ui_.needPart<engine::DisplayObject>("bookBg_Scale3Image")) {
    addChild(top);
    top->setWidth(width);
    top->setHeight(kTopHeight);
  }
  auto frame = ui_.needPart<engine::DisplayObject>("kuang_Scale9Image");
  panel_ = ui_.needPart<TPanel>("handbook_panel");
  if (!panel_) return;
  rank_ = ui_.need<TScrollContainer>(panel_, "rank_ScrollContainer");
  book_ = ui_.need<TTabBar>(panel_, "book_TabBar");
  armed_ = ui_.need<TTabBar>(panel_, "armed_TabBar");
  equip_ = ui_.need<TTabBar>(panel_, "equip_TabBar");
  return_ = ui_.need<TButton>(panel_, "return_btn");
  if (frame && rank_) {
    // The frame runs from the list's top to above the bottom bar; the list sits inside it.
    addChild(frame);
    frame->setPosition(rank_->x() - kFrameInset, rank_->y() - kFrameInset);
    frame->setWidth(rank_->wwidth + 2 * kFrameInset);
    // On a stage 1024 high, height is 894; with the list at y 150 the frame starts at 140, is 744
    // high and ends at 884, and the list gets 724.
    frame->setHeight(height - frame->y() - kFrameInset);
    rank_->hheight = frame->height() - 2 * kFrameInset;
    rank_->setSize(rank_->wwidth, rank_->hheight);
  }
  // The panel is added before the first tab is chosen, because each box builds its pieces only
  // once it is displayed. Added after the frame, it also lies above it.
  addChild(panel_);
  if (return_) conns_.push_back(return_->triggeredSignal.add([this] { goBack(); }));
  if (book_) book_->downFun = [this](int t) { selectBook(t); };
  if (armed_) armed_->downFun = [this](int t) { selectCamp(t); };
  if (equip_) equip_->downFun = [this](int t) { selectType(t); };
  // Comes after the downFun handlers, so they are in place for this first choice; without the bar,
  // camp 0 is filled directly.
  if (book_) book_->setSelectedIndex(0);
  else selectCamp(0);
}

void ArmedEquipListPopuoView::selectBook(int tab) {
  if (armed_) armed_->setVisible(tab == 0);
  if (equip_) equip_->setVisible(tab != 0);
  if (tab == 0) {
    if (armed_) armed_->setSelectedIndex(0);
    else selectCamp(0);
  } else {
    if (equip_) equip_->setSelectedIndex(0);
    else selectType(0);
  }
}

void ArmedEquipListPopuoView::selectCamp(int camp) {
  // The index is taken at the first use and reused for later tabs; while armedDic_ holds nothing,
  // each call takes it anew.
  if (!armedDic_) {
    armedDic_ = AppModelList::getInstance().cdataModel().getCardDic();
    ++heroTakes_;
  }
  std::vector<ArmedEquipView::Item> entries;
  if (const auto cards = CardProxy::getInstance().getCardArr(camp))
    for (const auto& c : *cards) entries.emplace_back(c);
  fill(entries, armedDic_);
}

void ArmedEquipListPopuoView::selectType(int type) {
  if (!equipDic_) {
    equipDic_ = AppModelList::getInstance().cdataModel().getEquipDic();
    ++equipTakes_;
  }
  std::vector<ArmedEquipView::Item> entries;
  if (const auto equips = EquipProxy::getInstance().getEquipArr(type))
    for (const auto& e : *equips) entries.emplace_back(e);
  fill(entries, equipDic_);
}

void ArmedEquipListPopuoView::clearBoxes() {
  for (auto& box : boxes_) {
    box->dispose();
    if (rank_) rank_->removeContent(box);
    else box->removeFromParent();
  }
  boxes_.clear();
}

void ArmedEquipListPopuoView::fill(const std::vector<ArmedEquipView::Item>& entries,
                                   const std::optional<ArmedEquipView::ItemDic>& dic) {
  // Starts at minus one gap so that the first box lands at 0; if that box is 300 high, the next
  // goes to 300 + kBoxGap.
  lenH_ = -kBoxGap;
  if (!rank_) return;
  rank_->scrollToPosition(0, 0);
  clearBoxes();
  for (int star = 5; star >= 1; --star) {
    std::vector<ArmedEquipView::Item> ofStar;
    for (const auto& item : entries)
      if (starOf(item) == star) ofStar.push_back(item);
    if (ofStar.empty()) continue;
    auto box = std::make_shared<ArmedEquipBoxView>();
    // Goes in before it is filled: setRank and initView draw nothing until the box has been
    // displayed and built.
    rank_->addContent(box);
    box->setItemDic(dic);
    box->setRank(star);
    box->initView(ofStar);
    box->setY(lenH_ + kBoxGap);
    lenH_ = box->y() + box->boxHeight();
    boxes_.push_back(box);
  }
  // The boxes grew after they were added.
  rank_->contentChanged();
}

void ArmedEquipListPopuoView::goBack() {
  // Only asks for the settings view; this view is not closed here.
  GameSignals::settingViewSignal.dispatch(Payload::named("setting_scenes_in_view"));
}

void ArmedEquipListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  // The handlers hold a bare this, so they are cleared in case a bar outlives the view.
  if (book_) book_->downFun = nullptr;
  if (armed_) armed_->downFun = nullptr;
  if (equip_) equip_->downFun = nullptr;
  // Takes the boxes out through rank_, so it runs before the reset below.
  clearBoxes();
  removeChildren(0, -1, true);
  panel_.reset();
  rank_.reset();
}

}  // namespace dorvane
