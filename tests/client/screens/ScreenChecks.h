#pragma once
// What a player's eyes meet on a screen, read from the display tree and the generated art's label
// list: texts inside their panels, texts not hidden by another control of their view, faces that
// show a picture, and picture digits drawn at 1:1 and large enough to read. Each check returns
// the faults it found, one line each, so a test can expect none on a shipped screen and some on
// a doctored one.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/ZoomImage.h"
#include "tests/client/support/ArtLabelChecks.h"

namespace dorvane::testing {

using Faults = std::vector<std::string>;

namespace screenchecks {

inline bool intersects(const engine::Rectangle& a, const engine::Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline float overlapArea(const engine::Rectangle& a, const engine::Rectangle& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Where the text's characters are drawn, in the space of `target`.
inline engine::Rectangle drawnText(const engine::TextField& text, const engine::DisplayObject* target) {
  return text.getTransformationMatrix(target).transformRect(text.textBounds());
}

inline std::string pathOf(const engine::DisplayObject* node) {
  std::string path;
  for (; node; node = node->parent()) {
    const std::string name = node->name().empty() ? "?" : node->name();
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

// Visits every shown object under root in drawing order.
template <typename Visit>
void eachShown(const engine::DisplayObjectPtr& node, Visit&& visit) {
  if (!node || !node->visible() || node->alpha() <= 0) return;
  visit(node);
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i) eachShown(c->getChildAt(i), visit);
}

// The atlas regions of the label list, found by their texture's root and place.
class RegionIndex {
 public:
  explicit RegionIndex(const ArtLabels& labels) : labels_(labels) {}
  const nlohmann::json* of(const engine::Texture& texture) const {
    const auto key = std::make_tuple(texture.root().get(), static_cast<int>(texture.region().x),
                                     static_cast<int>(texture.region().y));
    auto it = found_.find(key);
    if (it != found_.end()) return it->second;
    const nlohmann::json* entry = labels_.of(texture);
    found_[key] = entry;
    return entry;
  }

 private:
  const ArtLabels& labels_;
  mutable std::map<std::tuple<const void*, int, int>, const nlohmann::json*> found_;
};

inline bool isDigitPicture(const std::string& name) {
  static const std::regex digit("number[A-Z]+00(0[0-9]|1[01])(\\.png)?");
  return std::regex_match(name, digit);
}

// A name that says the object shows a face, a head, a portrait or an icon.
inline bool namesAFace(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"head", "avatar", "portrait", "icon", "face", "picture", "bigimg"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace screenchecks

// Every text lies inside the layout rectangle of the panel that holds it (its nearest panel with
// a layout size); a text clipped by a scrolling view is measured by its clip.
inline Faults textsOutsidePanels(const engine::DisplayObjectPtr& root, float tolerance = 2) {
  using namespace screenchecks;
  Faults faults;
  eachShown(root, [&](const engine::DisplayObjectPtr& node) {
    auto text = std::dynamic_pointer_cast<engine::TextField>(node);
    if (!text || text->text().empty()) return;
    const TPanel* panel = nullptr;
    const engine::Sprite* clip = nullptr;
    for (const engine::DisplayObject* up = text->parent(); up && !panel; up = up->parent()) {
      if (auto p = dynamic_cast<const TPanel*>(up); p && p->wwidth > 0 && p->hheight > 0) panel = p;
      else if (auto s = dynamic_cast<const engine::Sprite*>(up); s && s->clipRect() && !clip) clip = s;
    }
    if (!panel) return;
    engine::Rectangle r = drawnText(*text, panel);
    if (r.width <= 0 || r.height <= 0) return;
    if (clip) {
      const engine::Rectangle c = clip->getTransformationMatrix(panel).transformRect(*clip->clipRect());
      const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
      r = {x0, y0, std::min(r.x + r.width, c.x + c.width) - x0, std::min(r.y + r.height, c.y + c.height) - y0};
      if (r.width <= 0 || r.height <= 0) return;
    }
    if (r.x < -tolerance || r.y < -tolerance || r.x + r.width > panel->wwidth + tolerance ||
        r.y + r.height > panel->hheight + tolerance) {
      char where[160];
      std::snprintf(where, sizeof where, "(%.0f, %.0f, %.0f x %.0f) outside the panel's 0-%.0f x 0-%.0f", r.x, r.y,
                    r.width, r.height, panel->wwidth, panel->hheight);
      faults.push_back("the text \"" + text->text() + "\" at " + pathOf(text.get()) + " lies " + where + " of " +
                       pathOf(panel));
    }
  });
  return faults;
}

// Within one view, no text is hidden by a control drawn after it: a picture or another text over
// more than a quarter of its characters. Badges (which pulse over their buttons by design) and the
// objects `aside` names are not taken as covering.
inline Faults textsCovered(const engine::DisplayObjectPtr& view, const std::set<std::string>& aside = {},
                           const ArtLabels* labels = nullptr) {
  using namespace screenchecks;
  std::optional<RegionIndex> regions;
  if (labels) regions.emplace(*labels);
  // A ring (a frame drawn over a face) keeps its middle clear: it hides nothing inside it.
  auto hollow = [&](const engine::Image& image) {
    const nlohmann::json* entry = regions ? regions->of(*image.texture()) : nullptr;
    return entry && entry->value("family", "") == "ring";
  };
  struct Drawn {
    engine::DisplayObjectPtr object;
    engine::Rectangle bounds;
  };
  std::vector<Drawn> drawn;
  // What a scrolling view clips away is not drawn, so it neither hides nor is hidden.
  auto clipped = [&](const engine::DisplayObject& node, engine::Rectangle r) {
    for (const engine::DisplayObject* up = node.parent(); up && up != view.get(); up = up->parent()) {
      auto s = dynamic_cast<const engine::Sprite*>(up);
      if (!s || !s->clipRect()) continue;
      const engine::Rectangle c = s->getTransformationMatrix(view.get()).transformRect(*s->clipRect());
      const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
      r = {x0, y0, std::max(0.0f, std::min(r.x + r.width, c.x + c.width) - x0),
           std::max(0.0f, std::min(r.y + r.height, c.y + c.height) - y0)};
    }
    return r;
  };
  std::function<void(const engine::DisplayObjectPtr&)> collect = [&](const engine::DisplayObjectPtr& node) {
    if (!node || !node->visible() || node->alpha() <= 0) return;
    if (aside.count(node->name()) || std::dynamic_pointer_cast<ZoomImage>(node)) return;
    if (auto t = std::dynamic_pointer_cast<engine::TextField>(node); t && !t->text().empty())
      drawn.push_back({node, clipped(*node, drawnText(*t, view.get()))});
    else if (auto i = std::dynamic_pointer_cast<engine::Image>(node)) {
      if (i->texture() && !hollow(*i)) drawn.push_back({node, clipped(*node, node->getBounds(view.get()))});
    } else if (!std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node) &&
               !std::dynamic_pointer_cast<engine::TextField>(node) && node->alpha() >= 1) {
      // A quad or a batch of pictures; a see-through quad is a modal shade, under which the
      // popup above it is the view on top.
      drawn.push_back({node, clipped(*node, node->getBounds(view.get()))});
    }
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
      for (int k = 0; k < c->numChildren(); ++k) collect(c->getChildAt(k));
  };
  collect(view);
  Faults faults;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    auto text = std::dynamic_pointer_cast<engine::TextField>(drawn[i].object);
    if (!text) continue;
    const engine::Rectangle& t = drawn[i].bounds;
    const float area = t.width * t.height;
    if (area <= 0) continue;
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      if (overlapArea(drawn[j].bounds, t) <= area / 4) continue;
      // The same words drawn again over themselves hide nothing.
      if (auto other = std::dynamic_pointer_cast<engine::TextField>(drawn[j].object); other && other->text() == text->text())
        continue;
      // What the text's own control draws with it (a label's shadow or glyph batch) is the text.
      if (drawn[j].object->parent() == text->parent() &&
          (!std::dynamic_pointer_cast<engine::Image>(drawn[j].object) ||
           dynamic_cast<const engine::Label*>(text->parent())))
        continue;
      // A picture with nothing drawn (a hit area, an empty slot) hides nothing.
      if (auto image = std::dynamic_pointer_cast<engine::Image>(drawn[j].object);
          image && (image->texture()->width() <= 1 || image->alpha() < 0.2f))
        continue;
      faults.push_back("the text \"" + text->text() + "\" at " + pathOf(text.get()) + " is covered by " +
                       pathOf(drawn[j].object.get()));
      break;
    }
  }
  return faults;
}

// Every face, head, portrait and icon shows a picture: an image named for one (or inside a
// container named for one) has a texture larger than the empty 1 x 1 stand-in, and a head panel
// (or a card face's portrait panel) of a layout size holds a shown picture. `allowedEmpty` names the objects a screen leaves empty
// on purpose.
inline Faults facesWithoutPictures(const engine::DisplayObjectPtr& root, const std::set<std::string>& allowedEmpty = {}) {
  using namespace screenchecks;
  Faults faults;
  auto faceOwner = [&](const engine::DisplayObject* node) -> const engine::DisplayObject* {
    for (int depth = 0; node && depth < 3; ++depth, node = node->parent())
      if (namesAFace(node->name())) return node;
    return nullptr;
  };
  auto allowed = [&](const engine::DisplayObject* node) {
    for (; node; node = node->parent())
      if (allowedEmpty.count(node->name())) return true;
    return false;
  };
  eachShown(root, [&](const engine::DisplayObjectPtr& node) {
    if (allowed(node.get())) return;
    if (auto image = std::dynamic_pointer_cast<engine::Image>(node)) {
      const engine::DisplayObject* owner = faceOwner(image.get());
      if (!owner) return;
      const auto& texture = image->texture();
      if (!texture || (texture->width() <= 1 && texture->height() <= 1))
        faults.push_back("the face " + pathOf(image.get()) + " shows no picture");
      return;
    }
    auto panel = std::dynamic_pointer_cast<TPanel>(node);
    if (!panel || panel->wwidth < 16 || panel->hheight < 16 || !namesAFace(panel->name())) return;
    if (panel->name().find("_panel") == std::string::npos) return;
    // A list row draws its picture beside its template panel, so the row is searched: any shown
    // picture over the panel's place counts. A card face's portrait panel holds its picture
    // itself: the face's own background and frame lie over the same place.
    std::string lower = panel->name();
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool holdsItsOwn = lower.find("bigimg") != std::string::npos;
    engine::DisplayObjectPtr row = panel->parent() && !holdsItsOwn ? panel->parent()->shared_from_this() : panel;
    const engine::Rectangle place =
        panel->getTransformationMatrix(row.get()).transformRect({0, 0, panel->wwidth, panel->hheight});
    bool shown = false;
    eachShown(row, [&](const engine::DisplayObjectPtr& inner) {
      const bool picture =
          std::dynamic_pointer_cast<engine::Button>(inner) ||  // an icon drawn as a button's skin
          [&] {
            auto i = std::dynamic_pointer_cast<engine::Image>(inner);
            return i && i->texture() && i->texture()->width() > 1;
          }();
      if (picture && intersects(inner->getBounds(row.get()), place)) shown = true;
    });
    if (!shown) faults.push_back("the head panel " + pathOf(panel.get()) + " holds no picture");
  });
  return faults;
}

// Picture digits are drawn at 1:1, and their characters are at least 16 points high wherever
// their pictures are 18 or more high (room for the character and its outline). Digits inside a
// container `scaledBy` names are drawn at the scale given there; their characters must still be
// 16 high.
inline Faults smallDigits(const engine::DisplayObjectPtr& root, const ArtLabels& labels,
                          const std::map<std::string, float>& scaledBy = {}) {
  using namespace screenchecks;
  RegionIndex regions(labels);
  Faults faults;
  eachShown(root, [&](const engine::DisplayObjectPtr& node) {
    auto image = std::dynamic_pointer_cast<engine::Image>(node);
    if (!image || !image->texture()) return;
    const nlohmann::json* entry = regions.of(*image->texture());
    if (!entry || !isDigitPicture((*entry)["name"].get<std::string>())) return;
    // A card or monster face is drawn smaller as a whole where a screen shows it small (a hand
    // box, a list row, a head panel); its digits are measured on the face.
    const engine::DisplayObject* space = root.get();
    for (const engine::DisplayObject* up = image->parent(); up && up->parent(); up = up->parent())
      if (up->parent()->name() == "CardImgView" || up->name().rfind("cardImgPanel", 0) == 0) {
        space = up;  // the face's panel, whose own scale fits the face to its place
        break;
      }
    const engine::Rectangle b = image->getBounds(space);
    const float w = (*entry)["w"].get<float>(), h = (*entry)["h"].get<float>();
    const std::string name = (*entry)["name"].get<std::string>();
    float scale = 1;
    for (const engine::DisplayObject* up = image->parent(); up; up = up->parent())
      if (auto it = scaledBy.find(up->name()); it != scaledBy.end()) {
        scale = it->second;
        break;
      }
    if (std::fabs(b.width - w * scale) > 0.5f || std::fabs(b.height - h * scale) > 0.5f) {
      char size[96];
      std::snprintf(size, sizeof size, " is drawn %.1f x %.1f, not at its %.0f x %.0f", b.width, b.height, w, h);
      faults.push_back("the digit " + name + " at " + pathOf(image.get()) + size);
      return;
    }
    if (h >= 18 && (!entry->contains("wordsBox") || (*entry)["wordsBox"][3].get<float>() * scale < 16))
      faults.push_back("the digit " + name + " at " + pathOf(image.get()) + " draws its character under 16 high");
  });
  return faults;
}

// Every check on one screen; `view` is its topmost view.
inline Faults screenFaults(const std::vector<engine::DisplayObjectPtr>& roots, const engine::DisplayObjectPtr& view,
                           const ArtLabels& labels, const std::set<std::string>& aside = {},
                           const std::set<std::string>& allowedEmpty = {}) {
  // The page level of the VIP screen is drawn at 0.86 by design.
  static const std::map<std::string, float> scaledDigits = {{"vipLevelS1_panel", 0.86f}};
  Faults all;
  auto add = [&](Faults f) { all.insert(all.end(), f.begin(), f.end()); };
  for (const auto& root : roots) {
    add(textsOutsidePanels(root));
    add(facesWithoutPictures(root, allowedEmpty));
    add(smallDigits(root, labels, scaledDigits));
  }
  if (view) add(textsCovered(view, aside, &labels));
  return all;
}

inline std::string joined(const Faults& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

}  // namespace dorvane::testing
