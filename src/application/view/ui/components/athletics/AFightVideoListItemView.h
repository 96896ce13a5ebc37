#pragma once
// The report row of both report lists: the rival's head, name and level, the fight's time, the
// rank change and outcome of a rank report, and a replay button. The row's data names its report
// by list and place (rankRow, biaoRow); any other data leaves the row as it was.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/view/ui/common/CommonView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class PVPReportObject;
class BiaoReportObject;

class AFightVideoListItemView : public BasicItemRenderer {
 public:
  explicit AFightVideoListItemView(pugi::xml_node panelXml = {});

  // The list data of the report at the place of RankPKProxy.fightReportArr / BiaoProxy.biaoReportArr;
  // fill, the list's rebuild count, so a rebuilt list fills every row again.
  static nlohmann::json rankRow(std::size_t index, int fill);
  static nlohmann::json biaoRow(std::size_t index, int fill);

  void commitData() override;
  // The replay button's tap.
  void playVideo();

  const std::shared_ptr<CommonView>& head() const { return head_; }
  TTextPtr text(const std::string& name) const;
  TButtonPtr playButton() const { return play_; }

 protected:
  void showPanel() override;

 private:
  std::shared_ptr<PVPReportObject> rankReport() const;
  std::shared_ptr<BiaoReportObject> biaoReport() const;
  void showHead(long long icon);

  TPanelPtr headHolder_, up_, draw_, down_;
  TImagePtr win_, fail_, pitchup_;
  TTextPtr name_, level_, time_;
  TButtonPtr play_;
  std::shared_ptr<CommonView> head_;
  engine::Connection playConn_;
};

}  // namespace dorvane
