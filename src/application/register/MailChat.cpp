// The classes of mail and chat.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerMailChatClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
