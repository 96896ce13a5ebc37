#pragma once
// A per-player object forgets its player at logout by holding one of these: while it lives,
// every logout (the model's bowOutSignal) runs the owner's dispose(). The owner keeps it as a
// member, so the connection ends with the owner and bowOut is not edited for each object.
//
//   class PataProxy { … void dispose(); LogoutReset logoutReset_{*this}; };

#include <functional>

#include "engine/signal/Connection.h"

namespace dorvane {

class LogoutReset {
 public:
  explicit LogoutReset(std::function<void()> dispose);
  template <typename Owner>
  explicit LogoutReset(Owner& owner) : LogoutReset(std::function<void()>([&owner] { owner.dispose(); })) {}

  LogoutReset(const LogoutReset&) = delete;
  LogoutReset& operator=(const LogoutReset&) = delete;

 private:
  engine::Connection conn_;
};

}  // namespace dorvane
