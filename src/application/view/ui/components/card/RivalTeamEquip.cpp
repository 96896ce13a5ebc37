/*
 * Holds the one shared instance, created on the first call.
 */
#include "application/view/ui/components/card/RivalTeamEquip.h"

namespace dorvane {

RivalTeamEquip& RivalTeamEquip::getInstance() {
  static RivalTeamEquip instance;
  return instance;
}

}  // namespace dorvane
