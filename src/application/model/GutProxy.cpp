/*
 * Answers scene queries by scanning the plot table for rows of one stage and type and filling
 * records from them. Each query first picks up a table waiting in TableKeeper, then refills the
 * one shared list.
 */
#include "application/model/GutProxy.h"

#include <string>

#include "application/controller/resources/TableKeeper.h"
#include "engine/data/Xml.h"

namespace dorvane {

GutProxy& GutProxy::getInstance() {
  static GutProxy instance;
  return instance;
}

void GutProxy::takeTable() {
  if (auto kept = TableKeeper::getInstance().take("plotDialogueXml")) setGutList(kept->xml);
}

void GutProxy::setGutList(const XmlPtr& xml) { gutXml_ = xml; }

const std::vector<GutPtr>& GutProxy::getGutArr(int pointId, int dialogueType) {
  takeTable();
  // The old records are set aside for refilling, so a line pointer kept from an earlier query may
  // show another scene's text.
  std::vector<GutPtr> spare = std::move(gutArr_);
  gutArr_.clear();
  if (!gutXml_ || !gutXml_->ok()) return gutArr_;
  const std::string stage = std::to_string(pointId);
  const std::string type = std::to_string(dialogueType);
  for (const auto& row : engine::childElements(gutXml_->root(), "dialogue")) {
    // Compared as text: stage 7 matches "7" but not "07".
    if (stage != row.attribute("pointId").as_string() || type != row.attribute("dialogueType").as_string()) continue;
    GutPtr line;
    if (spare.empty()) {
      line = std::make_shared<GutObject>();
    } else {
      line = spare.back();
      spare.pop_back();
    }
    line->fill(row);
    gutArr_.push_back(line);
  }
  return gutArr_;
}

void GutProxy::dispose() { gutData = nlohmann::json::object(); }

}  // namespace dorvane
