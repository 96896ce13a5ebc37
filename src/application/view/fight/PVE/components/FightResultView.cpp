/*
 * Shows the outcome of a fight from one end round and leads the player on from there. The
 * constructor reduces the data it is given to result_, and the popup is built when the view itself
 * is added to a parent. Building binds the layout's controls, wires the buttons, prepares the
 * reward list and then fills everything from result_. Controls the layout lacks stay null and are
 * noted in missing_, so the code that uses them tests for null. Closing sets closed_, which blocks
 * a later build and a second closing.
 */
#include "application/view/fight/PVE/components/FightResultView.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/fight/PVE/components/FightResultRewardListItemClass.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr int kStageTutorial = 2;
constexpr float kTipX = 102;
constexpr float kTipY = 102;
constexpr float kRewardColumnGap = 114;
constexpr float kRewardRowGap = 110;

// Accepts the round in two forms: a Payload nested under "data", which keeps its functions such as
// "jump", or a plain JSON object under the same key. Anything else gives an empty round, which
// showResult() treats as a win because it has no f0.
Payload endRoundOf(const std::optional<Payload>& data) {
  if (!data) return Payload();
  if (const Payload* nested = data->get<Payload>("data")) return *nested;
  const nlohmann::json& plain = data->value("data");
  return plain.is_object() ? Payload(plain) : Payload();
}

// "0" for an absent or zero value; the text control adds the separators.
std::string amountOf(const nlohmann::json& round, const char* key) {
  return std::to_string(engine::readInt64(round, key));
}

void show(const engine::DisplayObjectPtr& o, bool visible) {
  if (o) o->setVisible(visible);
}

// Replaces one occurrence; a text without the mark stays as it is.
void replaceFirst(std::string& text, const std::string& mark, const std::string& value) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), value);
}

}  // namespace

// The data is moved into the base first, so result_ has to be read from the base's getData and not
// from the parameter.
FightResultView::FightResultView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)), result_(endRoundOf(getData)) {
  setName("FightResultView");
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    // An event whose target is another object, such as a child, does not count. The connection is
    // cut before build(), so adding the view again cannot build a second popup.
    if (e.target() != this) return;
    added_.disconnect();
    build();
  });
}

FightResultView::~FightResultView() = default;

// Looks a control up by name and notes a failure in missing_ and on stderr. A null panel counts as
// a failure too, so a missing box also reports the text inside it.
template <typename T>
std::shared_ptr<T> FightResultView::need(const TPanelPtr& panel, const std::string& name) {
  std::shared_ptr<T> found = panel ? panel->sonDisplayAs<T>(name) : nullptr;
  if (!found) {
    std::fprintf(stderr, "FightResultView: no control %s\n", name.c_str());
    missing_.push_back(name);
  }
  return found;
}

void FightResultView::build() {
  // The view may have been closed before it was added.
  if (closed_) return;
  const auto& config = GameConfig::getInstance();
  mask_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                               0x000000);
  mask_->setName("fightResult_mask");
  mask_->setAlpha(0.8f);
  addChild(mask_);

  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>("fightResult_panel");
  if (!panel_) {
    missing_.push_back("fightResult_panel");
    std::fprintf(stderr, "FightResultView: no layout part fightResult_panel\n");
    // An empty panel takes the place of the missing layout, so the steps below can run without
    // null tests on panel_.
    panel_ = TPanel::create();
  }
  addChild(panel_);
  towerTip_ = UIMediator::getInstance().instanceUIAs<TPanel>("pataFightWinTip_panel");
  if (!towerTip_) {
    missing_.push_back("pataFightWinTip_panel");
    towerTip_ = TPanel::create();
  }
  panel_->addChild(towerTip_);
  towerTip_->setPosition(kTipX, kTipY);
  towerTip_->setVisible(false);
  towerTip_->setTouchable(false);
  const double s = StaticFunctionClass::adaptive(*panel_, 4);
  // Centres the panel by its scaled size. With a stage width of 1000, a panel width of 600 and s =
  // 1.5, x is (1000 - 900) / 2 = 50.
  panel_->setPosition(static_cast<float>((config.stageFullWidth - panel_->wwidth * s) / 2),
                      static_cast<float>((config.stageFullHeight - panel_->hheight * s) / 2));

  bindControls();
  show(packageBtn_, false);
  show(teamBtn_, false);
  show(shopBtn_, false);
  // The handlers capture the bare this, so their connections are kept in taps_ for delPanel() to
  // cut.
  if (okBtn_) taps_.push_back(okBtn_->triggeredSignal.add([this] { confirm(); }));
  if (packageBtn_) taps_.push_back(packageBtn_->triggeredSignal.add([this] { openScene("scenes_package_view"); }));
  if (teamBtn_) taps_.push_back(teamBtn_->triggeredSignal.add([this] { openScene("scenes_team_view"); }));
  if (shopBtn_) taps_.push_back(shopBtn_->triggeredSignal.add([this] { openShop(); }));
  // The row factory must be in place before showResult() hands the list its data.
  prepareRewardList();
  showResult();
}

void FightResultView::bindControls() {
  winTitle_ = need<TImage>(panel_, "fWinTitle_Image");
  failTitle_ = need<TImage>(panel_, "fFailTitle_Image");
  gainsBanner_ = need<TImage>(panel_, "huodejiemian_Image");
  lossHint_ = need<TImage>(panel_, "shibaitixing_Image");
  coinBox_ = need<TPanel>(panel_, "frCoin_panel");
  expBox_ = need<TPanel>(panel_, "frExp_panel");
  prestigeBox_ = need<TPanel>(panel_, "frShengw_panel");
  // The three boxes each hold a text of the same name, so each is looked up in its own box and not
  // in the whole panel.
  coinTxt_ = need<TText>(coinBox_, "num_txt");
  expTxt_ = need<TText>(expBox_, "num_txt");
  prestigeTxt_ = need<TText>(prestigeBox_, "num_txt");
  tollgateTxt_ = need<TText>(panel_, "tollgate_txt");
  wordTxt_ = need<TText>(panel_, "word_txt");
  rewardList_ = need<TList>(panel_, "rewardList_list");
  okBtn_ = need<TButton>(panel_, "resultOK_btn");
  packageBtn_ = need<TButton>(panel_, "qianghua_btn");
  teamBtn_ = need<TButton>(panel_, "zhenrong_btn");
  shopBtn_ = need<TButton>(panel_, "shangcheng_btn");
}

void FightResultView::prepareRewardList() {
  if (!rewardList_ || !rewardList_->listPanel) return;
  // The factory runs later, so it takes its own copy of the node handle. The XML document behind
  // the handle must outlive the list.
  const pugi::xml_node row = rewardList_->itemXml;
  auto& list = *rewardList_->listPanel;
  list.setItemRendererFactory([row] { return std::make_shared<FightResultRewardListItemClass>(row); });
  list.setLayout(engine::ListLayout::tiled(kRewardRowGap, kRewardColumnGap));
  rewardList_->showList();
}

// Sets a common starting state, then adjusts it for win or loss, for the tutorial and last for the
// kind of fight. The order matters, as later steps override earlier ones.
void FightResultView::showResult() {
  const json& round = result_.plain();
  show(gainsBanner_, true);
  show(lossHint_, false);
  show(rewardList_, false);
  show(coinBox_, true);
  show(expBox_, true);
  show(prestigeTxt_, true);
  show(towerTip_, false);

  // A loss needs f0 to be present and to read 0. f0 = 1 is a win, and so is a round without f0.
  const bool lost = engine::hasKey(round, "f0") && engine::readInt(round, "f0", 1) == 0;
  show(gainsBanner_, !lost);
  show(winTitle_, !lost);
  show(failTitle_, lost);
  show(lossHint_, lost);
  show(packageBtn_, lost);
  show(teamBtn_, lost);
  show(shopBtn_, lost);
  // The stage tutorial leads the player on from the result; a way out here would skip it.
  if (TutorialProxy::getInstance().isRunning(kStageTutorial)) {
    show(packageBtn_, false);
    show(teamBtn_, false);
    show(shopBtn_, false);
  }

  if (coinTxt_) coinTxt_->setText(amountOf(round, "f2"));
  if (expTxt_) expTxt_->setText(amountOf(round, "f3"));
  if (prestigeTxt_) prestigeTxt_->setText(amountOf(round, "f6"));
  if (wordTxt_) wordTxt_->setText("");

  // Kind 1 adds the stage details. Kind 10 hides the gains again, on a win as well as a loss, and
  // shows the tip on a win. Other kinds keep the state set so far.
  const int kind = engine::readInt(round, "type");
  if (kind == 1) {
    showStage();
  } else if (kind == 10) {
    show(towerTip_, !lost);
    show(gainsBanner_, false);
    show(coinBox_, false);
    show(expBox_, false);
    show(prestigeTxt_, false);
    show(prestigeBox_, false);
  }
}

void FightResultView::showStage() {
  const json& round = result_.plain();
  if (tollgateTxt_) tollgateTxt_->setText(engine::readString(round, "tollgateName"));
  const std::string f5 = engine::readString(round, "f5");
  if (!f5.empty() && wordTxt_) {
    // A round without f1 counts as passed; f1 = 0 is what marks the condition as not passed.
    const bool passed = !engine::hasKey(round, "f1") || engine::readInt(round, "f1", 1) != 0;
    wordTxt_->setText(std::string(kConditionPrefix) + conditionText(f5) + (passed ? kPassed : kNotPassed));
  }
  const std::string f4 = engine::readString(round, "f4");
  // Without reward text the list stays hidden, as showResult() left it.
  if (f4.empty() || !rewardList_) return;
  show(rewardList_, true);
  if (rewardList_->listPanel) rewardList_->listPanel->setData(rewardRows(f4));
}

// Fills the table text's numbered marks from the arguments, counting from 1. For "7;3,20" it takes
// row 7 and puts 3 in place of "$1$" and 20 in place of "$2$". A mark without an argument stays in
// the text.
std::string FightResultView::conditionText(const std::string& f5) {
  const auto parts = WidgetSupport::split(f5, ';');
  const auto id = engine::textToInt64(parts.empty() ? std::string() : parts[0]);
  if (!id) return "";
  const auto row = GameConfig::getInstance().getFightFinishConfig(static_cast<int>(*id));
  if (!row) return "";
  std::string text = engine::readString(*row, "zhMessage");
  if (parts.size() > 1 && !parts[1].empty()) {
    const auto args = WidgetSupport::split(parts[1], ',');
    for (std::size_t i = 0; i < args.size(); ++i) replaceFirst(text, "$" + std::to_string(i + 1) + "$", args[i]);
  }
  return text;
}

// "1,25;2,40;9" gives two rows, type 1 with id 25 and type 2 with id 40, and the lone 9 is
// skipped. A field that is no number becomes 0; a row of type 0 stays in the list but shows no
// picture.
std::vector<nlohmann::json> FightResultView::rewardRows(const std::string& f4) {
  std::vector<json> rows;
  for (const std::string& entry : WidgetSupport::split(f4, ';')) {
    const auto fields = WidgetSupport::split(entry, ',');
    if (fields.size() < 2) continue;
    const auto type = engine::textToInt64(fields[0]);
    const auto id = engine::textToDouble(fields[1]);
    rows.push_back({{"type", type ? *type : 0}, {"id", id ? *id : 0}});
  }
  return rows;
}

void FightResultView::confirm() {
  // The popup goes first; the return may open another screen right away.
  auto keep = shared_from_this();
  // The return gets a copy, so it does not depend on the members of the closed popup, while keep
  // holds the view alive until it has run.
  const Payload result = result_;
  delPanel();
  if (auto jump = result.fn<void(const Payload&)>("jump")) jump(result);
}

void FightResultView::openScene(const std::string& name) {
  GameSignals::scenesViewSignal.dispatch(Payload::named(name));
}

// Prefers the handler registered with BottomManager and falls back to the scene signal when there
// is none. Both ways pass on the same function, which leads back to the main scene.
void FightResultView::openShop() {
  std::function<void()> back = [] { GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view")); };
  if (const auto& request = BottomManager::getInstance().shopRequest()) {
    request(back);
    return;
  }
  GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_shop_view").withAny("data", Payload().withAny("returnFun", back)));
}

void FightResultView::delPanel() {
  if (closed_) return;
  // Set before the teardown, so a nested call returns at once.
  closed_ = true;
  added_.disconnect();
  taps_.clear();
  if (mask_) mask_->removeFromParent(true);
  mask_.reset();
  if (panel_) {
    // The tip is a child of panel_, so it is taken off before the panel goes.
    if (towerTip_) towerTip_->removeFromParent(true);
    panel_->removeFromParent(true);
  }
  towerTip_.reset();
  panel_.reset();
}

}  // namespace dorvane
