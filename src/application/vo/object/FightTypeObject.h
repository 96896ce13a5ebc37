#pragma once
// The request to start a fight, handed by a screen to FightProxy::startOneFight: the kind, how it
// is played, and the kind's start data.

#include <optional>
#include <string>

#include "application/event/Payload.h"
#include "application/vo/object/BaseObject.h"

namespace dorvane {

class FightTypeObject : public BaseObject {
 public:
  explicit FightTypeObject(const json& obj = json());

  // The starter's label; the dispatcher does not read it.
  std::string name;
  // Stage name of a kind-1 fight; the result popup shows it.
  std::string tollgateName;
  // The fight kind, 1 to 10.
  int type = 1;
  // 1 played turn by turn, 2 resolved by the server in one request and replayed.
  int startType = 1;
  // The kind's start data; its functions and records (a return callback, a bandit record) ride in
  // the payload's side map. None for the tutorial demo.
  std::optional<Payload> data;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
