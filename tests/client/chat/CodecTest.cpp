// The chat frame and its field codec, byte for byte: the head, the four game messages, every
// wire type (texts at their limit, records present and absent, arrays of records and of arrays,
// byte fields), declarations the codec must refuse, and bodies too short to decode.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvoret/common/net/CppData.h"
#include "halvoret/common/net/MessageType.h"
#include "halvoret/common/net/MessgUtil.h"
#include "halvoret/common/net/NetEvent.h"
#include "halvoret/common/net/PackageHead.h"
#include "halvoret/common/net/PackageProcesser.h"
#include "halvoret/common/vo/ChatNotify.h"
#include "halvoret/common/vo/ChatRequest.h"
#include "halvoret/common/vo/CommandNotify.h"
#include "halvoret/common/vo/LoginRequest.h"

namespace dorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole frame as it goes on the wire.
Bytes wire(const IMessage& msg) {
  // Encoding takes two steps: writeMsg leaves a placeholder as the body size, and finishFrame puts
  // in the real one once the length is known. A message that cannot be encoded fails the test and
  // gives an empty vector.
  MessgUtil codec;
  auto frame = codec.writeMsg(msg);
  EXPECT_TRUE(frame) << codec.lastError();
  if (!frame) return {};
  PackageProcesser::finishFrame(*frame);
  return frame->bytes();
}

// The fields alone, after the 15 head bytes and the 2-byte id.
Bytes fieldsOf(const IMessage& msg) {
  Bytes all = wire(msg);
  // An empty or cut frame gives no fields, rather than an iterator past the end.
  return all.size() < 17 ? Bytes() : Bytes(all.begin() + 17, all.end());
}

// A body (id and fields) as the connection hands it to the front.
CppData bodyOf(const Bytes& frame) { return CppData(Bytes(frame.begin() + 15, frame.end())); }

template <typename T>
std::shared_ptr<T> decode(const Bytes& frame) {
  // The body still begins with the id, and readMsg expects to start at the fields, so the id is
  // read off first. The result is null if the decoding fails. The type comes from T and not from
  // the id in the frame.
  CppData body = bodyOf(frame);
  body.readShort();
  MessgUtil codec;
  return std::dynamic_pointer_cast<T>(codec.readMsg(body, T::type()));
}

TEST(ChatFrame, ALoginRequestForPlayer100001IsTheTwentyFiveBytesOfTheFormat) {
  LoginRequest login;
  login.userID = 100001;
  // The flag 0xABCD takes four bytes, then the size 0x11 takes four. That size is 17 = 25 - 8,
  // everything after the flag and the size itself: 7 more head bytes, the 2-byte id 0x7903, and
  // two ints. 100001 is 0x000186A1, and the last int is the default userType 1.
  EXPECT_EQ(wire(login), (Bytes{0x00, 0x00, 0xAB, 0xCD, 0x00, 0x00, 0x00, 0x11, 0x01, 0x01, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x79, 0x03, 0x00, 0x01, 0x86, 0xA1, 0x00, 0x00, 0x00, 0x01}));
}

TEST(ChatFrame, TheHeadReadsBackAndOnlyItsOwnFlagPasses) {
  CppData head = PackageHead::getHead(30980);
  EXPECT_EQ(head.length(), 17u);
  EXPECT_EQ(head.position(), 17u);
  // getHead leaves the position behind the 17 bytes it wrote, ready for fields to be appended, so
  // reading it back needs a rewind.
  head.setPosition(0);
  PackageHead h;
  h.parse(head);
  EXPECT_EQ(h.flag, 43981);
  EXPECT_EQ(h.bodySize, 1);  // the placeholder until the frame is finished
  EXPECT_EQ(h.ssFlag, 1);
  EXPECT_EQ(h.type, 1);
  EXPECT_EQ(h.isEncryption, 0);
  EXPECT_EQ(h.other, 0);
  // parse stops after the 15 head bytes, which makes the id the next thing to read.
  EXPECT_EQ(head.readShort(), 30980);
  EXPECT_TRUE(PackageHead::checkFlag(43981));
  EXPECT_FALSE(PackageHead::checkFlag(0xABCE));
}

TEST(ChatFrame, TextsGoOutAsACountAndTheirUtf8Bytes) {
  struct Case {
    std::string text;
    Bytes bytes;
  };
  const Case cases[] = {
      {"abc", {0x00, 0x03, 0x61, 0x62, 0x63}},
      {"", {0x00, 0x00}},
      {"世", {0x00, 0x03, 0xE4, 0xB8, 0x96}},
  };
  for (const auto& c : cases) {
    CommandNotify notice;
    notice.content = c.text;
    // The content follows three ints, hence the offset of 12 bytes. The count in front of a text
    // is in bytes, not characters: the single Chinese character gives 3.
    const Bytes fields = fieldsOf(notice);
    ASSERT_EQ(fields.size(), 12 + c.bytes.size()) << c.text;
    EXPECT_EQ(Bytes(fields.begin() + 12, fields.end()), c.bytes) << c.text;
  }
}

TEST(ChatFrame, AChatRequestWithoutAnAddresseeNameRoundTrips) {
  ChatRequest line;
  line.userID = 80011;
  line.username = "试剑客";
  line.chatType = 2;
  line.itemType = 3;
  line.itemId = 90000003;
  line.message = "大家好";
  // The offset 17 + 4 + 11 + 4 = 36 is where the addressee's name starts. An empty name still
  // takes its two count bytes; leaving them out would shift all the fields behind it.
  const Bytes frame = wire(line);
  // userID, username (2 + 9), forUserId, then the empty forUserName as 00 00.
  ASSERT_GT(frame.size(), 17u + 4 + 11 + 4 + 2);
  EXPECT_EQ(frame[17 + 4 + 11 + 4], 0x00);
  EXPECT_EQ(frame[17 + 4 + 11 + 4 + 1], 0x00);

  // The server's line has the same fields in the same order.
  Bytes asNotify = frame;
  // Byte 16 is the low byte of the id, so 0x7901 becomes 0x7902 and the rest of the frame stays
  // untouched.
  asNotify[16] = 0x02;
  auto back = decode<ChatNotify>(asNotify);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userID, 80011);
  EXPECT_EQ(back->username, "试剑客");
  EXPECT_EQ(back->forUserId, 0);
  EXPECT_EQ(back->forUserName, "");
  EXPECT_EQ(back->chatType, 2);
  EXPECT_EQ(back->itemType, 3);
  EXPECT_EQ(back->itemId, 90000003);
  EXPECT_EQ(back->message, "大家好");
}

TEST(ChatFrame, ATextOf65535BytesEncodesAndOneMoreIsRefused) {
  MessgUtil codec;
  CommandNotify notice;
  // 65535 is the largest value a two-byte count can hold. One byte more must be refused, since a
  // wrapped count of 0 would make the reader take the text for further fields.
  notice.content.assign(65535, 'x');
  auto frame = codec.writeMsg(notice);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->length(), 17u + 12 + 2 + 65535);
  notice.content.push_back('x');
  EXPECT_FALSE(codec.writeMsg(notice));
  // The error names the field that failed, which the caller could not tell from the empty result.
  EXPECT_NE(codec.lastError().find("content"), std::string::npos);
}

// A record type and a message that holds every wire type, declared as the game declares its own.
struct Piece : IMessage {
  int a = 0;
  std::string s;
  // The order of the properties is the order on the wire. The member pointers let the codec read
  // and set the fields of any Piece, and the static is built once, at first use.
  static const MessageType& type() {
    static const MessageType t = MessageType::of<Piece>(
        1, "Piece", {MessageType::prop("a", {"int"}, &Piece::a), MessageType::prop("s", {"String"}, &Piece::s)});
    return t;
  }
  // The codec receives an IMessage and finds the field table through this call when writing. When
  // reading there is no object yet, so the type is passed in.
  const MessageType& clazz() const override { return type(); }
};

struct Everything : IMessage {
  std::int16_t sh = 0;
  std::int8_t by = 0;
  bool flag = false;
  std::shared_ptr<Piece> child;
  std::vector<std::shared_ptr<Piece>> pieces;
  std::vector<std::vector<int>> grid;
  std::vector<std::uint8_t> raw;
  static const MessageType& type() {
    // Wire types are listed from the outside in: grid is a list of arrays of ints. Record types
    // are given as their own MessageType, so Piece::type() is built while this table is.
    static const MessageType t = MessageType::of<Everything>(
        2, "Everything",
        {MessageType::prop("sh", {"short"}, &Everything::sh), MessageType::prop("by", {"byte"}, &Everything::by),
         MessageType::prop("flag", {"boolean"}, &Everything::flag),
         MessageType::prop("child", {Piece::type()}, &Everything::child),
         MessageType::prop("pieces", {"Array", Piece::type()}, &Everything::pieces),
         MessageType::prop("grid", {"ArrayList", "Array", "int"}, &Everything::grid),
         MessageType::prop("raw", {"ByteArray"}, &Everything::raw)});
    return t;
  }
  const MessageType& clazz() const override { return type(); }
};

TEST(ChatCodec, EveryWireTypeWritesItsBytesAndReadsBack) {
  Everything e;
  e.sh = -2;
  e.by = 7;
  e.flag = true;
  auto piece = [](int a, std::string s) {
    auto p = std::make_shared<Piece>();
    p->a = a;
    p->s = std::move(s);
    return p;
  };
  // The child is still null at this point, and the second piece and the second row are empty, so
  // the bytes below also cover the empty forms.
  e.pieces = {piece(1, "x"), piece(2, "")};
  e.grid = {{5}, {}};
  e.raw = {0xDE, 0xAD};
  const Bytes absentChild = {
      0xFF, 0xFE,                                      // short -2
      0x07,                                            // byte
      0x01,                                            // boolean
      0x00,                                            // absent record: the presence byte alone
      0x00, 0x02,                                      // two pieces, no presence bytes
      0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x78,        //   1, "x"
      0x00, 0x00, 0x00, 0x02, 0x00, 0x00,              //   2, ""
      0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05,  // [[5], []]
      0x00, 0x00,                                      //
      0x00, 0x02, 0xDE, 0xAD};                         // the byte field
  EXPECT_EQ(fieldsOf(e), absentChild);

  e.child = piece(9, "c");
  Bytes presentChild = absentChild;
  const Bytes child = {0x01, 0x00, 0x00, 0x00, 0x09, 0x00, 0x01, 0x63};
  // Offset 4 comes after the short, the byte and the boolean. The lone 0x00 found there is
  // replaced by 0x01 and the record's fields, the int 9 and the text "c"; the bytes around it do
  // not change.
  presentChild.erase(presentChild.begin() + 4);
  presentChild.insert(presentChild.begin() + 4, child.begin(), child.end());
  EXPECT_EQ(fieldsOf(e), presentChild);

  auto back = decode<Everything>(wire(e));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sh, -2);
  EXPECT_EQ(back->by, 7);
  EXPECT_TRUE(back->flag);
  ASSERT_TRUE(back->child);
  EXPECT_EQ(back->child->a, 9);
  EXPECT_EQ(back->child->s, "c");
  ASSERT_EQ(back->pieces.size(), 2u);
  EXPECT_EQ(back->pieces[0]->s, "x");
  EXPECT_EQ(back->pieces[1]->a, 2);
  EXPECT_EQ(back->grid, (std::vector<std::vector<int>>{{5}, {}}));
  EXPECT_EQ(back->raw, (Bytes{0xDE, 0xAD}));
}

// Names a wire type that the codec does not know. The declaration itself can be built, and the
// refusal comes when a message is written or read.
struct Odd : IMessage {
  int a = 0;
  static const MessageType& type() {
    static const MessageType t = MessageType::of<Odd>(
        3, "Odd", {MessageType::prop("a", {"long"}, &Odd::a)});
    return t;
  }
  const MessageType& clazz() const override { return type(); }
};

// An array declared without the type of its elements.
struct Headless : IMessage {
  std::vector<int> list;
  static const MessageType& type() {
    static const MessageType t =
        MessageType::of<Headless>(4, "Headless", {MessageType::prop("list", {"Array"}, &Headless::list)});
    return t;
  }
  const MessageType& clazz() const override { return type(); }
};

TEST(ChatCodec, ADeclarationItCannotFollowIsRefusedBothWays) {
  MessgUtil codec;
  EXPECT_FALSE(codec.writeMsg(Odd()));
  EXPECT_NE(codec.lastError().find("long"), std::string::npos);
  EXPECT_FALSE(codec.writeMsg(Headless()));
  CppData body(Bytes{0x00, 0x00, 0x00, 0x01});
  EXPECT_EQ(codec.readMsg(body, Odd::type()), nullptr);
  // 00 00 would be a valid count for an empty list. The refusal therefore comes from the
  // declaration and does not depend on there being an element to decode.
  CppData list(Bytes{0x00, 0x00});
  EXPECT_EQ(codec.readMsg(list, Headless::type()), nullptr);
}

TEST(ChatCodec, ABodyTooShortGivesNoMessageAndLeftoverBytesAreIgnored) {
  LoginRequest login;
  login.userID = 5;
  Bytes frame = wire(login);
  MessgUtil codec;
  // The login has 8 bytes of fields, so the cuts leave from 7 down to 0 bytes. Each of them must
  // be refused, including a cut between the two ints, where the first one is still complete.
  for (std::size_t cut = 1; cut <= 8; ++cut) {
    CppData body(Bytes(frame.begin() + 17, frame.end() - static_cast<std::ptrdiff_t>(cut)));
    EXPECT_EQ(codec.readMsg(body, LoginRequest::type()), nullptr) << cut;
  }
  // Three bytes too many do no harm: decoding ends with the last declared field.
  frame.insert(frame.end(), {0x01, 0x02, 0x03});
  auto back = decode<LoginRequest>(frame);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userID, 5);
  EXPECT_EQ(back->userType, 1);

  // A text whose count runs past the body, and a piece count of 32768 with no pieces behind it.
  CppData longText(Bytes{0x00, 0x00, 0x1F, 0x41, 0, 0, 0, 1, 0, 0, 0, 0, 0xFF, 0xFF, 0x61});
  // The count 0xFFFF asks for 65535 bytes and a single one is there.
  EXPECT_EQ(codec.readMsg(longText, CommandNotify::type()), nullptr);
  // short, byte, boolean, absent child, then the piece count.
  CppData missingPieces(Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00});
  // The count 0x8000 has to be read as unsigned. Taken as a negative number it would give no
  // pieces, and the four zero bytes left would pass as an empty grid and an empty byte field, so a
  // broken body would decode.
  EXPECT_EQ(codec.readMsg(missingPieces, Everything::type()), nullptr);
}

TEST(ChatFront, AnUnregisteredIdArrivesAsItsRawBodyAndAShortBodyRaisesNothing) {
  auto& front = PackageProcesser::getInstance();
  // The front decodes only the ids registered with it, and this registration gives the test one
  // known id beside an unknown one.
  front.registerMsg(CommandNotify::type());
  std::vector<std::shared_ptr<NetEvent>> got;
  auto listen = front.addEventListener(NetEvent::RECEIVE_MESSAGE, [&](engine::Event& e) {
    // The event is passed by reference for the time of the call, so a copy is kept for the checks
    // made afterwards.
    got.push_back(std::make_shared<NetEvent>(*dynamic_cast<NetEvent*>(&e)));
  });
  PackageHead head;

  CppData unknown(Bytes{0x79, 0x1F, 0xCA, 0xFE});
  front.receveData(head, unknown);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->mesageId, 0x791F);
  EXPECT_EQ(got[0]->mesage, nullptr);
  ASSERT_TRUE(got[0]->rawBody);
  // The front has already read the id, so a listener can go straight on with the fields. 0xCAFE is
  // read as unsigned, since a signed short would give a negative number.
  EXPECT_EQ(got[0]->rawBody->position(), 2u);
  EXPECT_EQ(got[0]->rawBody->readUnsignedShort(), 0xCAFE);

  CommandNotify notice;
  notice.cType = 8003;
  // receveData is given the body without the 15 head bytes, as the connection would pass it.
  CppData known = bodyOf(wire(notice));
  front.receveData(head, known);
  ASSERT_EQ(got.size(), 2u);
  auto decoded = std::dynamic_pointer_cast<CommandNotify>(got[1]->mesage);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->cType, 8003);
  EXPECT_EQ(got[1]->mesageId, CommandNotify::kId);

  // The id 0x7904 is the registered one, but its fields need at least 14 bytes, three ints and a
  // text count, and two are there. The listener is not called, so the count stays at two.
  CppData shortBody(Bytes{0x79, 0x04, 0x00, 0x00});
  front.receveData(head, shortBody);
  EXPECT_EQ(got.size(), 2u);
}

TEST(ChatFront, NothingIsSentOrQueuedWhileTheFrontIsShutDown) {
  auto& front = PackageProcesser::getInstance();
  // The front is shared by the whole test program, so an earlier test may have started it.
  front.shutDown();
  LoginRequest login;
  // True says that the message could be encoded, not that it was sent. A caller cannot learn from
  // it whether the front is running.
  EXPECT_TRUE(front.sendObj(login));  // encoded, then dropped
  // There may be no connection object at all, depending on what ran before, so the queue is
  // checked only if one exists.
  if (QLTSocket* socket = front.connection()) {
    EXPECT_EQ(socket->queuedFrames(), 0u);
  }
  EXPECT_FALSE(front.started());
}

}  // namespace
}  // namespace dorvane
