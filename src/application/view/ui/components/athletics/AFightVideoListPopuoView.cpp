#include "application/view/ui/components/athletics/AFightVideoListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/athletics/AFightVideoListItemView.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 150;

}  // namespace

AFightVideoListPopuoView::AFightVideoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : AFightVideoListPopuoView(
          name, std::move(host), args,
          {"AFightVideoListPopuoView", "fightVideoView_panel", "rankPKReport_list", "updata_rank_pk_report_list"}) {}

AFightVideoListPopuoView::AFightVideoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args, Setup setup)
    : FeatureSubView(name, std::move(host), args),
      setup_(setup),
      shortName_(setup.shortName),
      delFun_(args.fn<void()>("close")) {
  setName(shortName_);
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void AFightVideoListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const std::string refresh = setup_.refresh;
  conns_.push_back(GameSignals::athleticsViewSignal.add([this, refresh](const Payload& p) {
    if (p.name() == refresh) updataInfo();
  }));
  panel_ = ui_.needPart<TPanel>(setup_.panel);
  if (panel_) addChild(panel_);
  list_ = ui_.need<TList>(panel_, setup_.list);
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<AFightVideoListItemView>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowPitch));
    list_->showList();
  }
  sendReports();
}

void AFightVideoListPopuoView::sendReports() { RankPKProxy::getInstance().sendRankReportInfo(); }

std::vector<nlohmann::json> AFightVideoListPopuoView::rows() {
  std::vector<nlohmann::json> out;
  ++fills_;
  const auto& reports = RankPKProxy::getInstance().fightReportArr;
  if (reports)
    for (std::size_t i = 0; i < reports->size(); ++i) out.push_back(AFightVideoListItemView::rankRow(i, fills_));
  return out;
}

void AFightVideoListPopuoView::updataInfo() {
  if (closed_ || !list_ || !list_->listPanel) return;
  std::vector<nlohmann::json> data = rows();
  // An absent or empty reply keeps the rows shown before.
  if (data.empty()) return;
  list_->listPanel->setData(std::move(data));
  list_->listPanel->setVerticalScrollPosition(0);
}

void AFightVideoListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
