// The chat socket's bytes: a frame head read and checked as the connection reads it, then the
// body decoded by the message registry. A message that decodes must encode again, and its encoding
// must decode to the same encoding (nothing the reader accepts is lost or changed on a second trip).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/MessgUtil.h"
#include "halvoret/common/net/NetEvent.h"
#include "halvoret/common/net/PackageHead.h"
#include "halvoret/common/net/PackageProcesser.h"
#include "halvoret/common/vo/ChatNotify.h"
#include "halvoret/common/vo/ChatRequest.h"
#include "halvoret/common/vo/CommandNotify.h"
#include "halvoret/common/vo/LoginRequest.h"

using namespace dorvane;

namespace {

const MessageType* const kTypes[] = {&ChatNotify::type(), &ChatRequest::type(), &CommandNotify::type(),
                                     &LoginRequest::type()};

// A message decoded from a body, encoded and decoded again, must come back byte for byte.
void roundTrip(const IMessage& msg) {
  MessgUtil codec;
  auto frame = codec.writeMsg(msg);
  fuzzing::require(frame.has_value(), "a decoded message does not encode again");
  const std::vector<std::uint8_t> first = frame->bytes();
  CppData body(std::vector<std::uint8_t>(first.begin() + PackageHead::headLen, first.end()));
  body.readShort();
  auto again = codec.readMsg(body, msg.clazz());
  fuzzing::require(again != nullptr, "an encoded message does not decode");
  auto second = codec.writeMsg(*again);
  fuzzing::require(second && second->bytes() == first, "a message changed on its second trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::ByteArray in(std::vector<std::uint8_t>(data, data + size));

  // The reader's head checks: nothing is allocated from a length it has not bounded.
  if (in.bytesAvailable() >= PackageHead::headLen) {
    PackageHead head;
    head.parse(in);
    const long long frameBytes = static_cast<long long>(head.bodySize) + 8;
    if (PackageHead::checkFlag(head.flag) && head.bodyLength() >= 2 && frameBytes <= (1 << 20) &&
        in.bytesAvailable() >= static_cast<std::size_t>(head.bodyLength())) {
      CppData body;
      in.readBytes(body, static_cast<std::size_t>(head.bodyLength()));
      PackageProcesser& front = PackageProcesser::getInstance();
      for (const MessageType* t : kTypes) front.registerMsg(*t);
      std::shared_ptr<IMessage> got;
      auto listen = front.addEventListener(NetEvent::RECEIVE_MESSAGE, [&](engine::Event& e) {
        if (auto* net = dynamic_cast<NetEvent*>(&e)) got = net->mesage;
      });
      front.receveData(head, body);
      if (got) roundTrip(*got);
    }
  }

  // Every registered type straight from the bytes, as a body without its id.
  for (const MessageType* t : kTypes) {
    CppData body(std::vector<std::uint8_t>(data, data + size));
    MessgUtil codec;
    if (auto msg = codec.readMsg(body, *t)) roundTrip(*msg);
  }
  return 0;
}
