/*
 * Builds the breakthrough screen, tests whether the hero may break through, and sends the request
 * with one spare card. The constructor resolves the hero and its spares once; build() then binds
 * the controls, draws two faces and fills the texts and the cell. showTexts() also stores up_ and
 * money_, which breakThrough() tests, so those checks rest on the figures last shown. The answer
 * to the request arrives in broken(), which takes the spent spare out of the list and the model
 * and redraws.
 */
#include "application/view/ui/components/strengthen/StrengthenBreakPopuoView.h"

#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "application/view/ui/components/strengthen/StrengthenBreakListItemClass.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr float kFaceWidth = 354;
constexpr int kLevelsPerBreak = 5;

std::shared_ptr<UserObject> player() { return AppModelList::getInstance().cdataModel().userObject; }

// Takes the hero's record from the payload when it is there, otherwise looks up the owned card by
// the id inside "card". An id of zero or less gives null, and the screen then opens without a
// hero: no spares, faces or texts.
CardPtr heroOf(const Payload& args) {
  if (auto c = args.shared<CardObject>("card")) return c;
  const double id = engine::readDouble(args.value("card"), "id");
  return id > 0 ? AppModelList::getInstance().cdataModel().getCard(id) : nullptr;
}

// Five levels are added for each breakthrough done: levelBaseMax 30 with upgradeCaps 2 gives 30 +
// 2 * 5 = 40. The result is both the cap shown and the player level breakThrough() asks for, so a
// change here moves both.
int currentCap(const CardObject& c) { return c.levelBaseMax + c.upgradeCaps * kLevelsPerBreak; }

}  // namespace

// spares_ is computed from card_, which works because the header declares card_ first; swapping
// the two members would read card_ before it is set.
StrengthenBreakPopuoView::StrengthenBreakPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : StrengthenPanelView(name, std::move(host), args, "strengthenBreak"),
      card_(heroOf(args)),
      spares_(sparesOf(card_)) {
  setName("StrengthenBreakPopuoView");
}

StrengthenBreakPopuoView::~StrengthenBreakPopuoView() = default;

CDataModel::CardList StrengthenBreakPopuoView::sparesOf(const CardPtr& hero) {
  CDataModel::CardList out;
  if (!hero) return out;
  // The hero is excluded by pointer and by id, so a second record with the hero's id is not
  // offered as its own spare. A teamIndex above zero means the card is in the line-up and must not
  // be spent.
  for (const auto& c : AppModelList::getInstance().cdataModel().cardArray)
    if (c && c != hero && c->id != hero->id && c->teamIndex <= 0 && c->cardName == hero->cardName) out.push_back(c);
  return out;
}

void StrengthenBreakPopuoView::build() {
  if (!showParts("strengthenBreak_top_panel", "strengthenBreak_panel")) return;
  bindControls();
  if (card_) {
    // Both panels draw the same hero. A null face is left out, so clearPanel() can call each entry
    // without a test.
    for (const auto& p : {card1_, card2_})
      if (auto f = face(p)) faces_.push_back(f);
  }
  if (list_ && list_->listPanel) {
    // The factory keeps its own copy of the node, but a pugi node is only a handle: the layout
    // document has to stay loaded as long as the list can create rows.
    const pugi::xml_node rowXml = list_->itemXml;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([rowXml] { return std::make_shared<StrengthenBreakListItemClass>(rowXml); });
    list_->listPanel->setLayout(engine::ListLayout::horizontal(list_->wwidth));
    list_->showList();
  }
  showTexts();
  showCell();
  holdPlayer();
  userInfo();
  showVip();
  if (return_) conns_.push_back(return_->triggeredSignal.add([this] { goBack(); }));
  if (break_) conns_.push_back(break_->triggeredSignal.add([this] { breakThrough(); }));
}

void StrengthenBreakPopuoView::bindControls() {
  bindShared();
  card1_ = ui_.need<TPanel>(panel_, "card1_panel");
  card2_ = ui_.need<TPanel>(panel_, "card2_panel");
  break1_ = ui_.need<TText>(panel_, "break1_txt");
  break2_ = ui_.need<TText>(panel_, "break2_txt");
  level1_ = ui_.need<TText>(panel_, "level1_txt");
  level2_ = ui_.need<TText>(panel_, "level2_txt");
  need_ = ui_.need<TText>(panel_, "need_txt");
  exp_ = ui_.need<TText>(panel_, "exp_txt");
  list_ = ui_.need<TList>(panel_, "break_list");
  break_ = ui_.need<TButton>(panel_, "break_btn");
  // The layout's arrows have no action on this screen.
  left_ = ui_.need<TButton>(panel_, "left_btn");
  right_ = ui_.need<TButton>(panel_, "right_btn");
  for (const auto& t : {break1_, break2_, need_})
    if (t) t->isStop = true;
  for (const auto& t : {break2_, level2_}) pulse(t, true);
}

std::shared_ptr<CardImgView> StrengthenBreakPopuoView::face(const TPanelPtr& panel) {
  if (!panel) return nullptr;
  auto host = engine::Sprite::create();
  host->setName("face");
  panel->addChild(host);
  auto f = CardImgView::create(host, card_, 0, true);
  // The scale makes the face as wide as its panel: a 177 wide panel and a 354 wide face give 0.5.
  // The constant stands in when the face is null or has no width yet, which also avoids dividing
  // by zero.
  const float own = f && f->width() > 0 ? f->width() : kFaceWidth;
  host->setScale(panel->wwidth / own);
  return f;
}

void StrengthenBreakPopuoView::showTexts() {
  if (closed_ || !card_) return;
  const CardObject& c = *card_;
  // With levelBaseMax 30, upgradeCaps 2 and levelUpgradeMax 5, up_ is 3, the cap 40 and the next
  // cap 45. Once up_ reaches zero the next cap equals the present one, and a negative up_ is shown
  // as 0.
  up_ = c.levelUpgradeMax - c.upgradeCaps;
  money_ = StaticFunctionClass::getExpMoney(c, true);
  const int cap = currentCap(c);
  const int next = up_ > 0 ? cap + kLevelsPerBreak : cap;
  if (break1_) break1_->setText(std::to_string(c.upgradeCaps));
  if (break2_) break2_->setText(std::to_string(up_ > 0 ? up_ : 0));
  if (level1_) level1_->setText(std::to_string(c.level) + "/" + std::to_string(cap));
  if (level2_) level2_->setText(std::to_string(c.level) + "/" + std::to_string(next));
  if (need_) need_->setText(std::to_string(cap));
  if (exp_) exp_->setText(std::to_string(money_));
}

void StrengthenBreakPopuoView::showCell() {
  if (closed_ || !list_ || !list_->listPanel || !card_) return;
  // The needed count is fixed at 1 because a breakthrough uses one spare; with none left the cell
  // reads 0 over 1.
  list_->listPanel->setData({nlohmann::json{{"type", 0},
                                            {"icon", card_->cardIconidS},
                                            {"currtNum", static_cast<int>(spares_.size())},
                                            {"num", 1}}});
}

// The first failing test decides the prompt: player level, spare, breakthroughs left, silver.
// vipNum_ is a percentage, so silver is multiplied by 100 instead of dividing the cost: 333 at 95
// gives 31635, which 316 silver (31600) does not cover and 317 does.
void StrengthenBreakPopuoView::breakThrough() {
  if (closed_ || !card_) return;
  const auto user = player();
  if ((user ? user->level() : 0) < currentCap(*card_)) return StaticFunctionClass::promptMsg(kLowLevel);
  if (spares_.empty()) return StaticFunctionClass::promptMsg(kNoSpare);
  if (up_ <= 0) return StaticFunctionClass::promptMsg(kNoBreakLeft);
  // Exact: the discounted cost may have a fraction.
  if (static_cast<long long>(money_) * vipNum_ > (user ? user->money2 : 0) * 100LL)
    return StaticFunctionClass::promptMsg(kNoSilver);
  // The answer may come after the screen is gone, so the callback holds only a weak pointer and
  // then does nothing.
  std::weak_ptr<StrengthenBreakPopuoView> weak = std::static_pointer_cast<StrengthenBreakPopuoView>(shared_from_this());
  std::function<void()> done = [weak] {
    if (auto self = weak.lock()) self->broken();
  };
  StrengProxy::getInstance().sendBreak(
      Payload().with("upCardId", card_->id).with("upResourceId", spares_.front()->id).withAny("returnFun", done));
}

void StrengthenBreakPopuoView::broken() {
  if (closed_ || spares_.empty()) return;
  // The pointer is copied before the erase, which destroys the list's own entry; deleteItem()
  // still needs the record. The front entry is the one breakThrough() named in the request, so the
  // list must keep its order in between.
  const CardPtr used = spares_.front();
  spares_.erase(spares_.begin());
  AppModelList::getInstance().cdataModel().deleteItem(used);
  showTexts();
  showCell();
}

void StrengthenBreakPopuoView::clearPanel() {
  StrengthenPanelView::clearPanel();
  for (const auto& f : faces_) f->delPanel();
  faces_.clear();
}

}  // namespace dorvane
