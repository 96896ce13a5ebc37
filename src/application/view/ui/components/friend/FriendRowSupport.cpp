/*
 * Helpers for the friend rows: one builds a layout part into a row's panel, the others read the
 * row's JSON, with 0 standing in for an absent uid or level.
 */
#include "application/view/ui/components/friend/FriendRowSupport.h"

#include <cstdio>

#include "engine/data/Json.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

// With a null itemPanel the part is still built and returned, only without a parent.
TPanelPtr FriendRowSupport::buildPanel(const TPanelPtr& itemPanel, const std::string& part) {
  auto panel = UIMediator::getInstance().instanceUIAs<TPanel>(part);
  if (!panel) {
    std::fprintf(stderr, "[friend] the layout lacks %s\n", part.c_str());
    return nullptr;
  }
  if (itemPanel) itemPanel->addChild(panel);
  return panel;
}

int FriendRowSupport::uid(const nlohmann::json& data) { return engine::readInt(data, "uid", 0); }

void FriendRowSupport::showPlayer(const nlohmann::json& data, const TTextPtr& name, const TTextPtr& level) {
  if (name) name->setText(engine::readString(data, "uname"));
  if (level) level->setText("Lv." + std::to_string(engine::readInt(data, "level", 0)));
}

}  // namespace dorvane
