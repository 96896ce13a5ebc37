#pragma once
// The star card offer. For now its request opens the star card popup at once and counts the
// calls; the star card work sends its request here.

namespace dorvane {

class StarProxy {
 public:
  static StarProxy& getInstance();
  StarProxy(const StarProxy&) = delete;
  StarProxy& operator=(const StarProxy&) = delete;

  // Asks for the star card offer; its answer opens "popup_star_view".
  void sendGetStar();
  int getStarCalls() const { return getStarCalls_; }

 private:
  StarProxy() = default;
  int getStarCalls_ = 0;
};

}  // namespace dorvane
