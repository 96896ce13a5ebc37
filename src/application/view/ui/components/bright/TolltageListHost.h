#pragma once
// The story map's scroller until the map screens are built: it takes the scene's request for a
// map background on the signal the map hears, names the map to the stage points and reports the
// background laid out, so the scene opens as it will with the real map under it.

#include <string>

#include "application/view/ui/components/SubViewHost.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class TolltageListHost : public SubViewHost {
 public:
  TolltageListHost(std::string name, std::weak_ptr<BaseMediator> host);

  void delPanel() override;
  // The map background last asked for, and how often.
  const std::string& mapBg() const { return mapBg_; }
  int backgrounds() const { return backgrounds_; }

 private:
  void showBackground(const Payload& p);

  std::string mapBg_;
  int backgrounds_ = 0;
  engine::Connection bgConn_;
};

}  // namespace dorvane
