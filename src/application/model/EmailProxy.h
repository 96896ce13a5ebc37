#pragma once
// The mail state. For now it holds the new-mail mark that the main hall shows and the page the
// list asks for; the mail work fills in the list and its local cache.

namespace dorvane {

class EmailProxy {
 public:
  static EmailProxy& getInstance();
  EmailProxy(const EmailProxy&) = delete;
  EmailProxy& operator=(const EmailProxy&) = delete;

  // New mail is waiting (the hall marks its mail button).
  bool isEmail = false;
  int page = 1;
  bool isTrue = true;
  bool isLoad = false;

  // Logout: forgets the mail state of the player.
  void dispose();

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  EmailProxy() = default;
};

}  // namespace dorvane
