#pragma once
// What the device knows of one network interface, and the status the network monitor reports.

#include <string>
#include <vector>

namespace engine {

struct InterfaceAddress {
  std::string address;    // printable form: "192.168.1.4", "fe80::1"
  std::string ipVersion;  // "IPv4" or "IPv6"
  int prefixLength = -1;  // from the netmask; -1 when the system gave none
};

struct NetworkInterface {
  std::string name;  // "lo", "eth0", "wlan0"
  bool active = false;  // up and running
  bool loopback = false;
  std::vector<InterfaceAddress> addresses;
};

enum class NetworkStatus { Unknown, Available, Unavailable };

}  // namespace engine
