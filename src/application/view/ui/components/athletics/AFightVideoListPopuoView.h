#pragma once
// The rank report list of the athletics scene: the player's ranked fight reports, each row
// replaying its fight. The escort report list is the same screen over the escort reports.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class AFightVideoListPopuoView : public FeatureSubView {
 public:
  // args: "close", the scene's close function, kept and never called.
  AFightVideoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return shortName_; }

  bool closed() const { return closed_; }
  const TListPtr& list() const { return list_; }
  const std::function<void()>& delFun() const { return delFun_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 protected:
  struct Setup {
    const char* shortName;
    const char* panel;
    const char* list;
    const char* refresh;
  };
  AFightVideoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                           Setup setup);
  virtual void sendReports();
  // The rows of the proxy's reports; empty when there are none.
  virtual std::vector<nlohmann::json> rows();

  int fills_ = 0;

 private:
  void build();

  Setup setup_;
  std::string shortName_;
  std::function<void()> delFun_;
  EntryViewSupport ui_{"athleticsReports"};
  TPanelPtr panel_;
  TListPtr list_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
