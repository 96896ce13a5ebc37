#pragma once
// What the generated art says each atlas region shows (the build's label list beside the
// application directory), and the check that no placeholder draws its name or its words where a
// text of the screen lies over it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

class ArtLabels {
 public:
  ArtLabels() {
    const auto file = builtAppDir().parent_path() / "appdir" / "art-labels.json";
    const nlohmann::json list = nlohmann::json::parse(readFile(file), nullptr, false);
    if (list.is_object())
      for (const nlohmann::json& entry : list["pictures"]) entries_.push_back(entry);
  }
  bool empty() const { return entries_.empty(); }

  // The entry of the atlas region a texture shows, among the atlases loaded now; null if none.
  const nlohmann::json* of(const engine::Texture& texture) const {
    for (const nlohmann::json& e : entries_) {
      auto t = UIMediator::getInstance().getTexture(
          e["name"].get<std::string>(), std::filesystem::path(e["file"].get<std::string>()).stem().string());
      if (t && t->root() == texture.root() && static_cast<int>(texture.region().x) == e["x"].get<int>() &&
          static_cast<int>(texture.region().y) == e["y"].get<int>())
        return &e;
    }
    return nullptr;
  }
  std::string wordsOf(const std::string& name) const {
    for (const nlohmann::json& e : entries_)
      if (e["name"] == name) return e.value("words", std::string());
    return "<no " + name + ">";
  }
  // The entry of the picture of that name; null if none.
  const nlohmann::json* named(const std::string& name) const {
    for (const nlohmann::json& e : entries_)
      if (e["name"] == name) return &e;
    return nullptr;
  }
  // The words drawn on the picture of that name in that file, "" when none.
  std::string wordsOf(const std::string& name, const std::string& file) const {
    for (const nlohmann::json& e : entries_)
      if (e.value("name", "") == name && e.value("file", "") == file) return e.value("words", std::string());
    return "<no label for " + name + " in " + file + ">";
  }

 private:
  std::vector<nlohmann::json> entries_;
};

struct DrawnObject {
  engine::DisplayObjectPtr object;
  engine::Rectangle bounds;  // in the root's space
};

inline void collectDrawn(const engine::DisplayObjectPtr& node, const engine::DisplayObject* root,
                         std::vector<DrawnObject>& out) {
  if (!node || !node->visible() || node->alpha() <= 0) return;
  if (std::dynamic_pointer_cast<engine::TextField>(node) || std::dynamic_pointer_cast<engine::Image>(node))
    out.push_back(DrawnObject{node, node->getBounds(root)});
  if (auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < container->numChildren(); ++i) collectDrawn(container->getChildAt(i), root, out);
}

// Every text shown under a node.
inline std::set<std::string> textsUnder(const engine::DisplayObjectPtr& root) {
  std::set<std::string> out;
  if (!root) return out;
  std::vector<DrawnObject> drawn;
  collectDrawn(root, root.get(), drawn);
  for (const DrawnObject& d : drawn)
    if (auto t = std::dynamic_pointer_cast<engine::TextField>(d.object); t && !t->text().empty()) out.insert(t->text());
  return out;
}

// No placeholder picture under a text of the tree draws its name or its words there. Unless
// `throughHolders`, the pictures beneath one that holds the whole text are not looked at.
// Several roots (each measured in its own space) are taken as one screen drawn in their order.
inline void expectNothingUnderTexts(const std::vector<engine::DisplayObjectPtr>& roots, const ArtLabels& labels,
                                    const std::string& screen = "", bool throughHolders = false) {
  auto intersects = [](const engine::Rectangle& a, const engine::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  std::vector<DrawnObject> drawn;
  for (const engine::DisplayObjectPtr& root : roots) collectDrawn(root, root.get(), drawn);
  int checked = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    auto text = std::dynamic_pointer_cast<engine::TextField>(drawn[i].object);
    if (!text || text->text().empty() || drawn[i].bounds.width <= 0) continue;
    for (std::size_t j = i; j-- > 0;) {
      auto image = std::dynamic_pointer_cast<engine::Image>(drawn[j].object);
      if (!image || !image->texture() || !intersects(drawn[j].bounds, drawn[i].bounds)) continue;
      const nlohmann::json* entry = labels.of(*image->texture());
      if (!entry) continue;
      ++checked;
      const engine::Rectangle& b = drawn[j].bounds;
      for (const char* box : {"cornerName", "wordsBox"}) {
        if (!entry->contains(box)) continue;
        const nlohmann::json& r = (*entry)[box];
        const float sx = b.width / (*entry)["w"].get<float>(), sy = b.height / (*entry)["h"].get<float>();
        const engine::Rectangle onStage{b.x + r[0].get<float>() * sx, b.y + r[1].get<float>() * sy,
                                        r[2].get<float>() * sx, r[3].get<float>() * sy};
        EXPECT_FALSE(intersects(onStage, drawn[i].bounds))
            << screen << ": the " << box << " of " << (*entry)["name"] << " lies under the text \"" << text->text()
            << "\"";
      }
      const engine::Rectangle& t = drawn[i].bounds;
      // A picture that holds the whole text hides what lies beneath it.
      if (!throughHolders && b.x <= t.x && b.y <= t.y && b.x + b.width >= t.x + t.width &&
          b.y + b.height >= t.y + t.height)
        break;
    }
  }
  EXPECT_GT(checked, 0) << screen << ": no placeholder under any text was found to check";
}

inline void expectNothingUnderTexts(const engine::DisplayObjectPtr& root, const ArtLabels& labels,
                                    const std::string& screen = "", bool throughHolders = false) {
  expectNothingUnderTexts(std::vector<engine::DisplayObjectPtr>{root}, labels, screen, throughHolders);
}

}  // namespace dorvane::testing
