#pragma once
// The menu bar at the bottom of the screen: six buttons that switch between the main scenes, the
// return screen that the line-up and the shop go back to, and a show/hide latch that lets a scene
// keep the bar over the next scene's hide request.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/event/Payload.h"
#include "application/view/ui/components/mian/CueBtnView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class BottomManager : public engine::Sprite {
  struct Key {};

 public:
  struct Entry {
    std::string name;
    std::string screen;
    int status = 1;
  };
  // Asks for the shop goods and opens the shop; the function is the bar's way back.
  using ShopRequest = std::function<void(std::function<void()> returnFun)>;
  using MapRequest = std::function<void()>;

  static constexpr float lenW = 10;
  static constexpr int kArenaLevel = 15;

  explicit BottomManager(Key);
  static BottomManager& getInstance();
  static std::shared_ptr<BottomManager> shared();

  void showVisible(bool value);
  void initData(std::string name = "", std::optional<Payload::json> data = std::nullopt);
  void setBtnName(std::string name) { btnName_ = std::move(name); }
  const std::string& btnName() const { return btnName_; }
  const std::string& nameSigin() const { return nameSigin_; }
  bool armed() const { return isTrue_; }
  void dispose() override;

  // A press of the named bar button.
  void touchFun(const std::string& buttonName);
  // The shop's way back: the return screen, else the main hall.
  void returnFun();

  // The shop and story-map requests come with their scenes; until then the scenes open directly.
  void setShopRequest(ShopRequest request) { shopRequest_ = std::move(request); }
  // The shop request, for the other ways into the shop; empty while the shop opens directly.
  const ShopRequest& shopRequest() const { return shopRequest_; }
  void setMapRequest(MapRequest request) { mapRequest_ = std::move(request); }
  // The shop request with the caller's own way back (the backpack's props reopen the backpack).
  void requestShop(std::function<void()> returnFun);

  const std::vector<Entry>& menu() const { return menu_; }
  const std::vector<CueBtnViewPtr>& buttons() const { return buttons_; }
  bool built() const { return built_; }

 private:
  void build();
  void openEntry(const Entry& entry);

  std::vector<Entry> menu_;
  std::vector<CueBtnViewPtr> buttons_;
  std::vector<engine::Connection> taps_;
  std::string nameSigin_;
  std::optional<Payload::json> dataObj_;
  std::string btnName_;
  bool isTrue_ = false;
  bool built_ = false;
  double scale_ = 1;
  ShopRequest shopRequest_;
  MapRequest mapRequest_;
  engine::Connection added_;
};

}  // namespace dorvane
