// A request body as it goes out: fields of any shape (player text included) written and signed
// straight from the fields must give the text and key of the body encoded first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "application/utils/connection/RequestKey.h"
#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"

using namespace dorvane;
using json = nlohmann::json;

namespace {

void check(const json& fields) {
  const json body = RequestKey::encodeBody(fields);
  fuzzing::require(RequestKey::bodyText(fields) == engine::dumpJson(body), "the body text differs from the encoded body");
  std::vector<std::string> names = {"absent"};
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) names.push_back(it.key());
  fuzzing::require(RequestKey::sign(fields, names, "K") == RequestKey::compute(body, names, "K"),
                   "the key differs from the encoded body's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzing::text(data, size);
  // The bytes as a field a player typed, valid UTF-8 or not.
  check(json{{"uid", 7}, {"text", input}});
  if (auto parsed = engine::parseJson(input)) check(*parsed);
  return 0;
}
