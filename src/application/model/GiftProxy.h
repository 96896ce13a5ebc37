#pragma once
// The gift list. For now the gift request opens the gift popup at once and counts the calls; the
// gift work sends "getGifts" here and opens the popup from its reply.

namespace dorvane {

class GiftProxy {
 public:
  static GiftProxy& getInstance();
  GiftProxy(const GiftProxy&) = delete;
  GiftProxy& operator=(const GiftProxy&) = delete;

  // Asks for the gift list; its answer opens "popup_gift_view".
  void sendGetGift();
  int getGiftCalls() const { return getGiftCalls_; }

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  GiftProxy() = default;
  int getGiftCalls_ = 0;
};

}  // namespace dorvane
