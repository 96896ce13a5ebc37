/*
 * Shows one fight report in a row and replays it. The row data holds a list name and a place, not
 * the report itself; rankReport() and biaoReport() turn these into a record from the matching
 * proxy, and both commitData() and playVideo() go through them. Rank reports also show a rank
 * change and an outcome, while escort reports leave those parts hidden.
 */
#include "application/view/ui/components/athletics/AFightVideoListItemView.h"

#include <cstdio>

#include "application/model/BiaoProxy.h"
#include "application/model/FightProxy.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// The qualified call runs Label's own setText, even if TText overrides it.
void show(const TTextPtr& text, const std::string& value) {
  if (text) text->engine::Label::setText(value);
}

void hide(const engine::DisplayObjectPtr& part) {
  if (part) part->setVisible(false);
}

TTextPtr numOf(const TPanelPtr& panel) { return panel ? panel->sonDisplayAs<TText>("num_txt") : nullptr; }

// Looks up the record at the row's index. A missing index reads as -1 and gives null, as does one
// past the end: in a list of three, 2 is the last valid place. The entry found may itself be null,
// so callers must test the result.
template <typename T>
std::shared_ptr<T> at(const std::optional<std::vector<std::shared_ptr<T>>>& list, const nlohmann::json& d) {
  if (!list) return nullptr;
  const int i = engine::readInt(d, "index", -1);
  return i >= 0 && static_cast<std::size_t>(i) < list->size() ? (*list)[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

AFightVideoListItemView::AFightVideoListItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

nlohmann::json AFightVideoListItemView::rankRow(std::size_t index, int fill) {
  return {{"report", "rank"}, {"index", index}, {"fill", fill}};
}
nlohmann::json AFightVideoListItemView::biaoRow(std::size_t index, int fill) {
  return {{"report", "biao"}, {"index", index}, {"fill", fill}};
}

void AFightVideoListItemView::showPanel() {
  headHolder_ = itemPanel->sonDisplayAs<TPanel>("rfCardImg_panel");
  up_ = itemPanel->sonDisplayAs<TPanel>("rankUpTxt_panel");
  draw_ = itemPanel->sonDisplayAs<TPanel>("rankDrawTxt_panel");
  down_ = itemPanel->sonDisplayAs<TPanel>("rankDownTxt_panel");
  win_ = itemPanel->sonDisplayAs<TImage>("winIcon_Image");
  fail_ = itemPanel->sonDisplayAs<TImage>("failIcon_Image");
  pitchup_ = itemPanel->sonDisplayAs<TImage>("pitchup_Image");
  name_ = itemPanel->sonDisplayAs<TText>("name_txt");
  level_ = itemPanel->sonDisplayAs<TText>("level_txt");
  time_ = itemPanel->sonDisplayAs<TText>("time_txt");
  play_ = itemPanel->sonDisplayAs<TButton>("playVideo_btn");
  // pitchup_ is left out of this test, so a template without it is not reported; where it exists
  // it is simply hidden.
  if (!headHolder_ || !up_ || !draw_ || !down_ || !win_ || !fail_ || !name_ || !level_ || !time_ || !play_)
    std::fprintf(stderr, "[athletics] a report row template lacks a control\n");
  hide(pitchup_);
  if (play_) playConn_ = play_->triggeredSignal.add([this] { playVideo(); });
}

std::shared_ptr<PVPReportObject> AFightVideoListItemView::rankReport() const {
  // The list name is checked before the index is used, so a row resolves to at most one of the two
  // kinds.
  if (engine::readString(data(), "report") != "rank") return nullptr;
  return at(RankPKProxy::getInstance().fightReportArr, data());
}

std::shared_ptr<BiaoReportObject> AFightVideoListItemView::biaoReport() const {
  if (engine::readString(data(), "report") != "biao") return nullptr;
  return at(BiaoProxy::getInstance().biaoReportArr, data());
}

void AFightVideoListItemView::commitData() {
  if (!itemPanel) return;
  auto rank = rankReport();
  auto biao = biaoReport();
  if (!rank && !biao) return;
  // Rows are reused, so the outcome parts of the former report are hidden before the new one turns
  // on its own.
  for (const engine::DisplayObjectPtr& part : {engine::DisplayObjectPtr(up_), engine::DisplayObjectPtr(draw_),
                                               engine::DisplayObjectPtr(down_), engine::DisplayObjectPtr(win_),
                                               engine::DisplayObjectPtr(fail_)})
    hide(part);
  if (rank) {
    show(name_, rank->rivalName);
    show(level_, std::to_string(rank->rivalLevel));
    show(time_, rank->ctime);
    showHead(rank->rivalIcon);
    // The outcome follows the rank change alone.
    const TPanelPtr& panel = rank->rankChange > 0 ? up_ : rank->rankChange < 0 ? down_ : draw_;
    if (panel) panel->setVisible(true);
    // A change of 3 shows the up panel with "3" and the win icon, -2 the down panel with "-2" and
    // the fail icon, and 0 the draw panel with the fail icon.
    show(numOf(panel), std::to_string(rank->rankChange));
    // Written into the proxy's own record, so whoever else reads that report sees the flag too.
    rank->winFlag = rank->rankChange > 0 ? 1 : 0;
    const TImagePtr& icon = rank->winFlag == 1 ? win_ : fail_;
    if (icon) icon->setVisible(true);
    return;
  }
  show(name_, biao->rivalName);
  show(level_, std::to_string(biao->rivalLevel));
  show(time_, biao->ctime);
  // The icon id is converted to a 64-bit number through JSON, with 0 as the fallback.
  showHead(engine::asInt64(nlohmann::json(biao->rivalIcon), 0));
}

void AFightVideoListItemView::showHead(long long icon) {
  if (!headHolder_) return;
  // A recycled row shows its new report's head alone.
  headHolder_->removeChildren(0, -1, true);
  head_ = std::make_shared<CommonView>();
  head_->setName("rival_head");
  // The head takes no touches of its own.
  head_->setTouchable(false);
  head_->addHead(icon);
  headHolder_->addChild(head_);
}

// The report is looked up again at the tap, so the replay is of the record now at the row's place.
// Its kind sets the fight type, 4 for rank and 8 for escort, and infoId names the fight. If no
// report is found, nothing starts.
void AFightVideoListItemView::playVideo() {
  FightTypeObject fight;
  fight.name = "战报录像";
  fight.startType = 2;
  if (auto rank = rankReport()) {
    fight.type = 4;
    fight.data = Payload().with("infoId", rank->infoId);
  } else if (auto biao = biaoReport()) {
    fight.type = 8;
    fight.data = Payload().with("infoId", biao->infoId);
  } else {
    return;
  }
  FightProxy::getInstance().startOneFight(fight);
}

TTextPtr AFightVideoListItemView::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

}  // namespace dorvane
