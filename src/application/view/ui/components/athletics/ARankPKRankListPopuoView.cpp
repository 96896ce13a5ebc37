#include "application/view/ui/components/athletics/ARankPKRankListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 150;
// The side buttons below the list, in design points.
constexpr float kButtonsY = 825;

}  // namespace

ARankPKRankListPopuoView::ARankPKRankListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("ARankPKRankListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void ARankPKRankListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  rankListType_ = 1;
  rankListPageIndex_ = 0;
  conns_.push_back(GameSignals::athleticsViewSignal.add([this](const Payload& p) {
    if (p.name() == "updata_rank_pk_rank_list") updataInfo();
  }));
  listPanel_ = ui_.needPart<TPanel>("rankFightAllView_panel");
  gotoTop_ = ui_.needPart<TButton>("gotoTop_btn");
  myFightRank_ = ui_.needPart<TButton>("myFightRank_btn");
  for (const auto& part : std::vector<engine::DisplayObjectPtr>{listPanel_, gotoTop_, myFightRank_})
    if (part) addChild(part);
  // Placed once they are on the stage, where the layout's own place has been taken.
  if (gotoTop_) gotoTop_->setPosition(20, kButtonsY);
  if (myFightRank_) myFightRank_->setPosition(200, kButtonsY);
  list_ = ui_.need<TList>(listPanel_, "rankFightAll_list");
  if (gotoTop_) conns_.push_back(gotoTop_->triggeredSignal.add([this] { gotoTop(); }));
  if (myFightRank_) conns_.push_back(myFightRank_->triggeredSignal.add([this] { switchRankList(); }));
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<APVPRivalListItemView>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowPitch));
    list_->showList();
  }
  sendRankPKRand();
}

void ARankPKRankListPopuoView::sendRankPKRand() {
  RankPKProxy::getInstance().sendSelectRankPKRand(
      Payload().with("type", rankListType_).with("start", rankListPageIndex_).with("num", listPageNum));
}

void ARankPKRankListPopuoView::updataInfo() {
  if (closed_) return;
  const auto& ranking = RankPKProxy::getInstance().rankPKRankArr;
  // An empty page keeps the rows shown before, also those of the other type.
  if (!ranking || ranking->empty() || !list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  for (const auto& r : *ranking) rows.push_back(r ? APVPRivalListItemView::rivalRow(*r) : nlohmann::json());
  list_->listPanel->setData(std::move(rows));
  list_->listPanel->setVerticalScrollPosition(0);
}

void ARankPKRankListPopuoView::gotoTop() {
  if (closed_) return;
  rankListPageIndex_ = 0;
  sendRankPKRand();
}

void ARankPKRankListPopuoView::switchRankList() {
  if (closed_) return;
  rankListType_ = rankListType_ == 1 ? 2 : 1;
  rankListPageIndex_ = 0;
  sendRankPKRand();
}

void ARankPKRankListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
