#pragma once
// The gift box: the reward packs the server holds for the player, in the order of the last list
// reply, and the requests that fetch and claim them. There is no list before the first list reply,
// and the list is forgotten at logout.

#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"
#include "application/vo/object/GiftObject.h"

namespace dorvane {

class GiftProxy {
 public:
  using json = nlohmann::json;
  using GiftList = std::vector<GiftPtr>;

  static GiftProxy& getInstance();
  GiftProxy(const GiftProxy&) = delete;
  GiftProxy& operator=(const GiftProxy&) = delete;

  // Rows absent (not an array): nothing changes; else one gift per row, in reply order.
  void setgiftList(const json& rows);
  // Removes the first gift of that id.
  void deleteOneGift(int giftId);
  // Keeps exactly the gifts whose id stands in ids, in their present order.
  void deleteGift(const json& ids);
  // Null before the first list reply.
  const std::optional<GiftList>& getGiftList() const { return list_; }

  // "getGifts"; its reply stores the list and opens "popup_gift_view". `automatic` for the fetch
  // the client starts by itself (a full bag), which waits for a request in flight.
  void sendGetGift(bool automatic = false);
  void sendOneGift(int giftId, std::function<void()> completeFun = nullptr);
  void sendAllGift(std::function<void()> completeFun = nullptr);

  void dispose() { list_.reset(); }

  // Points the full bag's gift fetch of the reply update at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  GiftProxy() = default;

  std::optional<GiftList> list_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
