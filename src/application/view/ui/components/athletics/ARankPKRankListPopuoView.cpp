/*
 * Shows ranking rows that are fetched on request. build() connects the refresh event and sends the
 * first request, and updataInfo() rebuilds the rows from the proxy's array when the event arrives.
 * The two buttons only change the request fields and send again, so the rows change with the
 * answer and not with the tap.
 */
#include "application/view/ui/components/athletics/ARankPKRankListPopuoView.h"

#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 150;
// The side buttons below the list, in design points.
constexpr float kButtonsY = 825;

}  // namespace

ARankPKRankListPopuoView::ARankPKRankListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : AthleticsListPopuoView(name, std::move(host), args, "ARankPKRankListPopuoView", "athleticsRankList") {}

void ARankPKRankListPopuoView::build() {
  rankListType_ = 1;
  rankListPageIndex_ = 0;
  refreshOn("updata_rank_pk_rank_list", [this] { updataInfo(); });
  listPanel_ = ui_.needPart<TPanel>("rankFightAllView_panel");
  gotoTop_ = ui_.needPart<TButton>("gotoTop_btn");
  myFightRank_ = ui_.needPart<TButton>("myFightRank_btn");
  for (const auto& part : std::vector<engine::DisplayObjectPtr>{listPanel_, gotoTop_, myFightRank_})
    if (part) addChild(part);
  // Placed once they are on the stage, where the layout's own place has been taken.
  if (gotoTop_) gotoTop_->setPosition(20, kButtonsY);
  if (myFightRank_) myFightRank_->setPosition(200, kButtonsY);
  if (gotoTop_) conns_.push_back(gotoTop_->triggeredSignal.add([this] { gotoTop(); }));
  if (myFightRank_) conns_.push_back(myFightRank_->triggeredSignal.add([this] { switchRankList(); }));
  // No selection callback is passed, because nothing in this view acts on a chosen row.
  buildList(listPanel_, "rankFightAll_list", kRowPitch,
            [](pugi::xml_node row) { return std::make_shared<APVPRivalListItemView>(row); });
  // Comes after refreshOn() and buildList(), so the answer finds both a handler and a list to
  // fill.
  sendRankPKRand();
}

// Each caller sets the start to 0 first, so a request covers the first listPageNum entries of the
// current type.
void ARankPKRankListPopuoView::sendRankPKRand() {
  RankPKProxy::getInstance().sendSelectRankPKRand(
      Payload().with("type", rankListType_).with("start", rankListPageIndex_).with("num", listPageNum));
}

void ARankPKRankListPopuoView::updataInfo() {
  if (closed_) return;
  const auto& ranking = RankPKProxy::getInstance().rankPKRankArr;
  // Only a missing array is turned away; an empty one goes on and replaces the old rows with none.
  if (!ranking || !list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> rows;
  for (const auto& r : *ranking) rows.push_back(r ? APVPRivalListItemView::rivalRow(*r) : nlohmann::json());
  showRows(std::move(rows));
}

void ARankPKRankListPopuoView::gotoTop() {
  if (closed_) return;
  // The type is left alone, so this reloads whichever ranking was last asked for.
  rankListPageIndex_ = 0;
  sendRankPKRand();
}

void ARankPKRankListPopuoView::switchRankList() {
  if (closed_) return;
  // Flips between 1 and 2; the type changes at once, while the old rows stay until the answer.
  rankListType_ = rankListType_ == 1 ? 2 : 1;
  rankListPageIndex_ = 0;
  sendRankPKRand();
}

}  // namespace dorvane
