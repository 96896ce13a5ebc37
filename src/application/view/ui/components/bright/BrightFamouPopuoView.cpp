/*
 * Shows the fame tiers of one map and sends the claim for a tier that has been reached. The
 * constructor copies the tiers, and build finds the widgets and fills them through writeFame,
 * drawStates and fillAwards. The claim states are not kept here but asked from FamouProxy by tier
 * id at each drawing and claim. A claim takes completeFun along as its callback, which redraws the
 * states and floats the rewards. Closing by button pops the panel out first; delPanel then clears
 * up and tells the host.
 */
#include "application/view/ui/components/bright/BrightFamouPopuoView.h"

#include <utility>

#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/FamouProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/Image.h"
#include "engine/data/Json.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr float kShade = 0.2f;
constexpr float kDigitsScaleX = 0.8f, kDigitsScaleY = 0.9f;
constexpr const char* kDigitAtlas = "number";
constexpr const char* kDigitPrefix = "numberTA000";

// The layout counts from one: tier 0 with "num" and "_panel" gives "num1_panel".
std::string nth(const char* stem, int tier, const char* suffix) {
  std::string out(stem);
  out.append(std::to_string(tier + 1));
  out.append(suffix);
  return out;
}

}  // namespace

BrightFamouPopuoView::BrightFamouPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                           const Payload& args)
    : PopupPanelView(name, std::move(host), args, "fame", nullptr),
      mapId_(engine::asInt(args.value("mapId"), 0)),
      delFun_(args.fn<void()>("close")) {
  setName("BrightFamouPopuoView");
  // Null entries are skipped, so the list may hold fewer than kTiers; each use checks the index
  // against its size.
  for (const auto& tier : FamouProxy::getInstance().getFamouArr(mapId_))
    if (tier) tiers_.push_back(*tier);
}

void BrightFamouPopuoView::build() {
  const float s = showPanel("famou_panel", 2, kShade);
  if (!panel_) return;
  if (auto back = ui_.need<TButton>(panel_, "close_btn")) conns_.push_back(back->triggeredSignal.add([this] { close(); }));
  for (int n = 0; n < kTiers; ++n) {
    const auto i = static_cast<std::size_t>(n);
    num_[i] = ui_.need<TPanel>(panel_, nth("num", n, "_panel"));
    box_[i] = ui_.need<TScrollContainer>(panel_, nth("level", n, "_ScrollContainer"));
    receive_[i] = ui_.need<TButton>(panel_, nth("receive", n, "_btn"));
    badge_[i] = ui_.need<TButton>(panel_, nth("yilingqu", n, "_btn"));
    if (receive_[i]) conns_.push_back(receive_[i]->triggeredSignal.add([this, n] { claim(n); }));
    // The badge is a button by type but serves as a mark, so it takes no taps.
    if (badge_[i]) badge_[i]->setTouchable(false);
    writeFame(n);
  }
  drawStates();
  for (int n = 0; n < kTiers; ++n) fillAwards(n);
  // clearPanel gives the bar its touch back; the two calls belong together.
  BottomManager::getInstance().setTouchable(false);
  MaxOrMin::startMax(panel_, [] { TutorialEventManager::getInstance().WaitEventActionCallback("tutorial2", 3); }, s);
}

void BrightFamouPopuoView::writeFame(int tier) {
  const auto i = static_cast<std::size_t>(tier);
  const TPanelPtr& place = num_[i];
  // Cleared before the early returns, so fameDigits gives an empty string for a tier that does not
  // exist.
  digits_[i].clear();
  if (!place) return;
  place->removeChildren(0, -1, true);
  if (i >= tiers_.size()) return;
  digits_[i] = std::to_string(tiers_[i].levelNum);
  auto row = engine::Sprite::create();
  row->setTouchable(false);
  float x = 0, h = 0;
  for (char d : digits_[i]) {
    std::string region(kDigitPrefix);
    region.push_back(d);
    auto texture = UIMediator::getInstance().getTexture(region, kDigitAtlas);
    // A digit without a picture is left out and takes no room, since x moves on only after a digit
    // is added.
    if (!texture) continue;
    auto digit = engine::Image::create(texture);
    digit->setX(x);
    row->addChild(digit);
    x += kDigitPitch;
    h = std::max(h, digit->height());
  }
  // The last digit counts with its real width instead of the pitch: three digits 30 wide end with
  // x at 84, so the row is 84 - 28 + 30 = 86.
  const float w = row->numChildren() > 0 ? x - kDigitPitch + row->getChildAt(row->numChildren() - 1)->width() : 0;
  row->setScaleX(kDigitsScaleX);
  row->setScaleY(kDigitsScaleY);
  // Centred by the scaled size: a row of 86 takes 68.8, so in a place 100 wide it starts at 15.6.
  row->setPosition((place->wwidth - w * kDigitsScaleX) / 2, (place->hheight - h * kDigitsScaleY) / 2);
  place->addChild(row);
}

std::string BrightFamouPopuoView::fameDigits(int tier) const { return digits_[static_cast<std::size_t>(tier)]; }

void BrightFamouPopuoView::drawStates() {
  if (closed_) return;
  auto& famou = FamouProxy::getInstance();
  for (int n = 0; n < kTiers; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const int state = i < tiers_.size() ? famou.stateOf(tiers_[i].id) : 0;
    if (badge_[i]) badge_[i]->setVisible(state == FamouProxy::kClaimed);
    if (!receive_[i]) continue;
    // Grey means not yet reached; a claimed tier keeps its button in colour and shows the badge as
    // well.
    if (state == FamouProxy::kReached || state == FamouProxy::kClaimed)
      GrayScaleFilter::getInstance().delfiltersFun(*receive_[i]);
    else GrayScaleFilter::getInstance().setfiltersFun(*receive_[i]);
  }
}

void BrightFamouPopuoView::fillAwards(int tier) {
  const auto i = static_cast<std::size_t>(tier);
  const TScrollContainerPtr& box = box_[i];
  if (!box) return;
  // The old views leave the box before the list forgets them, so filling again does not stack
  // them.
  for (const auto& v : awards_[i]) box->removeContent(v, true);
  awards_[i].clear();
  if (i >= tiers_.size() || tiers_[i].award.empty()) return;
  // Entries are parted by semicolons and fields by commas: "1,20,5;2,30,1" makes two views, with
  // setType(1, 20, 5) and setType(2, 30, 1).
  const auto entries = WidgetSupport::split(tiers_[i].award, ';');
  const float width = box->wwidth;
  for (std::size_t at = 0; at < entries.size(); ++at) {
    const auto f = WidgetSupport::split(entries[at], ',');
    // A short entry draws nothing, but its slot stays empty because the position below counts
    // entries, not views.
    if (f.size() < 3) continue;
    auto view = std::make_shared<AwardView>();
    view->setFileName(box->fileName());
    box->addContent(view);
    view->setType(static_cast<int>(WidgetSupport::toNumber(f[0])), WidgetSupport::toNumber(f[1]),
                  static_cast<int>(WidgetSupport::toNumber(f[2])));
    view->setWidth(kAwardSize);
    view->setHeight(kAwardSize);
    const float k = static_cast<float>(at);
    // Three views share the width with four equal gaps. A box 406 wide leaves gaps of 10, so they
    // start at 10, 142 and 274.
    view->setPosition((width - 3 * kAwardSize) / 4 * (k + 1) + kAwardSize * k, (box->hheight - kAwardSize) / 2);
    awards_[i].push_back(view);
  }
}

void BrightFamouPopuoView::claim(int tier) {
  const auto i = static_cast<std::size_t>(tier);
  // The state is asked afresh here, as the button's colour does not stop a tap on a tier that is
  // unreached or claimed.
  if (closed_ || i >= tiers_.size() || FamouProxy::getInstance().stateOf(tiers_[i].id) != FamouProxy::kReached) return;
  // A weak pointer, so a pending claim does not keep a closed popup alive.
  std::weak_ptr<BrightFamouPopuoView> weak = std::static_pointer_cast<BrightFamouPopuoView>(shared_from_this());
  Payload data;
  data.withAny("famou", tiers_[i]);
  data.withAny("completeFun", std::function<void(const std::vector<std::string>&)>(
                                  [weak](const std::vector<std::string>& entries) {
                                    if (auto self = weak.lock()) self->completeFun(entries);
                                    else {
                                      // The popup is gone; the rewards still float.
                                      nlohmann::json list(entries);
                                      FontAward::getInstance().start(list, 1);
                                    }
                                  }));
  FamouProxy::getInstance().sendFamou(data);
}

void BrightFamouPopuoView::completeFun(const std::vector<std::string>& entries) {
  drawStates();
  nlohmann::json list = nlohmann::json::array();
  // Empty entries are dropped so that no blank text floats.
  for (const auto& e : entries)
    if (!e.empty()) list.push_back(e);
  FontAward::getInstance().start(list, 1);
}

void BrightFamouPopuoView::close() {
  if (closing_ || closed_) return;
  // Without its panel there is nothing to pop out; it still closes.
  if (!panel_) {
    // popOutThen is not used on this path, so the flag that stops a second close is set by hand.
    closing_ = true;
    delPanel();
    return;
  }
  popOutThen([this] { delPanel(); });
}

void BrightFamouPopuoView::delPanel() {
  if (closed_) return;
  PopupPanelView::delPanel();
  // The host is told last, after the base has cleaned up. The function is taken out of the member
  // first, so it cannot be called twice.
  if (auto done = std::exchange(delFun_, nullptr)) done();
}

void BrightFamouPopuoView::clearPanel() {
  BottomManager::getInstance().setTouchable(true);
  // The grey filters were set through a shared helper, so they are taken off again before the
  // buttons are let go.
  for (const auto& r : receive_)
    if (r) GrayScaleFilter::getInstance().delfiltersFun(*r);
  for (auto& a : awards_) a.clear();
}

void BrightFamouPopuoView::dispose() {
  // Dropped first, so that a disposal from outside does not call the host's close function.
  delFun_ = nullptr;
  delPanel();
  FeatureSubView::dispose();
}

}  // namespace dorvane
