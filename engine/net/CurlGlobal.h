#pragma once
// libcurl's process-wide set-up, done once before the first transfer and undone at exit.

namespace engine {

class CurlGlobal {
 public:
  static CurlGlobal& getInstance();
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;

  // False when libcurl could not initialise; every transfer then fails with an I/O error.
  bool ready() const { return ready_; }

 private:
  CurlGlobal();
  ~CurlGlobal();
  bool ready_ = false;
};

}  // namespace engine
