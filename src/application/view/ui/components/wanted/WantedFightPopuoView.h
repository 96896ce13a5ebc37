#pragma once
// The wanted chase: the stage's day backdrop over its night backdrop, the step counter, and the
// side controls to go one step, fight the monster met and go back to the poster. Each step walks,
// then presents what the server found there; the go lock holds from a go until that presentation
// (or the step request) has ended.

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/ui/components/PopupPanelView.h"
#include "application/vo/object/MonsterObject.h"
#include "application/vo/object/WantedObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TCallout.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class SpiderShowView;

class WantedFightPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  using json = nlohmann::json;

  static constexpr float kMonsterW = 370, kMonsterH = 540;
  static constexpr float kStageCentreX = 384, kStageCentreY = 512;
  static constexpr double kWalkSeconds = 1.2, kFlashSeconds = 0.3;

  // The banner text of an event 1 to 6; empty for any other.
  static std::string bannerText(int event);
  // A word list as the speech bubble offers it: split at ";", a trailing empty entry dropped.
  static std::vector<std::string> wordsOf(const std::string& joined);

  // args: "wanted", "toll", "pathArr", "data" (the step record), "textureArr" (day, night), "close".
  WantedFightPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "WantedFightPopuoView"; }

  // The side controls.
  void go();
  void fight();
  void returnToPoster();

  bool locked() const { return locked_; }
  bool encounter() const { return encounter_; }
  const json& step() const { return step_; }
  const engine::ImagePtr& day() const { return day_; }
  const engine::ImagePtr& night() const { return night_; }
  const TTextPtr& stepText() const { return stepTxt_; }
  const TTextPtr& bannerTextField() const { return msgTxt_; }
  const TPanelPtr& banner() const { return awardPanel_; }
  const TPanelPtr& monsterPanel() const { return monsterPanel_; }
  const TCalloutPtr& speech() const { return speech_; }
  const std::vector<std::string>& words() const { return words_; }
  const std::shared_ptr<engine::Sprite>& content() const { return content_; }

 private:
  void build() override;
  void clearPanel() override;
  void showStep();
  void setWalking();
  void setEncounter();
  void showEncounter(bool met);
  void takeStep(const json& reply);
  void walked();
  void flashed();
  void present(int event);
  void showBanner(const std::string& text);
  void endPresentation();
  void monsterEntrance(bool boss);
  void monsterLoaded(const std::shared_ptr<engine::Texture>& texture, unsigned presentation);
  void entered(unsigned presentation);
  void spider();
  void silver();
  void card();
  void stamina();
  Payload screenPayload() const;

  json screen_;
  json step_;
  WantedObject wanted_;
  Payload args_;
  std::function<void()> delFun_;
  TPanelPtr maskPanel_, monsterPanel_, awardPanel_;
  TTextPtr stepTxt_, nameTxt_, msgTxt_;
  TImagePtr oneImage_, twoImage_;
  std::shared_ptr<engine::Sprite> content_, backdrop_, flashLayer_;
  engine::ImagePtr day_, night_, flash_, monsterPicture_, shadow_;
  TCalloutPtr speech_;
  std::shared_ptr<SpiderShowView> spider_;
  TButtonPtr goBtn_, fightBtn_, returnBtn_;
  std::vector<std::string> words_;
  std::minstd_rand random_{std::random_device{}()};
  float bannerX_ = 0, monsterX_ = 0, monsterY_ = 0;
  unsigned presentation_ = 0;
  bool locked_ = false, encounter_ = false;
  std::vector<engine::Connection> side_;
};

}  // namespace dorvane
