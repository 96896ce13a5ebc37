/*
 * Turns four star flags into a subset of the list it was given. The buttons wired in build change
 * the flags; confirm walks the list, keeps the entries whose rank has its flag on, hands them to
 * the select callback and then closes. The list is held by shared pointer and read only at
 * confirmation. Closing runs through an animation, so the panel's removal and the close callback
 * come after it.
 */
#include "application/view/ui/components/backpack/SellSelectPopuoView.h"

#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"

namespace dorvane {

namespace {

// Heroes and equipment keep their rank in different fields. Any other kind, or a failed cast,
// gives 0, which starOn rejects, so such an entry is not picked.
int rankOf(const BaseCardObject& r) {
  if (const auto* c = dynamic_cast<const CardObject*>(&r)) return c->cardRank;
  if (const auto* e = dynamic_cast<const EquipObject*>(&r)) return e->equipRank;
  return 0;
}

}  // namespace

SellSelectPopuoView::SellSelectPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                         const Payload& args)
    : PopupPanelView(name, std::move(host), args, "sellSelect", nullptr),
      list_(args.shared<CDataModel::CopyList>("selectArr")),
      selectFun_(args.fn<void(const CDataModel::CopyList&)>("selectFun")),
      closeFun_(args.fn<void()>("close")) {
  setName("SellSelectPopuoView");
  // A missing list becomes an empty one, so confirm can dereference it without a test.
  if (!list_) list_ = std::make_shared<CDataModel::CopyList>();
}

SellSelectPopuoView::~SellSelectPopuoView() = default;

void SellSelectPopuoView::build() {
  const float s = showPanel("sellShow_panel", 2, kMaskAlpha);
  shade_->setName("mask");
  if (!panel_) return;
  close_ = ui_.need<TButton>(panel_, "close_btn");
  all_ = ui_.need<TButton>(panel_, "selectAll_btn");
  enter_ = ui_.need<TButton>(panel_, "enter_btn");
  for (int i = 0; i < 4; ++i) {
    auto& b = stars_[static_cast<std::size_t>(i)];
    b = ui_.need<TButton>(panel_, "xing" + std::to_string(i + 1) + "_btn");
    if (b) conns_.push_back(b->triggeredSignal.add([this, i] { toggle(i + 1); }));
  }
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (all_) conns_.push_back(all_->triggeredSignal.add([this] { selectAll(); }));
  if (enter_) conns_.push_back(enter_->triggeredSignal.add([this] { confirm(); }));
  MaxOrMin::startMax(panel_, nullptr, s);
}

// Stars count from 1 and flags from 0: star 3 flips on_[2]. Values outside 1 to 4 are ignored.
void SellSelectPopuoView::toggle(int star) {
  if (star < 1 || star > 4) return;
  const auto i = static_cast<std::size_t>(star - 1);
  on_[i] = !on_[i];
  if (stars_[i]) stars_[i]->setIsTrue(on_[i]);
}

// Sets the flags instead of flipping them, so a second press leaves all four on.
void SellSelectPopuoView::selectAll() {
  for (std::size_t i = 0; i < on_.size(); ++i) {
    on_[i] = true;
    if (stars_[i]) stars_[i]->setIsTrue(true);
  }
}

void SellSelectPopuoView::confirm() {
  if (closing_) return;
  bool any = false;
  for (bool b : on_) any = any || b;
  if (!any) return StaticFunctionClass::promptMsg(kNoStar);
  CDataModel::CopyList picked;
  for (const auto& e : *list_)
    if (e && starOn(rankOf(*e))) picked.push_back(e);
  // The callback also runs with an empty pick when no entry has a chosen rank.
  if (selectFun_) selectFun_(picked);
  close();
}

void SellSelectPopuoView::close() {
  if (closing_ || closed_) return;
  // Set before the animation starts, so a second press during the pop-out does nothing. The weak
  // pointer lets the animation end after the view is gone.
  closing_ = true;
  std::weak_ptr<SellSelectPopuoView> weak = std::static_pointer_cast<SellSelectPopuoView>(shared_from_this());
  auto gone = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->delPanel();
    if (self->closeFun_) self->closeFun_();
  };
  if (panel_) MaxOrMin::startMin(panel_, gone);
  else gone();
}


}  // namespace dorvane
