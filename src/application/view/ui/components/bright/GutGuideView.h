#pragma once
// The plot dialogue of a story point: one line at a time over the map, the speaker's portrait (and
// an optional second picture), the speaker's name and the line; a tap shows the next line. After
// the last line, a point not yet won opens its stage popup. The scene is chosen when the view is
// made: the after-win one once the point's first win has marked it, else the before-fight one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/vo/object/GutObject.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollText.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class GutGuideView : public engine::Sprite {
 public:
  static constexpr float kShade = 0.3f;
  static constexpr float kLeading = 5;
  static constexpr const char* kIndent = "        ";

  GutGuideView(int pointId, std::function<void()> closeFun);

  // Shows the first line, or ends at once when the scene has none. The guide layer calls it
  // once the view is on the layer.
  void open();
  // Shows the next line; after the last one the dialogue ends.
  void next();
  // Ends the dialogue once and calls the close function.
  void delPanel();
  // Stops the dialogue without its ending (no stage popup, no close function): the guide layer
  // takes it off for another or for none. The bottom bar takes touches again.
  void takeOff();

  int pointId() const { return pointId_; }
  int dialogueType() const { return type_; }
  int lineIndex() const { return index_; }
  std::size_t lineCount() const { return lines_.size(); }
  bool closed() const { return closed_; }
  std::string speaker() const;
  std::string message() const;
  const engine::ImagePtr& portrait() const { return portrait_; }
  const engine::ImagePtr& face() const { return face_; }
  const TPanelPtr& panel() const { return panel_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void showLine();
  void showPicture(engine::ImagePtr& slot, const std::string& imageId, float x, float y, float mirror, int depth);
  void onTouch(engine::Event& e);

  int pointId_ = 0;
  int type_ = 0;
  int gender_ = 0;
  std::string uName_;
  std::function<void()> closeFun_;
  // Copies of the scene's lines: the proxy's list is refilled by the next query.
  std::vector<GutObject> lines_;
  int index_ = -1;
  std::string replace_;
  EntryViewSupport ui_{"dialogue"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  TTextPtr name_;
  TScrollTextPtr msg_;
  engine::ImagePtr portrait_, face_;
  bool opened_ = false, closed_ = false, down_ = false;
  engine::Connection touch_;
};

using GutGuideViewPtr = std::shared_ptr<GutGuideView>;

}  // namespace dorvane
