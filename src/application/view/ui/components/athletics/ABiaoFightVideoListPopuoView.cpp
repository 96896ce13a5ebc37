/*
 * Runs the fight report screen over the escort reports. The constructor hands the base its panel,
 * list and refresh signal names, and the two overrides replace where reports are requested and
 * read.
 */
#include "application/view/ui/components/athletics/ABiaoFightVideoListPopuoView.h"

#include "application/model/BiaoProxy.h"
#include "application/view/ui/components/athletics/AFightVideoListItemView.h"

namespace dorvane {

ABiaoFightVideoListPopuoView::ABiaoFightVideoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                           const Payload& args)
    : AFightVideoListPopuoView(name, std::move(host), args,
                               {"ABiaoFightVideoListPopuoView", "enDartFVideoView_panel", "enDartReport_list",
                                "updata_biao_Report_list"}) {}

void ABiaoFightVideoListPopuoView::sendReports() { BiaoProxy::getInstance().sendSelectExpressInfoInfo(); }

std::vector<nlohmann::json> ABiaoFightVideoListPopuoView::rows() {
  std::vector<nlohmann::json> out;
  // Each rebuild raises the count, so a report at an unchanged place still gets different row data
  // and is filled again.
  ++fills_;
  const auto& reports = BiaoProxy::getInstance().biaoReportArr;
  if (reports)
    for (std::size_t i = 0; i < reports->size(); ++i) out.push_back(AFightVideoListItemView::biaoRow(i, fills_));
  return out;
}

}  // namespace dorvane
