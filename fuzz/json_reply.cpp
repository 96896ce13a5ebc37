// A reply body of the game server as the request framework reads it: parsed, its server time
// taken, its update block applied to the model and its result read as an error id.

#include <cstddef>
#include <cstdint>

#include "application/controller/UpdateController.h"
#include "application/model/AppModelList.h"
#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTables.h"

using namespace dorvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::loadShippedTables();
  UpdateController::getInstance().resetOwners();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = engine::parseJson(fuzzing::text(data, size));
  if (!parsed || !parsed->is_object()) return 0;
  const nlohmann::json* result = engine::findKey(*parsed, "result");
  if (!result) return 0;
  (void)engine::asDouble(engine::findKey(*parsed, "time") ? *engine::findKey(*parsed, "time") : nlohmann::json());
  (void)engine::asInt(*result, 0);
  auto& model = AppModelList::getInstance().cdataModel();
  if (!model.userObject) model.installUserObject();
  if (const nlohmann::json* block = engine::findKey(*parsed, "data")) UpdateController::getInstance().updateUser(*block);
  // A fresh player for the next input, as at a logout.
  model.bowOut();
  return 0;
}
