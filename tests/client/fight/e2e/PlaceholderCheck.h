/*
 * Flattens the visible tree under a root into drawing order, then looks from each non-empty text
 * back through the images drawn before it. An image is matched to its label entry by texture, and
 * the entry's name and word boxes are scaled to where the image stands. A box that overlaps the
 * text fails the test. The search for one text ends at the first labelled image that covers it
 * whole, and a run that finds no labelled image under any text fails too.
 */
#pragma once
// The check the fight screens share in their end-to-end runs: no placeholder picture under a text
// draws its name or its words there, read from the build's label list.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

// What the generated art says each atlas region shows (the build's label list), found from the
// textures on screen.
class LabelList {
 public:
  LabelList() {
    // Parsing runs without exceptions: malformed text gives a value that is not an object, and the
    // list stays empty. Callers assert on empty() before they rely on it.
    const nlohmann::json list = nlohmann::json::parse(readFile(builtAppDir().parent_path() / "appdir" / "art-labels.json"),
                                  nullptr, false);
    if (list.is_object())
      for (const nlohmann::json& entry : list["pictures"]) entries_.push_back(entry);
  }
  bool empty() const { return entries_.empty(); }
  // The pointer leads into entries_, so it is good only while this list lives; null means that no
  // entry fits the texture.
  const nlohmann::json* of(const engine::Texture& texture) const {
    for (const nlohmann::json& e : entries_) {
      auto t = UIMediator::getInstance().getTexture(e["name"].get<std::string>(),
                                                    std::filesystem::path(e["file"].get<std::string>()).stem().string());
      // Regions of one atlas share a root texture, so the top-left corner, cut to whole pixels,
      // tells them apart.
      if (t && t->root() == texture.root() && static_cast<int>(texture.region().x) == e["x"].get<int>() &&
          static_cast<int>(texture.region().y) == e["y"].get<int>())
        return &e;
    }
    return nullptr;
  }

 private:
  std::vector<nlohmann::json> entries_;
};

struct Drawn {
  engine::DisplayObjectPtr object;
  engine::Rectangle bounds;
};

inline void collect(const engine::DisplayObjectPtr& node, const engine::DisplayObject* stage, std::vector<Drawn>& out) {
  // A hidden or fully transparent node ends the descent, so its children are left out whatever
  // their own state.
  if (!node || !node->visible() || node->alpha() <= 0) return;
  if (std::dynamic_pointer_cast<engine::TextField>(node) || std::dynamic_pointer_cast<engine::Image>(node))
    out.push_back(Drawn{node, node->getBounds(stage)});
  // Parents go in before children and children by index, which is the drawing order the search for
  // images beneath a text depends on.
  if (auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < container->numChildren(); ++i) collect(container->getChildAt(i), stage, out);
}

inline bool intersects(const engine::Rectangle& a, const engine::Rectangle& b) {
  // The comparisons are strict, so boxes that only touch do not count: one ending at x = 10 and
  // one starting there give 10 < 10, false.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline engine::Rectangle onStage(const nlohmann::json& box, const nlohmann::json& entry, const engine::Rectangle& image) {
  // A box is x, y, width, height in the picture's own pixels. With a picture 100 wide drawn 200
  // wide at x = 50, sx is 2, and a box at 10 of width 30 lands at 70 with width 60.
  const float sx = image.width / entry["w"].get<float>(), sy = image.height / entry["h"].get<float>();
  return {image.x + box[0].get<float>() * sx, image.y + box[1].get<float>() * sy, box[2].get<float>() * sx,
          box[3].get<float>() * sy};
}

// No placeholder picture under a text of the popup draws its name or its words there.
inline void expectNothingUnderTexts(const engine::DisplayObjectPtr& root, const LabelList& labels) {
  std::vector<Drawn> drawn;
  // The root itself is the reference space, so all bounds compared below are relative to it.
  collect(root, root.get(), drawn);
  int checked = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    auto text = std::dynamic_pointer_cast<engine::TextField>(drawn[i].object);
    if (!text || text->text().empty() || drawn[i].bounds.width <= 0) continue;
    // Runs from i - 1 down to 0, nearest picture first; for i = 0 the body is never entered, so
    // the unsigned index does not wrap into use.
    for (std::size_t j = i; j-- > 0;) {
      auto image = std::dynamic_pointer_cast<engine::Image>(drawn[j].object);
      if (!image || !image->texture() || !intersects(drawn[j].bounds, drawn[i].bounds)) continue;
      const nlohmann::json* entry = labels.of(*image->texture());
      if (!entry) continue;
      ++checked;
      for (const char* box : {"cornerName", "wordsBox"}) {
        if (entry->contains(box)) {
          EXPECT_FALSE(intersects(onStage((*entry)[box], *entry, drawn[j].bounds), drawn[i].bounds))
              << "the " << box << " of " << (*entry)["name"] << " lies under the text \"" << text->text() << "\"";
        }
      }
      // A picture that covers the whole text hides what lies deeper, so nothing below it needs
      // checking.
      const auto& b = drawn[j].bounds;
      const auto& t = drawn[i].bounds;
      if (b.x <= t.x && b.y <= t.y && b.x + b.width >= t.x + t.width && b.y + b.height >= t.y + t.height) break;
    }
  }
  EXPECT_GT(checked, 0) << "no placeholder under any text was found to check";
}

}  // namespace dorvane::testing
