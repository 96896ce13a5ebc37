/*
 * Shows a gift's awards and switches between a claim button and a recharge button by one shared
 * state, entry "3" of GameConfig's initActivity. build finds the controls, then decideButtons
 * reads the state and buildAwards turns the activity's papram into icons. A claim writes the taken
 * state back to that entry and runs decideButtons again, as the recharge signal also does. inert_
 * and closed_ are one-way flags that stop later taps and signals.
 */
#include "application/view/ui/components/activity/RechangeActivityPopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/DailyLogProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

constexpr int kFirstRechargeKind = 3;

}  // namespace

RechangeActivityPopuoView::RechangeActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                     const Payload& args)
    : FeatureSubView(name, std::move(host), args), activity_(args.shared<OpenServiceObject>("activity")) {
  setName("RechangeActivityPopuoView");
  // The handler captures this, so delPanel drops the connection. A signal that finds no panel_ is
  // ignored by decideButtons.
  recharged_ = GameSignals::rechangeViewSignal.add([this] { decideButtons(); });
  build();
}

void RechangeActivityPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("game1001_panel");
  if (!panel_) return;
  addChild(panel_);
  strip_ = ui_.need<TPanel>(panel_, "rechangeAward_panel");
  goto_ = ui_.need<TButton>(panel_, "gotoRechange_btn");
  get_ = ui_.need<TButton>(panel_, "get_btn");
  if (goto_) conns_.push_back(goto_->triggeredSignal.add([this] { gotoRecharge(); }));
  // Kept apart from conns_ so that decideButtons can cut the claim button alone.
  if (get_) getConn_ = get_->triggeredSignal.add([this] { claim(); });
  decideButtons();
  buildAwards();
}

std::optional<int> RechangeActivityPopuoView::firstRecharge() {
  const auto& map = GameConfig::getInstance().initActivity;
  const nlohmann::json* v = map.is_object() ? engine::findKey(map, "3") : nullptr;
  // A null entry counts as absent, which decideButtons treats like a negative state: already
  // taken.
  if (!v || v->is_null()) return std::nullopt;
  return engine::asInt(*v, 0);
}

void RechangeActivityPopuoView::decideButtons() {
  if (closed_ || !panel_) return;
  // Starts from an ungreyed button, since an earlier call may have greyed it; the branches below
  // set the filter again where it belongs.
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  const auto s = firstRecharge();
  if (s && *s > 0) {
    if (get_) get_->setVisible(true);
    if (goto_) goto_->setVisible(false);
  } else if (!s || *s < 0) {
    if (get_) {
      get_->setVisible(true);
      GrayScaleFilter::getInstance().setfiltersFun(*get_);
    }
    // Once inert, inert for the rest of the panel's life.
    inert_ = true;
    getConn_.disconnect();
    if (goto_) goto_->setVisible(false);
  } else {
    if (get_) get_->setVisible(false);
    if (goto_) goto_->setVisible(true);
  }
  // Keeps the latch visible: if the state rises above 0 after the button went inert, the first
  // branch shows it ungreyed, and this greys it again.
  if (inert_ && get_) GrayScaleFilter::getInstance().setfiltersFun(*get_);
}

void RechangeActivityPopuoView::buildAwards() {
  if (!strip_ || !activity_) return;
  // papram holds awards split by ';', each as kind,id,count. For example "0,12,5;1,34" yields prop
  // 12 with count 5 and card 34.
  const auto entries = WidgetSupport::split(activity_->papram, ';');
  std::vector<std::vector<std::string>> parts;
  for (const auto& e : entries)
    if (!e.empty()) parts.push_back(WidgetSupport::split(e, ','));
  const float w = strip_->wwidth, h = strip_->hheight;
  const float n = static_cast<float>(parts.size());
  // Icons are counted as squares as wide as the strip is high, with equal gaps around them. With w
  // = 500, h = 100 and three awards the gap is (500 - 300) / 4 = 50, and the second icon's x is 50
  // * 2 + 100 = 200.
  const float gap = (w - n * h) / (n + 1);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto& f = parts[i];
    auto icon = std::make_shared<OneActivityAwardView>();
    // Absent fields get defaults; -1 matches no case, so an entry without a kind still takes up
    // its place in the strip.
    const long long kind = f.size() > 0 ? WidgetSupport::toNumber(f[0]) : -1;
    const long long id = f.size() > 1 ? WidgetSupport::toNumber(f[1]) : 0;
    const long long count = f.size() > 2 ? WidgetSupport::toNumber(f[2]) : 0;
    strip_->addChild(icon);
    switch (kind) {
      case 0: icon->initItem(id, count); break;
      case 1: icon->initCard(id); break;
      case 2: icon->initEquip(id); break;
      // The label shows one more than the configured number: a count of 5 reads "首冲X6".
      case kFirstRechargeKind: icon->initSpecialItem(id, "首冲X", count + 1); break;
      default: break;  // an empty frame
    }
    icon->setX(gap * static_cast<float>(i + 1) + h * static_cast<float>(i));
    awards_.push_back(icon);
  }
}

void RechangeActivityPopuoView::claim() {
  if (closed_ || inert_ || !activity_) return;
  const auto s = firstRecharge();
  // Reads the state afresh, because claim is public and can be called without the button.
  if (!s || *s <= 0) return;
  std::weak_ptr<RechangeActivityPopuoView> weak =
      std::static_pointer_cast<RechangeActivityPopuoView>(shared_from_this());
  // Copied so that the callback can still show the awards after the panel has gone.
  const std::string papram = activity_->papram;
  DailyLogProxy::getInstance().sendFinishActive(activity_->activityId, -1, [weak, papram] {
    // Written before decideButtons, which reads this entry, and written even if the panel has
    // closed, so a panel opened later finds the gift taken.
    GameConfig::getInstance().initActivity["3"] = -1;
    if (auto self = weak.lock()) self->decideButtons();
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : WidgetSupport::split(papram, ';'))
      if (!e.empty()) entries.push_back(e);
    FontAward::getInstance().start(entries, 1);
  });
}

void RechangeActivityPopuoView::gotoRecharge() {
  if (closed_) return;
  GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view"));
}

bool RechangeActivityPopuoView::claimShown() const { return get_ && get_->visible(); }
bool RechangeActivityPopuoView::claimActive() const { return claimShown() && !inert_ && get_->filter() == nullptr; }
bool RechangeActivityPopuoView::rechargeShown() const { return goto_ && goto_->visible(); }

void RechangeActivityPopuoView::delPanel() {
  if (closed_) return;
  // Set first, so a second call returns at once and decideButtons, claim and gotoRecharge do
  // nothing from here on.
  closed_ = true;
  recharged_.disconnect();
  getConn_.disconnect();
  conns_.clear();
  if (get_) GrayScaleFilter::getInstance().delfiltersFun(*get_);
  awards_.clear();
  removeChildren(0, -1, true);
  panel_.reset();
  strip_.reset();
}

}  // namespace dorvane
