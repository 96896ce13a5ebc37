#pragma once
// The activity hall's icon bar: one icon per listed activity, four to a page, arrows to page,
// and a tap on an icon opens its activity's panel. A lit arrow shows its pressed picture at rest.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class GameActivityListPopuoView : public FeatureSubView {
 public:
  static constexpr int kPageSize = 4;
  static constexpr float kRowGap = 120;

  // args: "index", the position of the activity shown first among the listed ones.
  GameActivityListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "GameActivityListPopuoView"; }

  // Page p, clamped; the arrows lit by where it stands.
  void selectPage(int page);
  int page() const { return page_; }
  int lastPage() const { return lastPage_; }
  bool leftLit() const;
  bool rightLit() const;
  // The activities the bar shows, by panel id.
  std::vector<int> shownIds() const;
  const TListPtr& list() const { return list_; }
  const TButtonPtr& leftButton() const { return left_; }
  const TButtonPtr& rightButton() const { return right_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void chooseRow(int index);
  static void lightArrow(const TButtonPtr& arrow, bool lit);

  EntryViewSupport ui_{"gameActivity"};
  TPanelPtr panel_;
  TListPtr list_;
  TButtonPtr left_, right_;
  std::vector<int> ids_;
  int page_ = 0, lastPage_ = -1;
  bool closed_ = false;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
