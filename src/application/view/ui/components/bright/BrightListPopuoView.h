#pragma once
// The story map's heads-up panel: the player's level, experience and stamina, the shown map's
// title and fame, stamina purchase, the fame rewards and the two arrows that page through the
// maps (the page is the saved map index). Opened with a point after that point's first win, it
// starts the after-win plot dialogue.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/BrightObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class BrightListPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kTopLevel = "满级";

  // args: "close", the scene's close function (kept, not called); "pointId", the point whose
  // after-win dialogue is due (0 for none).
  BrightListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // Draws the player values: level, experience and stamina.
  void updataInfo();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "BrightListPopuoView"; }

  // What the taps do.
  void prevMap();
  void nextMap();
  void buyVit();
  void showFameRewards();

  int index() const { return index_; }
  int famou() const { return famou_; }
  float expFill() const;
  float vitFill() const;
  const TPanelPtr& panel() const { return panel_; }
  const TButtonPtr& leftBtn() const { return left_; }
  const TButtonPtr& rightBtn() const { return right_; }
  // The title button shown in name_panel; null when the map's icon has no layout button.
  engine::DisplayObjectPtr title() const;
  std::string text(const std::string& control) const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

  // The player record's refresh slot while this panel holds it.
  struct Refresh {
    std::weak_ptr<engine::DisplayObject> view;
    void operator()() const;
  };

 private:
  void build();
  // Shows map `index_` after a change by an arrow (or once on show).
  void page();
  void showMap(int index);
  void showTitle();

  std::function<void()> delFun_;
  int pointId_ = 0;
  EntryViewSupport ui_{"bright"};
  TPanelPtr panel_, namePanel_;
  TButtonPtr left_, right_, vitBtn_, awardBtn_;
  TTextPtr level_, exp_, vit_, fame_;
  TImagePtr expBar_, vitBar_;
  std::vector<BrightPtr> mapArr_;
  int index_ = 0, famou_ = 0, money_ = 0;
  float expFill_ = 0, vitFill_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
