#pragma once
// The wanted poster: the suspect's picture, name, description and stars, the rewards on its head,
// the stamp once it is caught, and the side controls to chase it, refresh the poster or go back
// to the story map.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/ui/components/PopupPanelView.h"
#include "application/vo/object/WantedObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CardOrEquipView;

class WantedPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  using json = nlohmann::json;

  static constexpr const char* kCaughtText = "该嫌犯已捉拿归案,可刷新通缉令再进行抓捕";
  static constexpr const char* kFreeResetText = "每天有1次免费的刷新次数，是否刷新？";
  static constexpr const char* kShortOfIngots = "您的元宝不足";
  static constexpr float kPictureW = 300, kPictureH = 436;

  // args: "wanted" (plain record), "toll" (plain stage record), "data" (the step record, absent
  // after a catch), "close".
  WantedPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "WantedPopuoView"; }

  // The side controls.
  void arrest();
  void refurbish();
  void returnToMap();

  // Draws the poster from the record (also after a refresh).
  void draw();
  void takeReset(const WantedPtr& record);

  const WantedObject& wanted() const { return wanted_; }
  const json& screenData() const { return screen_; }
  const engine::ImagePtr& picture() const { return picture_; }
  const TImagePtr& stamp() const { return stamp_; }
  const std::vector<std::shared_ptr<CardOrEquipView>>& rewards() const { return rewards_; }
  int resetCost() const;

 private:
  void build() override;
  void clearPanel() override;
  void clearDrawing();
  void drawBoss();
  void drawRewards();
  void pictureLoaded(const std::shared_ptr<engine::Texture>& texture, unsigned drawing);
  void stampIn();
  void sendReset();

  json screen_;
  WantedObject wanted_;
  std::function<void()> delFun_;
  TPanelPtr monsterPanel_, contextPanel_, awardPanel_, rankPanel_;
  TImagePtr stamp_, line_;
  TTextPtr monsterName_, contextName_, context_, name1_, name2_;
  std::shared_ptr<engine::Sprite> description_;
  engine::ImagePtr picture_;
  std::vector<std::shared_ptr<CardOrEquipView>> rewards_;
  float stampX_ = 0, stampY_ = 0;
  unsigned drawing_ = 0;
  std::vector<engine::Connection> side_;
};

}  // namespace dorvane
