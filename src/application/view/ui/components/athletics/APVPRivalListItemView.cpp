/*
 * Turns a rival into list data and paints that data onto a row. rivalRow() flattens the object
 * into JSON, and commitData() later reads the same keys back into the controls that showPanel()
 * looked up, so a key renamed on one side must be renamed on the other. Controls the template
 * lacks are reported by showPanel().
 */
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/data/Json.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr long long kMaleHead = 90000003;
constexpr long long kFemaleHead = 90000004;

}  // namespace

APVPRivalListItemView::APVPRivalListItemView(pugi::xml_node panelXml) : AthleticsListItemView(panelXml) {}

nlohmann::json APVPRivalListItemView::rivalRow(const PVPRivalObject& r) {
  return {{"uId", r.uId},     {"uName", r.uName}, {"icon", r.icon}, {"gender", r.gender},
          {"level", r.level}, {"win", r.win},     {"num", r.num},   {"rank", r.rank}};
}

// Zero and negative icons fall through to the default heads; gender 0 takes the male one and every
// other value the female one.
long long APVPRivalListItemView::headOf(int icon, int gender) {
  if (icon > 0) return icon;
  return gender == 0 ? kMaleHead : kFemaleHead;
}

std::string APVPRivalListItemView::winText(double win) {
  // Without this test to_chars would write "inf" or "nan" into the row.
  if (!std::isfinite(win)) return "0";
  std::array<char, 64> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), win);
  if (ec != std::errc()) return "0";
  return std::string(buf.data(), end);
}

void APVPRivalListItemView::showPanel() {
  headHolder_ = itemPanel->sonDisplayAs<TPanel>("rfCardImg_panel");
  const bool highlight = bindHighlight();
  fragment_ = itemPanel->sonDisplayAs<TImage>("fragment_Image");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  level_ = itemPanel->sonDisplayAs<TText>("level_txt");
  winRate_ = itemPanel->sonDisplayAs<TText>("winRate_txt");
  battle_ = itemPanel->sonDisplayAs<TText>("battle_txt");
  rank_ = itemPanel->sonDisplayAs<TText>("rank_txt");
  if (!headHolder_ || !highlight || !name_ || !level_ || !winRate_ || !battle_ || !rank_)
    std::fprintf(stderr, "[athletics] a rival row template lacks a control\n");
  // The image stays hidden, as commitData() never shows it again; it is also left out of the check
  // above, so a template may omit it.
  if (fragment_) fragment_->setVisible(false);
}

void APVPRivalListItemView::commitData() {
  // Runs before the data check, so a row holding null data still follows the selection.
  showHighlight();
  const nlohmann::json& d = data();
  if (!itemPanel || !d.is_object() || !d.contains("uId")) return;
  show(name_, engine::readString(d, "uName"));
  show(level_, std::to_string(engine::readInt(d, "level", 0)));
  show(winRate_, winText(engine::readDouble(d, "win", 0)));
  show(battle_, std::to_string(engine::readInt(d, "num", 0)));
  show(rank_, std::to_string(engine::readInt(d, "rank", 0)));
  if (!headHolder_) return;
  // A recycled row shows its new rival's head alone.
  headHolder_->removeChildren(0, -1, true);
  head_ = std::make_shared<CommonView>();
  head_->setName("rival_head");
  head_->setTouchable(false);
  head_->addHead(headOf(engine::readInt(d, "icon", 0), engine::readInt(d, "gender", 0)));
  headHolder_->addChild(head_);
}

}  // namespace dorvane
