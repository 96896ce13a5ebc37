/*
 * Creates the process's one activity counter on first use.
 */
#include "engine/net/NetActivity.h"

namespace engine {

NetActivity& NetActivity::getInstance() {
  static NetActivity instance;
  return instance;
}

}  // namespace engine
