/*
 * Draws a wanted monster's poster and answers its side buttons: begin the chase, reset the poster,
 * or go back to the map. Building binds the layout parts once and then draws; a reset reply
 * replaces the wanted record and draws again over the same parts. Each drawing first clears the
 * last one and takes a new number, which the asynchronous picture load carries so that a late
 * result can be recognised. The catch stamp comes in only after that picture has arrived. The
 * record is held both as an object, which drawing and the buttons read, and inside the screen's
 * JSON, and a reset updates the two together.
 */
#include "application/view/ui/components/wanted/WantedPopuoView.h"

#include <algorithm>
#include <sstream>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CounterpartProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/ui/common/CardOrEquipView.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"
#include "engine/display/DisplayTweens.h"
#include "engine/ui/Utf8.h"

namespace dorvane {

namespace {

// The side buttons, right edges and tops in design points.
constexpr float kSideRight = 758;
constexpr float kArrestTop = 300, kRefurbishTop = 400, kReturnTop = 92;
constexpr float kRewardTop = 86, kRewardGap = 74;
constexpr int kDescriptionSize = 36;
constexpr float kDescriptionRight = 190;

void openRecharge() { GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view")); }

// Gives 0 for a missing field, so the rule's height in drawBoss can still be worked out without
// the name text.
float fontSizeOf(const TTextPtr& text) {
  return text ? static_cast<float>(text->textFormat().size) : 0;
}

}  // namespace

// Plain data and the close callback are taken from the arguments separately, because a function
// cannot be held in JSON. Nothing is drawn here: drawBoss calls shared_from_this, which needs a
// shared_ptr to own the view already, so build must not be called from this constructor.
WantedPopuoView::WantedPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : PopupPanelView(name, std::move(host), args, "wantedPoster", nullptr),
      screen_(args.plain()),
      wanted_(engine::readObject(args.plain(), "wanted")),
      delFun_(args.fn<void()>("close")) {
  setName("WantedPopuoView");
  screen_.erase("name");
}

void WantedPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("listaswanted_panel");
  if (!panel_) return;
  addChild(panel_);
  monsterPanel_ = ui_.need<TPanel>(panel_, "moster_panel");
  contextPanel_ = ui_.need<TPanel>(panel_, "context_panel");
  awardPanel_ = ui_.need<TPanel>(panel_, "awardWanted_panel");
  rankPanel_ = ui_.need<TPanel>(monsterPanel_, "rank_panel");
  stamp_ = ui_.need<TImage>(monsterPanel_, "catch_Image");
  monsterName_ = ui_.need<TText>(monsterPanel_, "name_txt");
  line_ = ui_.need<TImage>(contextPanel_, "line_Image");
  contextName_ = ui_.need<TText>(contextPanel_, "name_txt");
  context_ = ui_.need<TText>(contextPanel_, "context_txt");
  name1_ = ui_.need<TText>(awardPanel_, "name1_txt");
  name2_ = ui_.need<TText>(awardPanel_, "name2_txt");
  for (const TTextPtr& t : {monsterName_, contextName_})
    if (t) t->setWordWrap(true);
  // The layout's own text stays hidden because drawBoss writes the description vertically into the
  // sprite made below.
  if (context_) context_->setVisible(false);
  if (stamp_) {
    // Scaled about its centre, at its layout place however often the poster is drawn.
    stampX_ = stamp_->x();
    stampY_ = stamp_->y();
    // Moving the pivot to the centre would shift the stamp, so its position moves by the same half
    // size. With x 100 and width 60, the pivot is 30 and the position 130, and the stamp still
    // covers 100 to 160.
    stamp_->setPivotX(stamp_->width() / 2);
    stamp_->setPivotY(stamp_->height() / 2);
    stamp_->setPosition(stampX_ + stamp_->width() / 2, stampY_ + stamp_->height() / 2);
    stamp_->setVisible(false);
  }
  if (contextPanel_) {
    description_ = engine::Sprite::create();
    description_->setName("description");
    // The columns run right to left from the sprite's origin, left of the header's rule.
    description_->setPosition(kDescriptionRight, 0);
    contextPanel_->addChild(description_);
  }
  draw();
}

// Returns the poster to its undrawn state before every drawing. The boss's name fields are left to
// drawBoss, which blanks them itself.
void WantedPopuoView::clearDrawing() {
  // Makes any picture load still under way out of date: its callback holds the old number and
  // pictureLoaded refuses it.
  ++drawing_;
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  for (auto& box : rewards_) {
    box->removeFromParent();
    box->dispose();
  }
  rewards_.clear();
  // The qualified call runs Label's own setText and bypasses any override in TText.
  if (name1_) name1_->engine::Label::setText("");
  if (name2_) name2_->engine::Label::setText("");
  if (description_) description_->removeChildren(0, -1, true);
  if (stamp_) {
    // Tweens go first; one still running would write its own scale over the reset to 1.
    engine::TweenEngine::getInstance().killTweensOf(stamp_.get());
    stamp_->setScaleX(1);
    stamp_->setScaleY(1);
    stamp_->setVisible(false);
  }
}

void WantedPopuoView::draw() {
  if (closed_ || !panel_) return;
  clearDrawing();
  drawBoss();
  drawRewards();
  if (rankPanel_)
    StaticFunctionClass::addStarLevel(*rankPanel_, rankPanel_->wwidth, wanted_.wantedRank);
}

// Fills in the texts at once and leaves the picture to a callback. An unknown boss leaves blank
// names and no picture, while draw still goes on to the rewards and the rank.
void WantedPopuoView::drawBoss() {
  auto boss = MonsterProxy::getInstance().getMonster(wanted_.bossId);
  if (monsterName_) monsterName_->engine::Label::setText("");
  if (contextName_) contextName_->engine::Label::setText("");
  if (!boss) return;
  const std::string& name = boss->monsterName;
  // Counts characters, not bytes: a name of three Chinese characters is nine bytes in UTF-8 but
  // must give 3 here.
  const int n = static_cast<int>(engine::Utf8::length(name));
  if (monsterName_) {
    monsterName_->engine::Label::setText(name);
    StaticFunctionClass::setName(monsterName_->textField());
  }
  if (contextName_) contextName_->engine::Label::setText(name);
  // The rule grows with the vertical name: 10, plus font size and 5 for each character, plus 1 for
  // each gap between them. Three characters at size 30 give 10 + 105 + 2 = 117. An empty name
  // leaves the height as it was.
  if (line_ && n > 0) line_->setHeight(10 + static_cast<float>(n) * (fontSizeOf(contextName_) + 5) + (n - 1));
  if (description_)
    StaticFunctionClass::setVerticalText(*description_, boss->monsterDescription, 6, kDescriptionSize, "nameFont",
                                         0x000000);
  auto row = GameConfig::getInstance().getImgObj(boss->monsterIconidB);
  // Without an image row nothing is loaded, so the stamp does not appear either, even for a
  // wantedState of 1.
  if (!row) return;
  // The load may finish after the view is gone, so the callback holds it weakly and does nothing
  // if the lock fails.
  std::weak_ptr<WantedPopuoView> weak = std::static_pointer_cast<WantedPopuoView>(shared_from_this());
  const unsigned drawing = drawing_;
  AssetTextureManager::getInstance().loadTexture(*row, [weak, drawing](const AssetTextureManager::LoadedAsset& a) {
    if (auto self = weak.lock()) self->pictureLoaded(a.texture, drawing);
  });
}

void WantedPopuoView::pictureLoaded(const std::shared_ptr<engine::Texture>& texture, unsigned drawing) {
  // A picture of an earlier drawing, or of a closed poster, is dropped.
  if (closed_ || drawing != drawing_ || !texture || !monsterPanel_) return;
  picture_ = engine::Image::create(texture);
  picture_->setName("bossPicture");
  picture_->setTouchable(false);
  picture_->setWidth(kPictureW);
  picture_->setHeight(kPictureH);
  // Over the frame, under the name and the stamp.
  monsterPanel_->addChildAt(picture_, std::min(1, monsterPanel_->numChildren()));
  // The stamp waits for the picture.
  if (wanted_.wantedState == 1) stampIn();
}

void WantedPopuoView::stampIn() {
  if (!stamp_) return;
  namespace tw = engine::tweens;
  auto& tweens = engine::TweenEngine::getInstance();
  stamp_->setVisible(true);
  stamp_->setScaleX(1.5f);
  stamp_->setScaleY(1.5f);
  // Each pair is a target scale and the pause before its tween, and each tween lasts 0.2 seconds.
  // From 1.5 the stamp shrinks to 1.0 between 0.3 and 0.5 seconds, swells to 1.2 between 0.7 and
  // 0.9, and settles at 1.0 by 1.1.
  const std::pair<float, double> steps[] = {{1.0f, 0.3}, {1.2f, 0.2}, {1.0f, 0}};
  double delay = 0;
  for (const auto& [scale, pause] : steps) {
    delay += pause;
    engine::TweenOptions options;
    options.delay = delay;
    tweens.to(stamp_.get(), 0.2, tw::scale(stamp_, scale), options);
    delay += 0.2;
  }
}

void WantedPopuoView::drawRewards() {
  std::vector<std::string> ids;
  std::stringstream in(wanted_.award);
  // Empty entries are skipped, so "12,,15" gives two ids and an empty award gives none.
  for (std::string id; std::getline(in, id, ',');)
    if (!id.empty()) ids.push_back(id);
  const auto found = StaticFunctionClass::awardArr(ids);
  if (!awardPanel_) return;
  for (std::size_t i = 0; i < found.size(); ++i) {
    auto box = std::make_shared<CardOrEquipView>();
    std::string name;
    if (auto card = std::dynamic_pointer_cast<CardObject>(found[i])) {
      box->setCard(card);
      name = card->cardName;
    } else if (auto equip = std::dynamic_pointer_cast<EquipObject>(found[i])) {
      box->setEquip(equip);
      name = equip->equipName;
    }
    std::string boxName = "reward";
    box->setName(boxName.append(std::to_string(i)));
    // Boxes stack downwards by their own height plus the gap: at a height of 100 the first two
    // stand at 86 and 260.
    box->setY(kRewardTop + static_cast<float>(i) * (box->height() + kRewardGap));
    awardPanel_->addChild(box);
    rewards_.push_back(box);
    if (i == 0 && name1_) name1_->engine::Label::setText(name);
    else if (i > 0 && name2_) name2_->engine::Label::setText(name);
  }
}

// The button bar is a single shared instance, so it is moved under this view's parent and emptied
// before the poster's three buttons are added. The handlers capture a bare this, so their
// connections are kept in side_ and dropped in clearPanel.
void WantedPopuoView::initCommon() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  side_.clear();
  auto arrestBtn = side->showCommon({"arrest_btn", kSideRight, kArrestTop});
  auto refurbishBtn = side->showCommon({"refurbish_btn", kSideRight, kRefurbishTop});
  auto returnBtn = side->showCommon({"return2_btn", kSideRight, kReturnTop});
  if (arrestBtn) side_.push_back(arrestBtn->triggeredSignal.add([this] { arrest(); }));
  if (refurbishBtn) side_.push_back(refurbishBtn->triggeredSignal.add([this] { refurbish(); }));
  if (returnBtn) side_.push_back(returnBtn->triggeredSignal.add([this] { returnToMap(); }));
}

// Only a wantedState of 0 can start a chase; any other shows the caught message. The chase gets
// its step count from the current record, not from the screen's step data, so it follows a reset.
// The two backdrop numbers become a JSON array, since a braced list turns into an object only when
// its elements are pairs led by a string.
void WantedPopuoView::arrest() {
  if (closed_) return;
  if (wanted_.wantedState != 0) {
    StaticFunctionClass::promptMsg(kCaughtText, 2);
    return;
  }
  const json toll = engine::readObject(screen_, "toll");
  const json& step = engine::readObject(screen_, "data");
  // A poster opened after a catch has no time of day: the chase then shows full day.
  json chase = {{"wanted", wanted_.toJson()},
                {"toll", toll},
                {"pathArr", {engine::readInt(toll, "timeBgA", 0), engine::readInt(toll, "timeBgB", 0)}},
                {"data", {{"currTime", engine::readInt(step, "currTime", 100)}, {"currStep", wanted_.currStep}}}};
  GameSignals::wantedViewSignal.dispatch(Payload::named("setp_wanted_view").with("data", std::move(chase)));
}

// The price rises with the resets counted in the record: 3 resets at a cost of 10 come to 30. Any
// fraction is cut off.
int WantedPopuoView::resetCost() const {
  return static_cast<int>(static_cast<double>(wanted_.resetNum) * wanted_.resetCost);
}

// Asks first in both cases: a resetNum of 0 or less offers the free reset, anything above it names
// the price.
void WantedPopuoView::refurbish() {
  if (closed_) return;
  std::weak_ptr<WantedPopuoView> weak = std::static_pointer_cast<WantedPopuoView>(shared_from_this());
  if (wanted_.resetNum <= 0) {
    StaticFunctionClass::promptMsg(kFreeResetText, 2, "okno", [weak] {
      if (auto self = weak.lock()) self->sendReset();
    });
    return;
  }
  const int cost = resetCost();
  std::string text = "<font color='#ffffff'>是否消耗</font><font color='#FFCC00'>";
  text.append(std::to_string(cost)).append("</font>").append("<font color='#ffffff'>元宝刷新?</font>");
  StaticFunctionClass::promptMsg(
      text, 2, "oknore",
      [weak, cost] {
        // The balance is read when the player confirms, not when the prompt opens, since it may
        // change in between. The price is the one shown in the prompt.
        const auto& user = AppModelList::getInstance().cdataModel().userObject;
        if (!user || user->money1 < cost) {
          StaticFunctionClass::promptMsg(kShortOfIngots, 2);
          return;
        }
        if (auto self = weak.lock()) self->sendReset();
      },
      nullptr, openRecharge, true);
}

void WantedPopuoView::sendReset() {
  if (closed_) return;
  std::weak_ptr<WantedPopuoView> weak = std::static_pointer_cast<WantedPopuoView>(shared_from_this());
  CounterpartProxy::getInstance().sendResetManted(
      Payload().with("instanceId", wanted_.instanceId).withAny("returnFun", std::function<void(WantedPtr)>([weak](WantedPtr r) {
        if (auto self = weak.lock()) self->takeReset(r);
      })));
}

// A null reply leaves the poster as it stands. Otherwise the record is copied, the JSON is brought
// into step, and the redraw makes pictures of the previous boss stale.
void WantedPopuoView::takeReset(const WantedPtr& record) {
  if (closed_ || !record) return;
  wanted_ = *record;
  screen_["wanted"] = wanted_.toJson();
  draw();
}

void WantedPopuoView::returnToMap() {
  if (!closed_) GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view"));
}

// Only runs the callback given as "close"; the view's own resources are let go in clearPanel.
void WantedPopuoView::close() {
  if (delFun_) delFun_();
}

void WantedPopuoView::clearPanel() {
  side_.clear();
  // Stops a stamp animation that was cut short by closing, so no tween goes on driving the stamp
  // after the panel is cleared.
  if (stamp_) engine::TweenEngine::getInstance().killTweensOf(stamp_.get());
  for (auto& box : rewards_) box->dispose();
  rewards_.clear();
}

}  // namespace dorvane
