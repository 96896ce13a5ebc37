/*
 * Supplies the hero's side of the strengthening screen: its figures, its refusals, its slots and
 * its face. The base class drives the flow and calls these overrides from build(), preview() and
 * strengthen(). Those that read card_ unguarded rely on the base having found target() non-null
 * first. The preview stops at the cap of the breakthroughs already done, while refusal() also
 * counts the same cards among the material.
 */
#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"

#include <algorithm>

#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

CardPtr heroOf(const Payload& args) {
  if (auto c = args.shared<CardObject>("card")) return c;
  // A caller that names the hero by its owned id.
  const double id = engine::readDouble(args.value("card"), "id");
  return id > 0 ? AppModelList::getInstance().cdataModel().getCard(id) : nullptr;
}

}  // namespace

StrengthenCardPopuoView::StrengthenCardPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                 const Payload& args)
    : StrengthenFeedView(name, std::move(host), args,
                         {"strengthenCard", "biaoshiStrengthen_panel", kNoHero, "upBiaoshi", "tutorial6", 2}),
      card_(heroOf(args)) {
  setName("StrengthenCardPopuoView");
}

StrengthenCardPopuoView::~StrengthenCardPopuoView() = default;

int StrengthenCardPopuoView::hpAt(int level) const {
  return StaticFunctionClass::getHP(level, card_->hpBase, card_->hpUpgrade);
}

int StrengthenCardPopuoView::atkAt(int level) const {
  return StaticFunctionClass::getATK(level, card_->atkBase, card_->atkUpgrade);
}

// Limits the previewed level to the present cap: levelBaseMax 30 with one breakthrough gives 35,
// so a computed 38 is shown as 35.
int StrengthenCardPopuoView::capped(int level) const {
  return std::min(level, card_->levelBaseMax + card_->upgradeCaps * 5);
}

void StrengthenCardPopuoView::previewMore() {
  // Reads the skills between the hero's level and level_, so preview() has to settle and cap
  // level_ before it calls this.
  const auto skills = StaticFunctionClass::getSkillName(card_->cardSkills, card_->level, level_);
  const TTextPtr texts[] = {skill1_, skill2_};
  for (int k = 0; k < 2; ++k) {
    const TTextPtr& t = texts[k];
    if (!t) continue;
    // The keys count from one: k = 0 reads "skill1". A missing entry clears the text and stops its
    // pulse, so nothing remains from an earlier selection; only state 1 pulses.
    const auto it = skills.find("skill" + std::to_string(k + 1));
    const bool has = it != skills.end();
    t->setText(has ? engine::readString(*it, "name") : "");
    pulse(t, has && engine::readInt(*it, "state") == 1);
  }
}

const char* StrengthenCardPopuoView::refusal() const {
  const auto user = AppModelList::getInstance().cdataModel().userObject;
  const long long silver = user ? user->money2 : 0;
  // Exact: the discounted cost may have a fraction.
  if (static_cast<long long>(dataObj_.money) * vipNum_ > silver * 100) return kNoSilver;
  // The top level assumes every breakthrough is done: base 30 with levelUpgradeMax 6 gives 60.
  // Below it, each selected card with the hero's cardId lifts the cap by five: base 30, one
  // breakthrough and one such card allow strengthening while the level is under 40.
  const CardObject& c = *card_;
  if (c.level >= c.levelBaseMax + c.levelUpgradeMax * 5) return kTopLevel;
  int sameCard = 0;
  for (const auto& m : *selectArr_)
    if (auto mc = std::dynamic_pointer_cast<CardObject>(m); mc && mc->cardId == c.cardId) ++sameCard;
  if (c.level >= c.levelBaseMax + c.upgradeCaps * 5 + 5 * sameCard) return kCapLevel;
  return nullptr;
}

Payload StrengthenCardPopuoView::withTarget(Payload data) const { return data.withAny("card", card_); }

CDataModel::CopyList StrengthenCardPopuoView::autoPicks() const {
  return StrengProxy::getInstance().getAutomaticallyAdd(card_);
}

void StrengthenCardPopuoView::fillSlot(StrengView& slot, const StrengView::ItemPtr& item) {
  // A null item, or one that is not a hero card, becomes a null card here, which is how
  // refreshSlots() passes an unused slot.
  slot.setCard(std::dynamic_pointer_cast<CardObject>(item));
}

std::shared_ptr<CardFaceView> StrengthenCardPopuoView::makeFace(const CardFaceView::HostPtr& host) {
  return CardImgView::create(host, card_, 0, true);
}

void StrengthenCardPopuoView::bindOwn() {
  skill1_ = ui_.need<TText>(panel_, "skillName1_txt");
  skill2_ = ui_.need<TText>(panel_, "skillName2_txt");
}

void StrengthenCardPopuoView::showOwnInfo() {
  // Runs without the base's target test, so it checks the hero itself.
  if (card_ && hp_) hp_->setText(std::to_string(card_->hp));
  if (card_ && atk_) atk_->setText(std::to_string(card_->atk));
}

}  // namespace dorvane
