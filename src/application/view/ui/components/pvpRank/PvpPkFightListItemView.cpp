/*
 * Fills a recycled rival row from its JSON entry and turns a tap on the row button into a
 * callback. showPanel looks up the template's controls once and connects the button; each
 * commitData then rebuilds rival_ and from it redraws the texts, the award and the heads. The tap
 * hands on whatever rival_ holds at that moment, so the button follows the row's latest data. A
 * control the template lacks is logged and then passed over.
 */
#include "application/view/ui/components/pvpRank/PvpPkFightListItemView.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "application/model/CardProxy.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/WidgetSupport.h"

namespace dorvane {

namespace {

// A win value as plain decimal text: 51 reads "51", 68.5 reads "68.5".
std::string plainNumber(double v) {
  // Whole numbers go through long long because the stream keeps six digits: 1234567 would come out
  // as 1.23457e+06. The 1e15 bound keeps the cast in range.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream out;
  out << v;
  return out.str();
}

bool readsAsInt(const std::string& s, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(s, &used);
    // The whole string must be used up: "12a" stops after two of three characters and is refused,
    // although out already holds 12. Empty or overflowing text throws and is refused as well.
    return used == s.size();
  } catch (...) {
    return false;
  }
}

void setText(const TTextPtr& t, const std::string& s) {
  if (t) t->engine::Label::setText(s);
}

}  // namespace

PvpPkFightListItemView::PvpPkFightListItemView(pugi::xml_node panelXml, StartFun start)
    : PvpPkFightListItemView(panelXml, std::move(start), "pvpPkFight_btn") {}

PvpPkFightListItemView::PvpPkFightListItemView(pugi::xml_node panelXml, StartFun start, std::string buttonName)
    : BasicItemRenderer(panelXml), start_(std::move(start)), buttonName_(std::move(buttonName)) {}

PvpPkFightListItemView::~PvpPkFightListItemView() = default;

void PvpPkFightListItemView::showPanel() {
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  levelTxt_ = itemPanel->sonDisplayAs<TText>("level_txt");
  winTxt_ = itemPanel->sonDisplayAs<TText>("win_txt");
  rankTxt_ = itemPanel->sonDisplayAs<TText>("rank_txt");
  coinTxt_ = itemPanel->sonDisplayAs<TText>("coin_txt");
  goldTxt_ = itemPanel->sonDisplayAs<TText>("gold_txt");
  shengwTxt_ = itemPanel->sonDisplayAs<TText>("shengw_txt");
  for (int i = 0; i < kHeads; ++i) slots_[i] = itemPanel->sonDisplayAs<TPanel>("cardImg" + std::to_string(i + 1));
  button_ = itemPanel->sonDisplayAs<TButton>(buttonName_);
  if (!nameTxt_ || !levelTxt_ || !winTxt_ || !rankTxt_ || !coinTxt_ || !goldTxt_ || !shengwTxt_ || !button_ ||
      !slots_[0] || !slots_[1] || !slots_[2])
    std::fprintf(stderr, "[pvpRank] a rival row template lacks a control\n");
  if (button_) conns_.push_back(button_->triggeredSignal.add([this] { tapButton(); }));
}

void PvpPkFightListItemView::commitData() {
  if (!itemPanel || !data().is_object()) return;
  // A fresh record per commit, so a callback still holding the previous rival keeps it unchanged.
  rival_ = std::make_shared<PVPRivalObject>(data());
  setText(nameTxt_, rival_->uName);
  setText(levelTxt_, std::to_string(rival_->level));
  setText(winTxt_, plainNumber(rival_->win));
  setText(rankTxt_, std::to_string(rival_->rank));
  showAward(rival_->rank);
  showTeamHead(rival_->layoutTempl);
}

void PvpPkFightListItemView::showAward(int rank) {
  // The zeros go in first, so a reused row shows no award of its former rival when the rank has no
  // table entry or lacks a currency.
  for (const auto& t : {coinTxt_, goldTxt_, shengwTxt_}) setText(t, "0");
  const nlohmann::json row = RankPKProxy::getInstance().getRankAwardObj(rank);
  if (!row.is_object()) return;
  // Entries are split at ';' and their fields at ','. "0,990001,500;0,990003,20" sets silver to
  // 500 and prestige to 20 and leaves ingots at 0; an entry whose first field is not 0 is skipped.
  for (const std::string& entry : WidgetSupport::split(row.value("award", std::string()), ';')) {
    const auto parts = WidgetSupport::split(entry, ',');
    long long kind = -1;
    if (parts.size() < 3 || !readsAsInt(parts[0], kind) || kind != 0) continue;
    // The count as the table spells it.
    if (parts[1] == "990001") setText(coinTxt_, parts[2]);
    else if (parts[1] == "990002") setText(goldTxt_, parts[2]);
    else if (parts[1] == "990003") setText(shengwTxt_, parts[2]);
  }
}

void PvpPkFightListItemView::showTeamHead(const nlohmann::json& layoutTempl) {
  // Heads of the former rival go before any early return below, otherwise a reused row would keep
  // them.
  for (int i = 0; i < kHeads; ++i) {
    if (heads_[i]) {
      if (slots_[i]) slots_[i]->removeChild(heads_[i]);
      heads_[i]->dispose();
      heads_[i].reset();
    }
    if (slots_[i]) slots_[i]->setVisible(false);
  }
  // A team larger than the slots shows no heads at all, not its first three.
  if (!layoutTempl.is_array() || layoutTempl.empty() || layoutTempl.size() > kHeads) return;
  for (std::size_t i = 0; i < layoutTempl.size(); ++i) {
    const nlohmann::json& id = layoutTempl[i];
    long long cardId = 0;
    if (id.is_number()) cardId = id.get<long long>();
    else if (!id.is_string() || !readsAsInt(id.get<std::string>(), cardId)) continue;
    CardPtr card = CardProxy::getInstance().getCard(cardId);
    if (!card || !slots_[i]) continue;
    auto head = std::make_shared<CommonView>();
    head->setCard(card);
    head->setTouchable(false);
    slots_[i]->addChild(head);
    slots_[i]->setVisible(true);
    heads_[i] = head;
  }
}

TTextPtr PvpPkFightListItemView::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

bool PvpPkFightListItemView::headShown(int slot) const {
  return slot >= 0 && slot < kHeads && slots_[slot] && slots_[slot]->visible() && heads_[slot];
}

CardPtr PvpPkFightListItemView::headCard(int slot) const {
  return headShown(slot) ? heads_[slot]->card() : nullptr;
}

void PvpPkFightListItemView::tapButton() { buttonTapped(); }

void PvpPkFightListItemView::buttonTapped() {
  // The ranking row passes no start function and overrides this method instead.
  if (rival_ && start_) start_(rival_);
}

void PvpPkFightListItemView::dispose() {
  // The button's handler captures this, so it is disconnected before the row is taken apart.
  conns_.clear();
  for (auto& h : heads_)
    if (h) h->dispose();
  heads_ = {};
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
