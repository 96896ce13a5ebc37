#pragma once
// Where a card face finds the equipment of the rank arena rival's line-up. The rank arena's proxy
// keeps that line-up and installs itself here when it is made; without a source, or while no
// rival line-up is held, rival cards get no bonus.

#include <functional>
#include <optional>

#include "application/model/CDataModel.h"

namespace dorvane {

class RivalTeamEquip {
 public:
  using Source = std::function<std::optional<CDataModel::EquipLine>(int line)>;

  static RivalTeamEquip& getInstance();
  RivalTeamEquip(const RivalTeamEquip&) = delete;
  RivalTeamEquip& operator=(const RivalTeamEquip&) = delete;

  // Null forgets the source.
  void setSource(Source source) { source_ = std::move(source); }
  std::optional<CDataModel::EquipLine> getTeamLineEquip(int line) const {
    return source_ ? source_(line) : std::nullopt;
  }

 private:
  RivalTeamEquip() = default;
  Source source_;
};

}  // namespace dorvane
