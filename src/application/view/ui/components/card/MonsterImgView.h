#pragma once
// The face of one monster drawn straight into a host panel (the face object itself is never
// shown): the frame of its camp, the camp title, name, level, stars, hit points and attack as
// the monster table gives them, and the big picture. Drawn once; no tap.
//
//   auto face = MonsterImgView::create(panel, monster);
//   face->deletePanel();

#include <memory>
#include <optional>
#include <vector>

#include "application/vo/object/MonsterObject.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class CardFaceParts;

class MonsterImgView : public engine::Sprite {
  struct Key {};

 public:
  using HostPtr = std::shared_ptr<engine::DisplayObjectContainer>;

  // Builds and draws the face into the host; with no record or no host nothing is built.
  static std::shared_ptr<MonsterImgView> create(const HostPtr& parent, MonsterPtr monster, int scenes = 0);
  MonsterImgView(Key, const HostPtr& parent, MonsterPtr monster, int scenes);
  ~MonsterImgView() override;

  // Redraws the attack as the table's attack, plus the record's run-time atk, plus this call's
  // change; the matrix is not applied.
  void updataAtkFun(int addAtk, const std::optional<std::vector<float>>& matrix = std::nullopt);
  // Disposes the element and removes it from the host.
  void deletePanel();

  TPanelPtr cardImg_Panel;
  MonsterPtr cardInfo;
  std::weak_ptr<engine::DisplayObjectContainer> parentPanel;
  bool isPlayed = false;

  int shownHp() const { return shownHp_; }
  int shownAtk() const { return shownAtk_; }

 private:
  void build();
  void applyScenes();
  void drawAtk();

  int scenes_;
  int shownHp_ = 0;
  int shownAtk_ = 0;
  std::unique_ptr<CardFaceParts> parts_;
};

using MonsterImgViewPtr = std::shared_ptr<MonsterImgView>;

}  // namespace dorvane
