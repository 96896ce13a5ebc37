#pragma once
// The head-icon chooser's state: the icon chosen in it and the head rows registered since it last
// opened, and the icon change request. The rows are held weakly: the chooser's list owns them.
// Logout forgets both.

#include <memory>
#include <optional>
#include <vector>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"

namespace dorvane {

class ArmedProxy {
 public:
  static ArmedProxy& getInstance();
  ArmedProxy(const ArmedProxy&) = delete;
  ArmedProxy& operator=(const ArmedProxy&) = delete;

  // The image id chosen in the chooser.
  int selectIcon = 0;

  // A new empty row list (the chooser opens).
  void changeHead();
  // Registers a row; nothing while no list exists.
  void addHeadItem(const std::shared_ptr<BasicItemRenderer>& row);
  // Every registered row redraws its highlight against selectIcon, in order.
  void commitHeadData();
  // {icon}: "updateIcon".
  void sendChangeHead(const Payload& data);

  bool hasHeadList() const { return heads_.has_value(); }
  std::size_t headCount() const { return heads_ ? heads_->size() : 0; }

  // Logout: no chosen icon, no list.
  void dispose();

 private:
  ArmedProxy() = default;

  std::optional<std::vector<std::weak_ptr<BasicItemRenderer>>> heads_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
