#pragma once
// The skill-name banner of the battle, one after another: the launcher's portrait slides in on
// its frame, the stripe (FightSkillNameBg) crosses the stage with the skill's name, and all leaves
// again; then the end callback runs with its argument. A banner that cannot show (no skill record,
// a launcher without a picture, a picture that never arrives) is skipped: the callback still runs
// once.

#include <functional>
#include <memory>
#include <optional>

#include "application/view/fight/PVE/effect/FightSkillNameBg.h"
#include "application/vo/object/FightActionObject.h"
#include "application/vo/object/FightDataObject.h"
#include "engine/display/Sprite.h"

namespace dorvane {

class FightSceneView;

class FightSkillNameEffect : public std::enable_shared_from_this<FightSkillNameEffect> {
 public:
  using ActionPtr = std::shared_ptr<FightActionObject>;
  using Callback = std::function<void(const ActionPtr&)>;
  static constexpr float kScale = 0.8f;
  static constexpr double kSlide = 0.1;
  // A launcher's picture that has not arrived by then is given up on.
  static constexpr double kPictureWait = 3.0;

  explicit FightSkillNameEffect(std::weak_ptr<FightSceneView> scene);
  ~FightSkillNameEffect();

  void showEffect(const ActionPtr& action, Callback completeFun, ActionPtr completeFunData = nullptr);
  void removeEffect();

  bool running() const { return static_cast<bool>(completeFun); }
  engine::SpritePtr skillNameView;
  FightSkillNameBgPtr _skillNameBg;
  SkillPtr skillObj;
  std::optional<FightDataObject::ShortIdEntry> realIdObj;
  bool _isSelf = true;
  int launchImgId = 0;
  Callback completeFun;
  ActionPtr completeFunData;
  engine::DisplayObjectPtr launchImgBg, launchImg;

 private:
  void pictureArrived(const engine::DisplayObjectPtr& picture);
  void exit();
  void finish();

  std::weak_ptr<FightSceneView> _scene;
  // Counts banners, so a late picture of an earlier one is dropped.
  int serial_ = 0;
};

}  // namespace dorvane
