/*
 * Hands the type to the event base and keeps shared ownership of the message or raw body.
 */
#include "halvoret/common/net/NetEvent.h"

#include <utility>

namespace dorvane {

NetEvent::NetEvent(std::string type, std::shared_ptr<IMessage> mesage, std::shared_ptr<CppData> rawBody, int mesageId)
    : engine::Event(std::move(type)), mesage(std::move(mesage)), rawBody(std::move(rawBody)), mesageId(mesageId) {}

}  // namespace dorvane
