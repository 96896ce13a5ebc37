#pragma once
// The story-map state. For now it holds what the logout reset touches: the fetch-again flag and
// the index of the map last shown; the story-map work keeps the index in the login file.

namespace dorvane {

class BrightProxy {
 public:
  static BrightProxy& getInstance();
  BrightProxy(const BrightProxy&) = delete;
  BrightProxy& operator=(const BrightProxy&) = delete;

  // The next visit to the story map fetches the maps again.
  bool isTrue = true;
  // The index of the map last shown, as a position in the map list.
  int mapIdex() const { return mapIdex_; }
  void setMapIdex(int index) { mapIdex_ = index; }
  // Opens the story map; the story-map work asks for the maps first. For now the map opens at
  // once and the calls are counted.
  void sendTollgate();
  int tollgateCalls() const { return tollgateCalls_; }

  // Logout: the next player starts from the first map. Nothing is written for the default record
  // that stands in after logout; the leaving player's saved index stays for their next login.
  void resetMapIdex() { mapIdex_ = 0; }

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  BrightProxy() = default;
  int mapIdex_ = 0;
  int tollgateCalls_ = 0;
};

}  // namespace dorvane
