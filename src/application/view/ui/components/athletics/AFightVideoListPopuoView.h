#pragma once
// The rank report list of the athletics scene: the player's ranked fight reports, each row
// replaying its fight. The escort report list is the same screen over the escort reports.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"

namespace dorvane {

class AFightVideoListPopuoView : public AthleticsListPopuoView {
 public:
  AFightVideoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();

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
  void build() override;

  Setup setup_;
};

}  // namespace dorvane
