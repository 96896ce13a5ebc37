#pragma once
// One row of the tower ranking: name, level, tower level reached and place, on a background by
// place, with the head picture inside its frame. The row's data is a "totalRank" row.

#include <pugixml.hpp>

#include "engine/display/Image.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImageText.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class PataRankListItemView : public BasicItemRenderer {
 public:
  static constexpr float kRowPitch = 126;

  explicit PataRankListItemView(pugi::xml_node panelXml);

  // The ranking atlas's background of a place.
  static const char* backgroundOf(int rank);

  void commitData() override;
  void dispose() override;

  const std::string& background() const { return backgroundName_; }
  const TImageTextPtr& rankText() const { return rank_; }

 protected:
  void showPanel() override;

 private:
  void showHead(long long imageId);

  TTextPtr name_, level_, battle_;
  TImageTextPtr rank_;
  engine::DisplayObjectPtr frame_;
  engine::ImagePtr background_, head_;
  std::string backgroundName_;
  long long shownHead_ = -1;
};

}  // namespace dorvane
