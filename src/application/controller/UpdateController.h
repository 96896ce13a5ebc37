#pragma once
// Applies a reply's update block ("data") to the model before the request's handler sees the
// reply: the login token, the player record, owned equipment, cards and props, the line-up, the
// equipment placement, and the keys owned by feature parts (server list, story map, mail,
// sign-in, fund, activities), in that fixed order. A key with a null value, and keys not listed,
// are skipped; a bad value of one key never stops the others.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/controller/UpdateOwners.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class UpdateController {
 public:
  using json = nlohmann::json;

  // The error-table id of the full-bag notice.
  static constexpr int kPackFullId = 700006;

  static UpdateController& getInstance();
  UpdateController(const UpdateController&) = delete;
  UpdateController& operator=(const UpdateController&) = delete;

  void updateUser(const json& data);

  // The hooks of the feature parts the update hands keys to.
  UpdateOwners& owners() { return *owners_; }
  // Fresh keeping hooks in place of every installed one (a test's clean slate).
  UpdateOwners& resetOwners();

  // The world-chat line that announces a new five-star card or piece of equipment. The names are
  // escaped: they reach other players' screens as HTML.
  static std::string fiveStarLine(const std::string& userName, const std::string& itemName, bool equipment);

 private:
  UpdateController();

  void applyTid(const json& value);
  void applyUser(const json& block);
  void applyEquipCard(const json& entries);
  void applyGuardCard(const json& entries);
  void applyFund(const json& fund);
  void applyActiveList(const json& entries);
  bool chatIsOk() const;

  std::unique_ptr<UpdateOwners> owners_;
};

}  // namespace dorvane
