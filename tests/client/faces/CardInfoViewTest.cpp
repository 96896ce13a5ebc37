// The card detail popup, opened through the routing as every sender opens it: what it shows of a
// hero and of equipment, the own line-up's buttons and their level gates, closing, and that
// opening and closing it leaves no texture or listener behind.

#include <filesystem>

#include "application/view/InfoViewManager.h"
#include "application/view/ui/CardPopupManager.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "application/view/ui/components/card/CardInfoView.h"
#include "application/view/ui/components/card/EquipImgView.h"
#include "application/view/ui/components/card/MonsterImgView.h"
#include "application/model/RankPKProxy.h"
#include "engine/time/Time.h"
#include "tests/client/faces/FacesFixture.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::digitsIn;
using testing::makeCard;
using testing::makeEquip;
using testing::partOf;
using testing::shown;

// Sends the popup's request through the same signal that a tapped face uses and examines the view
// that the layer stack puts up. The helper viewOnly makes the plain request, and ownSlot adds the
// line-up's mode, call data and functions that record their calls; open sends either one, lets the
// pop-in end and returns the view, or null if no such popup is up. A button is then worked by
// press, which fires its signal directly, or by a real tap through the driver. The layer stack
// must stand on the stage before the first request.
class CardDetail : public testing::FacesFixture {
 protected:
  void SetUp() override {
    FacesFixture::SetUp();
    // Built after the fixture's own set-up, because the next line needs the driver's stage.
    stack = std::make_unique<testing::LayerStack>();
    driver.stage()->addChild(stack->app);
  }
  void TearDown() override {
    RankPKProxy::getInstance().dispose();
    // The stack's root was added to the driver's stage, so it is released while the fixture still
    // stands.
    stack.reset();
    FacesFixture::TearDown();
  }

  // Opens the popup as a sender does and lets the pop-in end.
  std::shared_ptr<CardInfoView> open(Payload request, bool settle = true) {
    // Two payloads are nested here: the outer one names the popup for the routing, the inner one
    // under "data" is what the popup reads.
    GameSignals::popupViewSignal.dispatch(Payload::named("popup_card_info_view").withAny("data", std::move(request)));
    if (settle) driver.runFrames(16);
    // The cast gives null when another kind of popup, or none, is on the layer, and the callers
    // then fail on a null view.
    auto host = std::dynamic_pointer_cast<CardPopupManager>(stack->app->infoView->baseSprite);
    return host ? host->cardInfoView() : nullptr;
  }
  static Payload viewOnly(std::shared_ptr<BaseCardObject> record) {
    Payload p;
    // The pointer is cast down before it is stored, because a payload finds a value only by its
    // exact type; stored as a BaseCardObject it would not be found as a card. A null record
    // matches neither branch and leaves "data" out.
    if (auto c = std::dynamic_pointer_cast<CardObject>(record)) p.withAny("data", c);
    else if (auto e = std::dynamic_pointer_cast<EquipObject>(record)) p.withAny("data", e);
    return p.with("scenes", 0);
  }
  // The own line-up slot's request, with functions that count their calls.
  Payload ownSlot(std::shared_ptr<BaseCardObject> record) {
    Payload p = viewOnly(std::move(record));
    // This replaces the scenes value 0 set by viewOnly. The functions write to the fixture's
    // members, so calls add up over all popups of one test unless the test clears them.
    return p.with("scenes", 1)
        .with("isPlus", true)
        .with("calldata", {{"card", 7}, {"index", 2}, {"type", 1}})
        .withAny("change", CardInfoView::CallFun([this](const json& d) { changed.push_back(d); }))
        .withAny("strengthen", CardInfoView::CallFun([this](const json& d) { strengthened.push_back(d); }))
        .withAny("returnFun", CardInfoView::Fun([this] { ++returned; }));
  }
  // A missing button and a hidden one both give false. buttonX has no such check and needs a
  // button that exists.
  static bool buttonShown(const CardInfoView& v, const std::string& name) {
    auto b = v.panel() ? v.panel()->sonDisplay(name) : nullptr;
    return b && b->visible();
  }
  static float buttonX(const CardInfoView& v, const std::string& name) { return v.panel()->sonDisplay(name)->x(); }
  void press(const CardInfoView& v, const std::string& name) {
    auto b = v.panel()->sonDisplayAs<TButton>(name);
    ASSERT_TRUE(b) << name;
    // Fires the signal itself, so neither the hit test nor the panel's touchable flag plays a
    // part. A failed assertion above ends only this helper, not the test that called it.
    b->triggeredSignal.dispatch();
  }

  std::unique_ptr<testing::LayerStack> stack;
  std::vector<json> changed, strengthened;
  int returned = 0;
};

TEST_F(CardDetail, AViewOnlyHeroShowsItsFaceDescriptionAndSkillsWithoutButtonsOverADimmedScreen) {
  auto card = makeCard({{"cardSkills", "706001,5"}, {"level", 3}, {"cardRank", 3}});
  // Dispatched here rather than through open with its default, which would run the pop-in to its
  // end and miss the time when touches are off.
  GameSignals::popupViewSignal.dispatch(
      Payload::named("popup_card_info_view").withAny("data", viewOnly(card)));
  auto host = std::dynamic_pointer_cast<CardPopupManager>(stack->app->infoView->baseSprite);
  ASSERT_TRUE(host && host->cardInfoView());
  auto view = host->cardInfoView();
  ASSERT_TRUE(view->panel());
  EXPECT_FALSE(view->panel()->touchable()) << "no touches during the pop-in";
  driver.runFrames(20);
  EXPECT_TRUE(view->panel()->touchable());
  // Child 0 is drawn lowest, so the dimming lies behind the panel.
  auto mask = std::dynamic_pointer_cast<engine::Quad>(view->getChildAt(0));
  ASSERT_TRUE(mask);
  EXPECT_FLOAT_EQ(mask->alpha(), 0.6f);
  EXPECT_FLOAT_EQ(mask->quadWidth(), 768);

  for (const char* b : {"change_btn", "gointensify_btn", "breach_btn"}) EXPECT_FALSE(buttonShown(*view, b)) << b;
  EXPECT_TRUE(buttonShown(*view, "close_btn"));
  // The card is at level 3 and its one skill unlocks at 5: a locked skill still gets its panel.
  EXPECT_TRUE(shown(view->panel(), "cardSkill_panel"));
  EXPECT_FALSE(shown(view->panel(), "cardEffect_panel"));
  ASSERT_TRUE(view->cardFace());
  // Compares pointers: the face works on the sender's record, not on a copy.
  EXPECT_EQ(view->cardFace()->cardInfo, card);
  EXPECT_EQ(view->cardFace()->scenes(), 0);

  // The description stands in columns of 18 characters, right to left.
  auto holder = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(
      std::dynamic_pointer_cast<TPanel>(partOf(view->panel(), "synopsis_panel"))->getChildByName("synopsis_columns"));
  ASSERT_TRUE(holder);
  // A 19th character would start a second column.
  EXPECT_EQ(holder->numChildren(), 1) << "17 characters fit one column";

  // The face inside the popup opens nothing.
  testing::Seen popups(GameSignals::popupViewSignal);
  // The collector was set up after the popup had opened, so it would hold only what this tap
  // sends.
  driver.tap(view->cardFace()->cardImg_Panel);
  EXPECT_TRUE(popups.all.empty());
}

TEST_F(CardDetail, ATapOnAnAlertFaceOpensTheDetailOfThatVeryRecord) {
  auto card = makeCard({{"level", 10}, {"teamIndex", 2}});
  auto mine = makeEquip({});
  mine->atk = 30;
  wear(mine, 2, 2);
  // With the bonus on and the weapon of 30 on its line, this face shows 57 + 30 = 87. The popup
  // below shows 57, since the request doesn't carry the bonus.
  auto cardFace = CardImgView::create(host, card, 0, true, true);
  driver.runFrames(1);
  ASSERT_TRUE(driver.tap(cardFace->cardImg_Panel));
  driver.runFrames(16);
  auto host1 = std::dynamic_pointer_cast<CardPopupManager>(stack->app->infoView->baseSprite);
  ASSERT_TRUE(host1 && host1->cardInfoView());
  EXPECT_EQ(host1->cardInfoView()->card(), card);
  EXPECT_FALSE(buttonShown(*host1->cardInfoView(), "change_btn")) << "view only";
  EXPECT_EQ(digitsIn(partOf(host1->cardInfoView()->cardFace()->cardImg_Panel, "CIAtk_panel/atkNum_panel")), "57")
      << "without the bonus the tapped face showed";
  // The popup and the card face both go before the equipment face is built on the same host, so
  // the next tap reaches that one.
  host1->cardInfoView()->delPanel();
  cardFace->dispose();

  auto piece = makeEquip({{"equipType", 1}});
  auto equipFace = EquipImgView::create(host, piece, true);
  driver.runFrames(1);
  ASSERT_TRUE(driver.tap(equipFace->cardImg_Panel));
  driver.runFrames(16);
  auto host2 = std::dynamic_pointer_cast<CardPopupManager>(stack->app->infoView->baseSprite);
  ASSERT_TRUE(host2 && host2->cardInfoView());
  EXPECT_EQ(host2->cardInfoView()->equip(), piece);
}

TEST_F(CardDetail, TheSkillTextNotesTheUnlockLevelOfLockedSkillsOnly) {
  auto skill = SkillProxy::getInstance().getSkill(706001);
  auto other = SkillProxy::getInstance().getSkill(700003);
  struct Case {
    std::string skills;
    int level;
    std::string text;
  };
  // The field is HTML, so the angle brackets of the note are written as entities; raw ones would
  // be read as a tag. At level 3 the note "unlocks at level 5" follows the name, and at level 5 it
  // is gone. In the last row the unknown id and the malformed "x" drop out without leaving an
  // empty line.
  const Case cases[] = {
      {"706001,5", 3, skill->skillName + "  &lt;强化到5级解锁&gt;<br>" + skill->skillDescription + "<br><br>"},
      {"706001,5", 5, skill->skillName + "<br>" + skill->skillDescription + "<br><br>"},
      {"0", 9, ""},
      {"999999,1;x;700003,1", 1, other->skillName + "<br>" + other->skillDescription + "<br><br>"},
  };
  for (const auto& c : cases) {
    // The popup of the previous case is still open here; each new one takes its place on the
    // layer.
    auto view = open(viewOnly(makeCard({{"cardSkills", c.skills}, {"level", c.level}})));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->skillText(), c.text) << c.skills << " at " << c.level;
    auto field = std::dynamic_pointer_cast<TText>(partOf(view->panel(), "cardSkill_panel/skill_txt"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isHtml());
    EXPECT_EQ(field->text(), c.text);
  }
}

TEST_F(CardDetail, EquipmentShowsItsEffectAndTheGainOfEachStrengtheningLevel) {
  struct Case {
    int type;
    std::string text;
  };
  // Every piece carries both gains, 3 attack and 12 hit points a level, so the type alone decides
  // which is named. Type 2 gives no text at all.
  const Case cases[] = {
      {0, "攻击+少许<br><br>每级强化属性加成：<br><font color='#81EC0F'>攻击+3</font>"},
      {1, "攻击+少许<br><br>每级强化属性加成：<br><font color='#81EC0F'>生命+12</font>"},
      {2, ""},
  };
  for (const auto& c : cases) {
    auto view = open(viewOnly(makeEquip({{"equipType", c.type}, {"atkUpgrade", 3}, {"hpUpgrade", 12}})));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->effectText(), c.text) << c.type;
    // Holds for the accessory too: its effect panel is shown although the text is empty.
    EXPECT_TRUE(shown(view->panel(), "cardEffect_panel"));
    EXPECT_FALSE(shown(view->panel(), "cardSkill_panel"));
    ASSERT_TRUE(view->equipFace());
    EXPECT_FALSE(view->cardFace());
  }
}

TEST_F(CardDetail, TheOwnLineUpGetsThreeButtonsForAHeroAndTwoForEquipment) {
  auto hero = open(ownSlot(makeCard({})));
  ASSERT_TRUE(hero);
  // Three buttons stand 191 apart. With two, below, the places change to 120 and 363, so the row
  // is laid out by kind and not just by hiding the third.
  for (const auto& [name, x] : {std::pair{"change_btn", 50.f}, {"gointensify_btn", 241.f}, {"breach_btn", 432.f}}) {
    EXPECT_TRUE(buttonShown(*hero, name)) << name;
    EXPECT_FLOAT_EQ(buttonX(*hero, name), x) << name;
  }
  // Opened while the hero's popup is still up. The pointer held in hero keeps that view alive, so
  // it can still be asked whether it was closed.
  auto equip = open(ownSlot(makeEquip({})));
  ASSERT_TRUE(equip);
  EXPECT_TRUE(hero->closed()) << "a new popup on the layer replaces the old one";
  EXPECT_FALSE(buttonShown(*equip, "breach_btn"));
  EXPECT_FLOAT_EQ(buttonX(*equip, "change_btn"), 120);
  EXPECT_FLOAT_EQ(buttonX(*equip, "gointensify_btn"), 363);
  EXPECT_TRUE(buttonShown(*equip, "change_btn"));
  EXPECT_TRUE(buttonShown(*equip, "gointensify_btn"));
}

TEST_F(CardDetail, StrengthenWaitsForTheLevelOfItsKindAndThenLeavesForTheStrengtheningScreen) {
  struct Case {
    bool hero;
    int level;
    std::string prompt;  // empty: the screen opens
    std::string screen;
  };
  // Heroes open at level 5 and equipment at level 8. Each gate is tried one level below and
  // exactly at its limit.
  const Case cases[] = {
      {true, 4, "此功能需要5级才能开放！", ""},
      {true, 5, "", "strengthen_card_view"},
      {false, 7, "此功能需要8级才能开放！", ""},
      {false, 8, "", "strengthen_equip_view"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.hero ? "hero at " : "equipment at ") + std::to_string(c.level));
    setPlayerLevel(c.level);
    // The recorded calls belong to the fixture and outlast a case, so the check for exactly one
    // call needs an empty list.
    strengthened.clear();
    // Both branches are turned into the base pointer, since the conditional operator needs one
    // common type.
    std::shared_ptr<BaseCardObject> record = c.hero ? std::shared_ptr<BaseCardObject>(makeCard({}))
                                                    : std::shared_ptr<BaseCardObject>(makeEquip({}));
    auto view = open(ownSlot(record));
    ASSERT_TRUE(view);
    testing::Prompts prompts;
    testing::Seen scenes(GameSignals::scenesViewSignal);
    press(*view, "gointensify_btn");
    if (!c.prompt.empty()) {
      EXPECT_EQ(prompts.texts, std::vector<std::string>{c.prompt});
      EXPECT_TRUE(scenes.all.empty());
      EXPECT_TRUE(strengthened.empty());
      EXPECT_FALSE(view->closed()) << "the popup stays open";
      // The refused popup is left open on purpose of the check above; the next case's request
      // replaces it.
      continue;
    }
    EXPECT_TRUE(prompts.texts.empty());
    ASSERT_EQ(strengthened.size(), 1u);
    EXPECT_EQ(strengthened[0]["index"], 2);
    ASSERT_EQ(scenes.all.size(), 1u);
    // The request is nested twice: the outer name picks the scene, the payload in its "data" names
    // the screen within it, and that one's "data" holds the record and the way back.
    EXPECT_EQ(scenes.all[0].name(), "scenes_streng_sell_view");
    const Payload* inner = scenes.all[0].get<Payload>("data");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->name(), c.screen);
    const Payload* data = inner->get<Payload>("data");
    ASSERT_TRUE(data);
    // The record must be stored under its own type, card or equip, and be the very object that was
    // sent.
    if (c.hero) EXPECT_EQ(data->shared<CardObject>("card"), record);
    else EXPECT_EQ(data->shared<EquipObject>("equip"), record);
    auto back = data->fn<void()>("returnFun");
    ASSERT_TRUE(back);
    // Calling the function is the only way to tell whose it is: the sender's adds one to returned,
    // which is then set back for the next case.
    back();
    EXPECT_EQ(returned, 1) << "the way back is the sender's";
    returned = 0;
  }
}

TEST_F(CardDetail, BreakThroughOpensTheBreakThroughScreenAtAnyLevel) {
  // Level 1 is below both strengthening gates, 5 and 8, so a gate shared with that button would
  // show up as a prompt.
  setPlayerLevel(1);
  auto card = makeCard({});
  auto view = open(ownSlot(card));
  testing::Seen scenes(GameSignals::scenesViewSignal);
  testing::Prompts prompts;
  press(*view, "breach_btn");
  ASSERT_EQ(scenes.all.size(), 1u);
  const Payload* inner = scenes.all[0].get<Payload>("data");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->name(), "streng_break_view");
  EXPECT_EQ(inner->get<Payload>("data")->shared<CardObject>("card"), card);
  EXPECT_TRUE(prompts.texts.empty());
}

TEST_F(CardDetail, ChangeHandsOverTheCallDataAndClosesAtOnceCloseShrinksFirst) {
  auto view = open(ownSlot(makeCard({})));
  press(*view, "change_btn");
  ASSERT_EQ(changed.size(), 1u);
  // The call data comes back whole and unchanged, so the sender can find its slot again from it.
  EXPECT_EQ(changed[0], (json{{"card", 7}, {"index", 2}, {"type", 1}}));
  // No frame has run since the press, so a closing that waited for an animation would still be
  // open here.
  EXPECT_TRUE(view->closed()) << "no shrink";
  EXPECT_EQ(view->numChildren(), 0);

  // A view-only request has no change function: the button only closes.
  Payload bare = viewOnly(makeCard({}));
  // The call changes bare itself. Mode 1 is needed because mode 0 hides the change button.
  bare.with("scenes", 1);
  auto plain = open(bare);
  press(*plain, "change_btn");
  EXPECT_TRUE(plain->closed());
  // Still the one call of the first popup: the missing function was passed over without an error.
  EXPECT_EQ(changed.size(), 1u);

  auto closing = open(viewOnly(makeCard({})));
  press(*closing, "close_btn");
  EXPECT_FALSE(closing->closed()) << "the close button shrinks the panel first";
  // The shrink runs on frames, so the view closes only after some of them have passed. Its
  // children, the dimming included, must then be gone.
  driver.runFrames(20);
  EXPECT_TRUE(closing->closed());
  EXPECT_EQ(closing->numChildren(), 0);
}

TEST_F(CardDetail, TheBonusOfARequestComesFromTheOwnLineUnlessItSaysOtherwise) {
  auto mine = makeEquip({});
  mine->atk = 30;
  wear(mine, 2, 2);
  // The weapon on line 2 of the rank arena's rival line-up.
  auto theirs = makeEquip({});
  theirs->atk = 5;
  theirs->layout_line = 2;
  theirs->layout_pos = 2;
  RankPKProxy::getInstance().rivalEquipArray = std::vector<EquipPtr>{theirs};
  auto card = makeCard({{"level", 10}, {"teamIndex", 2}});
  struct Case {
    Payload request;
    std::string atk;
  };
  // The plain attack is 57. With isPlus the player's weapon gives 57 + 30 = 87, and with isSelf
  // false the rival's gives 57 + 5 = 62. The last row is 87 again, because a request from the own
  // line-up takes the player's equipment whatever isSelf says.
  Case cases[] = {
      {viewOnly(card), "57"},
      {viewOnly(card).with("isPlus", true), "87"},
      {viewOnly(card).with("isPlus", true).with("isSelf", false), "62"},
      {ownSlot(card).with("isSelf", false), "87"},
  };
  for (auto& c : cases) {
    auto view = open(c.request);
    ASSERT_TRUE(view && view->cardFace());
    EXPECT_EQ(digitsIn(partOf(view->cardFace()->cardImg_Panel, "CIAtk_panel/atkNum_panel")), c.atk)
        << c.request.plain().dump();
  }
}

TEST_F(CardDetail, TheDimmedAreaSwallowsTapsAndARequestWithoutARecordShowsOnlyItsFrame) {
  // Without a record there is no face of either kind, but the mode still decides about the
  // buttons.
  auto view = open(Payload().with("scenes", 1));
  ASSERT_TRUE(view && view->panel());
  EXPECT_FALSE(view->cardFace());
  EXPECT_FALSE(view->equipFace());
  EXPECT_TRUE(buttonShown(*view, "change_btn"));
  testing::Seen popups(GameSignals::popupViewSignal);
  // A point in the corner, on the dimmed area and outside the panel. The tap must neither close
  // the popup nor reach something below it.
  driver.tapAt(4, 4);
  driver.runFrames(2);
  EXPECT_FALSE(view->closed());
  EXPECT_TRUE(popups.all.empty());
  // A real tap this time, which also shows that the panel takes touches again after the pop-in.
  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("close_btn")));
  driver.runFrames(20);
  EXPECT_TRUE(view->closed());
}

TEST_F(CardDetail, OpeningAndClosingItFiftyTimesLeavesTexturesAndListenersWhereTheyWere) {
  // Rank 5 gives the face its particle, which listens to the frame clock; with a lower rank the
  // frame count below would prove little.
  auto hero = makeCard({{"cardRank", 5}, {"cardSkills", "700001,1;709002,1"}, {"level", 12}});
  auto piece = makeEquip({{"equipRank", 5}});
  // Heroes and equipment, view only and own line-up, closed by the close button after its shrink
  // or at once by the change button.
  auto cycle = [&](int i) {
    // Multiples of 3 take the hero and other numbers the equipment, while odd numbers use the own
    // line-up. All four pairings come up within six rounds: 0 is a hero to view, 1 equipment of
    // the line-up, 2 equipment to view and 3 a hero of the line-up.
    std::shared_ptr<BaseCardObject> record = i % 3 ? std::shared_ptr<BaseCardObject>(piece) : hero;
    const bool own = i % 2 == 1;
    auto view = open(own ? ownSlot(record) : viewOnly(record));
    // A failed assertion leaves only this lambda, so the remaining rounds still run.
    ASSERT_TRUE(view && view->panel());
    if (own) {
      press(*view, "change_btn");
      // The change button closes at once and one frame is enough; the close button below needs the
      // frames of its shrink.
      driver.runFrames(1);
    } else {
      ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("close_btn")));
      driver.runFrames(16);
    }
    ASSERT_TRUE(view->closed());
  };
  struct Counts {
    long textures;
    std::size_t popup, scenes, prompt, frame, poll;
    bool operator==(const Counts&) const = default;
  };
  auto counts = [&] {
    // Two frames pass before each reading, so both readings are taken at the same distance from
    // the last closing.
    driver.runFrames(2);
    return Counts{driver.stats().liveTextures,
                  GameSignals::popupViewSignal.numListeners(),
                  GameSignals::scenesViewSignal.numListeners(),
                  GameSignals::promptSignal.numListeners(),
                  driver.app().frameSignal.numListeners(),
                  engine::Time::getInstance().pollSignal.numListeners()};
  };
  // The first opening makes the atlases' textures, which stay for every later screen.
  cycle(0);
  // The first round opened a hero and this one opens equipment, so both kinds have loaded their
  // pictures before the counting starts.
  cycle(1);
  // A texture still on its way would arrive after the first reading and look like a leak.
  ASSERT_TRUE(driver.runUntil([] { return AssetTextureManager::getInstance().pending() == 0; }, 300));
  const Counts before = counts();
  for (int i = 0; i < 50; ++i) cycle(i);
  const Counts after = counts();
  // Compared field by field, so a failure names the count that grew.
  EXPECT_EQ(after.textures, before.textures);
  EXPECT_EQ(after.popup, before.popup);
  EXPECT_EQ(after.scenes, before.scenes);
  EXPECT_EQ(after.prompt, before.prompt);
  EXPECT_EQ(after.frame, before.frame) << "the particles are off the frame clock";
  EXPECT_EQ(after.poll, before.poll);
}

TEST_F(CardDetail, ScreenshotsOfTheFacesInEveryModeAndOfThePopupAreReadable) {
  namespace fs = std::filesystem;
  // Six card faces (modes 0 to 5), an equipment face and a monster face, in a grid.
  std::vector<CardImgViewPtr> keep;
  // Cells fill rows of three. Cell 7, for the monster, is in column 1 of row 2: x = 12 + 252 = 264
  // and y = 6 + 2 * 340 = 686.
  auto cell = [&](int i) {
    auto panel = TPanel::create();
    panel->wwidth = 240;
    panel->hheight = 344;
    panel->setPosition(static_cast<float>(12 + (i % 3) * 252), static_cast<float>(6 + (i / 3) * 340));
    driver.stage()->addChild(panel);
    return panel;
  };
  for (int mode = 0; mode < 6; ++mode) {
    // Modes 0 to 5 get the ranks 1, 2, 3, 4, 5 and 1 and go twice through the three camps, so one
    // picture covers every rank from one to five and each camp.
    auto card = makeCard({{"cardRank", mode % 5 + 1}, {"cardCamp", mode % 3}, {"level", 10},
                          {"cardSkills", "700001,1;700003,1;709002,1"}, {"cardName", "模式" + std::to_string(mode)}});
    keep.push_back(CardImgView::create(cell(mode), card, mode));
  }
  auto c6 = cell(6);
  auto c7 = cell(7);
  auto equip = EquipImgView::create(c6, makeEquip({{"equipRank", 4}, {"level", 5}, {"equipCamp", 1}}));
  auto monster = MonsterImgView::create(c7, testing::makeMonster({{"monsterRank", 3}}));
  // Pictures load over several frames; a shot taken earlier could show faces without them.
  ASSERT_TRUE(driver.runUntil([] { return AssetTextureManager::getInstance().pending() == 0; }, 300));
  driver.runFrames(30);
  const fs::path faces = dorvane::testing::tempShot("dorvane-card-faces.png");
  ASSERT_TRUE(driver.screenshot(faces.string()));
  // Only the size is compared: a larger file has some content, but whether it can be read is left
  // to the eye.
  EXPECT_GT(fs::file_size(faces), 10000u);

  for (const auto& k : keep) k->dispose();
  equip->dispose();
  monster->deletePanel();
  // At level 3 the first skill is still locked and the second open, so the picture shows the text
  // with and without its note. The description is longer than 18 characters and runs into a second
  // column.
  auto view = open(ownSlot(makeCard({{"cardRank", 4}, {"cardSkills", "706001,5;700003,1"}, {"level", 3},
                                     {"cardDescription", "走镖多年的老趟子手，熟知各条镖路，一身横练功夫，刀枪不入。"}})));
  ASSERT_TRUE(view);
  driver.runFrames(30);
  const fs::path popup = dorvane::testing::tempShot("dorvane-card-detail.png");
  ASSERT_TRUE(driver.screenshot(popup.string()));
  EXPECT_GT(fs::file_size(popup), 10000u);
  // Any value of the variable keeps the pictures, even an empty one. An assertion that fails
  // earlier also leaves behind what was written so far.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) {
    fs::remove(faces);
    fs::remove(popup);
  }
}

}  // namespace
}  // namespace dorvane
