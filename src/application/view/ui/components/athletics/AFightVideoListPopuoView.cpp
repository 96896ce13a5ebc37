/*
 * Shows a list of fight reports, by default the ranked ones. build() connects the refresh signal,
 * creates the list and requests the reports; the signal then leads through updataInfo() and rows()
 * to the display. A subclass changes the controls through Setup and the source through
 * sendReports() and rows().
 */
#include "application/view/ui/components/athletics/AFightVideoListPopuoView.h"

#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/athletics/AFightVideoListItemView.h"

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
    : AthleticsListPopuoView(name, std::move(host), args, setup.shortName, "athleticsReports"), setup_(setup) {}

void AFightVideoListPopuoView::build() {
  // Connected before the request at the end of build(), so a quick reply is not missed.
  refreshOn(setup_.refresh, [this] { updataInfo(); });
  panel_ = ui_.needPart<TPanel>(setup_.panel);
  if (panel_) addChild(panel_);
  buildList(panel_, setup_.list, kRowPitch,
            [](pugi::xml_node row) { return std::make_shared<AFightVideoListItemView>(row); });
  sendReports();
}

void AFightVideoListPopuoView::sendReports() { RankPKProxy::getInstance().sendRankReportInfo(); }

std::vector<nlohmann::json> AFightVideoListPopuoView::rows() {
  std::vector<nlohmann::json> out;
  // The count goes into each row's data: on the third fill two reports give indexes 0 and 1, both
  // with fill 3, which differ from the second fill's rows.
  ++fills_;
  const auto& reports = RankPKProxy::getInstance().fightReportArr;
  if (reports)
    for (std::size_t i = 0; i < reports->size(); ++i) out.push_back(AFightVideoListItemView::rankRow(i, fills_));
  return out;
}

void AFightVideoListPopuoView::updataInfo() {
  // The signal may come when the view is closed or its list could not be built, and there is then
  // nothing to fill.
  if (closed_ || !list_ || !list_->listPanel) return;
  showRows(rows());
}

}  // namespace dorvane
