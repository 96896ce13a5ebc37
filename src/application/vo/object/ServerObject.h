#pragma once
// One server area of the server list: its id, name, HTTP base address, chat endpoint, display
// order, state and opening time.

#include <cstdint>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class ServerObject : public BaseObject {
 public:
  explicit ServerObject(const json& obj = json());

  int sId = 0;
  std::string sName;
  // The server's HTTP base address; requests go here once the server is chosen.
  std::string sIP;
  // The chat endpoint: host, ";" and port.
  std::string sHost;
  // Larger first in the list.
  int order = 0;
  // 2: under maintenance, cannot be chosen.
  int stat = 0;
  int load = 0;
  // Opening time in server-clock seconds; 64 bits so that late dates do not wrap.
  std::int64_t cTime = 0;
  std::int64_t uTime = 0;

  bool underMaintenance() const { return stat == 2; }

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
