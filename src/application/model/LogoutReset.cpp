/*
 * Adds the callback to the shared model's bowOutSignal and holds the connection in conn_.
 */
#include "application/model/LogoutReset.h"

#include "application/model/AppModelList.h"

namespace dorvane {

LogoutReset::LogoutReset(std::function<void()> dispose)
    : conn_(AppModelList::getInstance().cdataModel().bowOutSignal.add(std::move(dispose))) {}

}  // namespace dorvane
