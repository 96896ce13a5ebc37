/*
 * Fills a layout panel from the user's level and shows it over a dark shade until a touch on the
 * shade ends. Construction only hooks a listener; shade, panel and texts are made on the first
 * ADDED event aimed at the view itself. A touch closes through closeSummary, which first tears
 * down with delPanel and then runs the completion. A direct call to delPanel tears down without
 * running it, and the shared closed_ flag makes whichever comes first the only one to act.
 */
#include "application/view/ui/common/upgrade/UserUpgradeInfoView.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;

// The gift line of one entry of the row's item string; empty when the kind has no line or its
// card or equipment is missing. Items are kind 0, as in every other item string of the game.
std::string giftLine(const std::vector<std::string>& fields) {
  // Fields 0 to 2 are kind, id and count, read without a size check, so the caller must pass at
  // least three. The entry "1,205,3" asks for card 205 and, if it exists, gives its name with a
  // count of 3.
  const long long kind = WidgetSupport::toNumber(fields[0]);
  const long long id = WidgetSupport::toNumber(fields[1]);
  const std::string count = std::to_string(WidgetSupport::toNumber(fields[2]));
  if (kind == 1) {
    auto card = CardProxy::getInstance().getCard(id);
    return card ? "获得 " + card->cardName + "卡牌 " + count + "张" : "";
  }
  if (kind == 2) {
    auto equip = EquipProxy::getInstance().getEquip(id);
    return equip ? "获得 " + equip->equipName + "卡牌 " + count + "张" : "";
  }
  if (kind == 0) {
    auto item = ItemProxy::getInstance().getItem(id);
    return item ? "获得 " + item->propName + "道具 " + count + "个" : "";
  }
  return "";
}

}  // namespace

// The user object is picked up once here, but its values are read only when the texts are filled.
UserUpgradeInfoView::UserUpgradeInfoView(std::function<void()> completeFun)
    : completeFun_(std::move(completeFun)), user_(AppModelList::getInstance().cdataModel().userObject) {
  setName("UserUpgradeInfoView");
  added_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    // ADDED events aimed at another object are ignored. Disconnecting before the build keeps a
    // later re-adding from building a second shade and panel.
    if (e.target() != this) return;
    added_.disconnect();
    build();
  });
}

UserUpgradeInfoView::~UserUpgradeInfoView() = default;

void UserUpgradeInfoView::build() {
  shade_ = engine::Quad::create(kDesignWidth, kDesignHeight, 0x000000);
  shade_->setName("lvup_shade");
  shade_->setAlpha(0.6f);
  addChild(shade_);
  touch_ = shade_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
    auto& touch = static_cast<engine::TouchEvent&>(e);
    if (touch.getTouch(shade_.get(), engine::TouchPhase::Ended)) closeSummary();
  });

  panel_ = UIMediator::getInstance().instanceUIAs<TPanel>("lvupPopup_panel");
  // An empty panel stands in for a missing layout part, because the lines below and fillTexts use
  // panel_ without a null check.
  if (!panel_) {
    std::fprintf(stderr, "UserUpgradeInfoView: no layout part lvupPopup_panel\n");
    panel_ = TPanel::create();
  }
  panel_->setTouchable(false);
  // Added first: a layout panel takes its layout place when it reaches the stage.
  addChild(panel_);
  // A panel 600 wide and 400 high lands at x (768 - 600) / 2 = 84 and y (1024 - 400) / 2 = 312.
  panel_->setPosition((kDesignWidth - panel_->wwidth) / 2, (kDesignHeight - panel_->hheight) / 2);
  fillTexts();
}

void UserUpgradeInfoView::fillTexts() {
  // Without a user all three numbers show as 0, and the detail is looked up for level 0. A text
  // control that the layout lacks is skipped on its own, so the others are still filled.
  const int level = user_ ? user_->level() : 0;
  if (auto t = panel_->sonDisplayAs<TText>("level_txt")) t->setText("lv." + std::to_string(level));
  if (auto t = panel_->sonDisplayAs<TText>("cost_txt")) t->setText(std::to_string(user_ ? user_->totalCost : 0));
  if (auto t = panel_->sonDisplayAs<TText>("xingdongli_txt")) t->setText(std::to_string(user_ ? user_->vit : 0));
  if (auto t = panel_->sonDisplayAs<TText>("other_txt")) {
    t->textField().setWordWrap(true);
    // The detail separates its lines with "<br>", so HTML mode is switched on before the text is
    // set.
    t->textField().setHtml(true);
    t->setText(getDetail(level));
  }
}

std::string UserUpgradeInfoView::getDetail(int level) {
  pugi::xml_node row = GameConfig::getInstance().getLevelConfig(level);
  if (!row) return "";
  std::string detail;
  const std::string message = row.attribute("message").value();
  if (!message.empty()) {
    std::size_t start = 0;
    // Cuts the message at each "##": "A##B" becomes "A<br>B<br>". The last piece is added before
    // the loop ends, so a message without a separator still gives one line, and one that ends in
    // "##" gives an extra empty line.
    while (true) {
      const std::size_t at = message.find("##", start);
      detail += message.substr(start, at == std::string::npos ? std::string::npos : at - start) + "<br>";
      if (at == std::string::npos) break;
      start = at + 2;
    }
  }
  const std::string param = row.attribute("param").value();
  if (param.empty()) return detail;
  // Entries are parted by ';' and their fields by ','. An entry with fewer than three fields, or
  // one that giftLine has no text for, is dropped without leaving an empty line.
  for (const std::string& entry : WidgetSupport::split(param, ';')) {
    const auto fields = WidgetSupport::split(entry, ',');
    if (fields.size() < 3) continue;
    const std::string line = giftLine(fields);
    if (!line.empty()) detail += line + "<br>";
  }
  return detail;
}

void UserUpgradeInfoView::closeSummary() {
  // Keeps a second ended touch, or one after an outside delPanel, from running the completion
  // again.
  if (closed_) return;
  // The completion takes this view out of its layer; keep it alive until the call returns.
  auto keep = shared_from_this();
  // The touch is still being dispatched on the shade.
  auto shade = shade_;
  delPanel();
  if (completeFun_) {
    auto fun = completeFun_;
    fun();
  }
}

void UserUpgradeInfoView::delPanel() {
  if (closed_) return;
  // Set before anything is removed, so a call that comes back in during the removal returns at
  // once.
  closed_ = true;
  touch_.disconnect();
  if (shade_) shade_->removeFromParent(true);
  if (panel_) panel_->removeFromParent(true);
  shade_.reset();
  panel_.reset();
}

}  // namespace dorvane
