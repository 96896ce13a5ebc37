#pragma once
// The layout list: wraps a toolkit list (listPanel) with what its element describes around it:
// the row template (itemXml), an optional scroll-bar thumb and other child controls. Screens set
// the row factory, data and layout on listPanel. Rows measure zero, so the layout gap is the row
// pitch and the scroll position that brings row i to row 0's place is gap × i.

#include <map>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TList : public engine::Sprite, public IControl {
 public:
  // Points moved per display frame by the glide.
  static constexpr float kGlideStep = 15.0f;

  void setControlInfo(pugi::xml_node xml) override;

  // A fresh inner list of the element's size, not yet shown; the old one loses the selection hook.
  void initUI();
  // Shows the inner list above the element's child controls.
  void showList();
  engine::DisplayObjectPtr sonDisplay(const std::string& name) const;

  // Glides at 15 points a frame until row index is at row 0's place; ignored while gliding or
  // when index is the last target.
  void moveToIndex(int index);
  // Jumps there at once; -1 does nothing. The glide's last target stays.
  void setSelectIndex(int index);
  // While on, each selection change of the inner list glides to the selected row.
  void setIsOpenSelect(bool on);
  // 1 skins the vertical thumb, anything else the horizontal; nothing without a thumb texture.
  void showListScrollBar(int path);

  bool isGliding() const { return moving_; }
  int lastTargetIndex() const { return lastIndex_; }
  bool hasThumbTexture() const { return thumbTexture_ != nullptr; }

  void dispose() override;

  engine::ListPtr listPanel;
  // The row template and the thumb element; nodes of the layout document, which outlives lists.
  pugi::xml_node itemXml;
  pugi::xml_node scrollerXml;
  float ox = 0, oy = 0;
  float wwidth = 0, hheight = 0;
  std::string fileName;

 private:
  void buildChild(pugi::xml_node child);
  void onGlideFrame();
  void stopGlide();
  bool horizontal() const;
  float position() const;
  void setPosition(float p);

  std::map<std::string, engine::DisplayObjectPtr> children_;
  std::shared_ptr<engine::Texture> thumbTexture_;
  LayoutPlacement placement_;
  float step_ = 0;
  float target_ = 0;
  int lastIndex_ = 0;
  int direction_ = 0;
  bool moving_ = false;
  bool openSelect_ = false;
  engine::Connection frameConn_;
  engine::Connection selectConn_;
};

using TListPtr = std::shared_ptr<TList>;

}  // namespace dorvane
