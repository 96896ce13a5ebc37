#pragma once
// The claim states of the current map's fame rewards; the reply opens the fame popup.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetFamouController : public BaseController {
 public:
  // {famou: the earned fame, pointId: the map's fame key}.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
