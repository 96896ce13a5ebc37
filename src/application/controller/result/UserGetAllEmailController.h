#pragma once
// The "getAllMails" request. One page of the mailbox. The reply's update block brings the page's
// player mails, the content of the system mails asked for and new announcements; the handler then stores the page count. A
// paging request that ends without its page (error, refusal, no reply) clears the proxy's
// isLoad, so the next pull asks for the same page again.

#include <functional>

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetAllEmailController : public BaseController {
 public:
  static constexpr const char* kInterface = "getAllMails";

  ~UserGetAllEmailController() override;
  void start(const Payload& data = Payload()) override;

 private:
  int page_ = 1;
  bool paging_ = false;
  bool loaded_ = false;
};

}  // namespace dorvane
