#pragma once
// The battle's backdrop and the player's corner: loads the day and night pictures a round names,
// reveals the hidden battle (the clouds part) once the first day picture has arrived, fades the
// day layer out and in without end, keeps the time-of-day and weather dials, and shows the
// player's portrait with the first character of the player's name as its badge.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/FightDataObject.h"
#include "engine/display/Image.h"
#include "engine/time/Timer.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/MaskedSprite.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FightSceneView;

class FightPropertyView : public std::enable_shared_from_this<FightPropertyView> {
 public:
  static constexpr double kTickMs = 100;
  static constexpr int kFadeTicks = 50;
  static constexpr double kTurn = 0.3;
  static constexpr float kHiddenTurn = -1.57f;

  static std::shared_ptr<FightPropertyView> create(TPanelPtr backdrop, TPanelPtr timeless, TPanelPtr ventris,
                                                   std::weak_ptr<FightSceneView> scene);
  FightPropertyView(TPanelPtr backdrop, TPanelPtr timeless, TPanelPtr ventris, std::weak_ptr<FightSceneView> scene);
  ~FightPropertyView();

  void getFightData(const FightDataPtr& round);
  void delEvent();
  // Shows the hidden battle and starts the cross-fade; the hub calls it itself when no day
  // picture can come (a first round that is no ready round, a file that never loads).
  void revealScene();
  static void disposeImage(const engine::DisplayObjectPtr& image);
  // The first code point of a UTF-8 text (empty for an empty text).
  static std::string firstCharacter(const std::string& text);

  std::string timeBg;
  int timeless = 0;
  int ventris = 0;
  int tolLoad = 0;
  int loaded = 0;
  // The cross-fade phase t is fadeTick / 50; the day layer's opacity is 1 - t.
  int fadeTick = 0;
  int path = 1;
  double startTime() const { return static_cast<double>(fadeTick) / kFadeTicks; }
  bool fading() const { return timeer_ && timeer_->running(); }

  TPanelPtr fBgDay_panel, fBgNight_panel;
  engine::ImagePtr timeBgAImg, timeBgBImg, portrait, timelessImg, timelessTurnImg, ventrisImg;

 private:
  void build();
  void loadPortrait();
  void changeTimeless(int v);
  void changeVentris(int v);
  void loadBackdrop(const std::string& pair);
  void pictureArrived(bool day, int load, const std::shared_ptr<engine::Texture>& texture);
  void crossFade();
  engine::ImagePtr imageSizedTo(const std::shared_ptr<engine::Texture>& texture, const TPanelPtr& panel) const;

  TPanelPtr backdrop_, timeless_, ventris_;
  std::weak_ptr<FightSceneView> scene_;
  TPanelPtr headImg_, timelessHead_, timelessBian_, ventrisHead_;
  std::vector<std::unique_ptr<MaskedSprite>> masks_;
  std::unique_ptr<engine::Timer> timeer_;
  engine::Connection tick_;
  // Each backdrop load has its number; pictures of an older load are dropped.
  int load_ = 0;
  std::string loading_;
  bool remembered_ = false;
  bool closed_ = false;
};

}  // namespace dorvane
