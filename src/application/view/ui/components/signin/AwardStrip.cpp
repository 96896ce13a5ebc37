/*
 * Splits an award string into entries and either lays them out as views or passes them on as JSON.
 * show keeps no state: the caller holds the returned views and hands them back on the next call,
 * which takes them off the box before adding new ones.
 */
#include "application/view/ui/components/signin/AwardStrip.h"

#include "application/view/ui/common/WidgetSupport.h"

namespace dorvane {

std::vector<std::string> AwardStrip::entries(const std::string& award) {
  if (award.empty()) return {};
  return WidgetSupport::split(award, ';');
}

nlohmann::json AwardStrip::floating(const std::string& award) {
  nlohmann::json out = nlohmann::json::array();
  for (const std::string& e : entries(award))
    if (!e.empty()) out.push_back(e);
  return out;
}

std::vector<AwardViewPtr> AwardStrip::show(TScrollContainer& box, const std::string& award, int columns,
                                           std::vector<AwardViewPtr> old) {
  // This runs before the award is looked at, so an empty award simply clears the box.
  for (const auto& view : old) box.removeContent(view, true);
  std::vector<AwardViewPtr> views;
  const auto list = entries(award);
  int nonEmpty = 0;
  for (const auto& e : list) nonEmpty += e.empty() ? 0 : 1;
  const float w = box.wwidth, h = box.hheight;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].empty()) continue;
    const auto parts = WidgetSupport::split(list[i], ',');
    // A skipped entry still uses up its index, so the later ones keep their places.
    if (parts.size() < 3) continue;
    auto view = std::make_shared<AwardView>();
    view->setFileName(box.fileName());
    box.addContent(view);
    view->setType(static_cast<int>(WidgetSupport::toNumber(parts[0])), WidgetSupport::toNumber(parts[1]),
                  static_cast<int>(WidgetSupport::toNumber(parts[2])));
    const float vw = view->width(), vh = view->height();
    const float at = static_cast<float>(i);
    float x = 0;
    // For a box 500 wide, views 80 wide and 4 columns, the gap is (500 - 320) / 5 = 36: entry 0
    // sits at 36, entry 1 at 152, and entry 3 at 384, ending 36 short of the edge.
    if (columns > 0) x = (w - static_cast<float>(columns) * vw) / static_cast<float>(columns + 1) * (at + 1) + vw * at;
    else if (nonEmpty == 1) x = (w - vw) / 2;
    else x = (w - 2 * vw) / 3 * (at + 1) + vw * at;
    view->setPosition(x, (h - vh) / 2);
    views.push_back(view);
  }
  return views;
}

}  // namespace dorvane
