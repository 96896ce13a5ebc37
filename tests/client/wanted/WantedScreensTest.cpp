// The wanted poster and the chase against the local test server in-process: the refresh prices,
// the stamp once the suspect's picture is in, the rewards, the step counter and time of day, the
// go lock, the six events and the ways a step leaves the chase usable.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/model/CounterpartProxy.h"
#include "application/view/ui/common/CardOrEquipView.h"
#include "application/utils/slowAction/GoldSlowAction.h"
#include "application/view/ui/components/wanted/GetCardShowView.h"
#include "application/view/ui/components/wanted/WantedFightPopuoView.h"
#include "application/view/ui/components/wanted/WantedPopuoView.h"
#include "engine/display/Texture.h"
#include "tests/client/wanted/WantedTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;
using TextureList = std::vector<std::shared_ptr<engine::Texture>>;

// Fixture for the two wanted screens. The views are built by hand and put under root, not opened
// through a scene, but their side buttons sit in the one shared CommonButtonView. A test therefore
// calls delPanel on one view before it opens the next, and tapSide works for either screen.
class WantedScreens : public WantedFixture {
 protected:
  void SetUp() override {
    WantedFixture::SetUp();
    // The player's chase is open on the server, as the poster's request leaves it.
    CounterpartProxy::getInstance().sendGetManted(Payload().with("pid", kWantedStage));
    // The request has to be answered before the test body runs, since wanted() reads its record
    // back from WantedProxy. An assertion that fails here keeps the body from running at all.
    ASSERT_TRUE(runUntilIdle());
    // Whatever the request itself recorded is dropped, so a test starts from an empty list.
    scenes.seen.clear();
  }
  // Builds a wanted record in three layers: the proxy's own record, then fixed values that make
  // the tests repeatable, then the caller's overrides, which win. wanted({{"resetNum", 2}}) keeps
  // boss 302002 and rank 3 and changes only the reset count. The merge is shallow, so an override
  // replaces the whole value under its key.
  static json wanted(json over = json::object()) {
    json w = WantedProxy::getInstance().getManted(kWantedInstance)->toJson();
    w.update({{"bossId", 302002}, {"wantedRank", 3}, {"award", "102519,221312"}, {"resetNum", 0}, {"wantedState", 0}});
    w.update(over);
    return w;
  }
  static json toll() {
    return CounterpartProxy::tollOf(Payload().with("pid", kWantedStage));
  }
  // Passing json() as the step leaves "data" out of the arguments altogether, which is how a test
  // asks for a poster with no step record. The default record stands for a chase not yet walked,
  // with the time of day at 60.
  std::shared_ptr<WantedPopuoView> poster(const json& w, json step = {{"currStep", 0}, {"currTime", 60}}) {
    json args = {{"wanted", w}, {"toll", toll()}};
    if (!step.is_null()) args["data"] = step;
    auto view = std::make_shared<WantedPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload(args));
    root->addChild(view);
    view->initCommon();
    driver.runFrames(1);
    return view;
  }
  // Without an argument the chase gets no step record. Its textures are two opaque white 8 by 8
  // squares, one for each id in pathArr, so no picture has to be loaded for the road.
  std::shared_ptr<WantedFightPopuoView> chase(json step = json()) {
    const std::vector<std::uint8_t> px(8 * 8 * 4, 0xff);
    auto textures = std::make_shared<TextureList>(
        TextureList{engine::Texture::fromPixels(8, 8, px.data()), engine::Texture::fromPixels(8, 8, px.data())});
    json args = {{"wanted", wanted()}, {"toll", toll()}, {"pathArr", {30001023, 30001024}}};
    if (!step.is_null()) args["data"] = step;
    // The textures are live objects and cannot be part of the json arguments, so they are attached
    // to the payload separately.
    auto view = std::make_shared<WantedFightPopuoView>("scene", std::weak_ptr<BaseMediator>{},
                                                       Payload(args).withAny("textureArr", textures));
    root->addChild(view);
    view->initCommon();
    driver.runFrames(1);
    return view;
  }
  // Sets a successful reply for the next getStep, so it must be called before the go it is meant
  // for, and again for each further go. A reply with an error code is given to the server
  // directly.
  void answerStep(json step) { server.setNextAnswer("getStep", {{"result", 0}, {"data", std::move(step)}}); }
  // A go, its walk and its presentation.
  void walk(const std::shared_ptr<WantedFightPopuoView>& view) {
    // The wait below has meaning only because the go has taken the lock by the time tapSide
    // returns; with the lock still free it would end at once.
    ASSERT_TRUE(tapSide("go_btn"));
    ASSERT_TRUE(runUntil([&] { return !view->locked(); }, 900));
  }
};

TEST_F(WantedScreens, ARefreshIsFreeAtNoResetsUsedAndElseCostsTheResetsTimesThePrice) {
  // A count of -1 must be treated like 0: the free text with a plain yes or no prompt, and no
  // price.
  for (const int used : {0, -1}) {
    auto view = poster(wanted({{"resetNum", used}}));
    ASSERT_TRUE(view->missingControls().empty());
    ASSERT_TRUE(tapSide("refurbish_btn"));
    EXPECT_EQ(lastPrompt(), WantedPopuoView::kFreeResetText) << used;
    EXPECT_EQ(prompts.entries.back().type, "okno");
    view->delPanel();
  }
  auto user = AppModelList::getInstance().cdataModel().userObject;
  auto view = poster(wanted({{"resetNum", 2}}));
  ASSERT_TRUE(tapSide("refurbish_btn"));
  // Two resets used at 100 each make the 200 in the prompt.
  EXPECT_EQ(lastPrompt(), "<font color='#ffffff'>是否消耗</font><font color='#FFCC00'>200</font>"
                          "<font color='#ffffff'>元宝刷新?</font>");
  EXPECT_EQ(prompts.entries.back().type, "oknore");
  // The money is set after the prompt is already up, so the refusal at 199, one short of the
  // price, shows that the balance is checked when OK is pressed and not when the prompt opens.
  user->money1 = 199;
  prompts.entries.back().record->okFun();
  EXPECT_EQ(lastPrompt(), WantedPopuoView::kShortOfIngots);
  EXPECT_TRUE(server.requestsFor("resetInstance").empty()) << "nothing is sent";

  // Exactly the price is enough. The button is tapped again to raise a new prompt, because the
  // last entry is by now the one about too few ingots.
  user->money1 = 200;
  ASSERT_TRUE(tapSide("refurbish_btn"));
  prompts.entries.back().record->okFun();
  // Waiting for the request flag to clear as well lets the reply be handled while the view still
  // exists; delPanel follows right after.
  ASSERT_TRUE(runUntil([&] { return server.requestsFor("resetInstance").size() == 1 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_EQ(server.requestsFor("resetInstance")[0].body.value("instanceId", 0), kWantedInstance);
  view->delPanel();
}

TEST_F(WantedScreens, ACaughtSuspectIsStampedOnceItsPictureIsInAndRefusesTheChase) {
  auto view = poster(wanted({{"wantedState", 1}}), json());
  EXPECT_FALSE(view->stamp()->visible()) << "not before the picture";
  // The picture arrives some time after the view is built, and its arrival is what brings the
  // stamp out.
  ASSERT_TRUE(runUntil([&] { return view->picture() != nullptr; }));
  EXPECT_TRUE(view->stamp()->visible());
  // The stamp appears at one and a half times its size and shrinks; 1.2 seconds are enough for it
  // to reach 1.0.
  EXPECT_FLOAT_EQ(view->stamp()->scaleX(), 1.5f);
  seconds(1.2);
  EXPECT_FLOAT_EQ(view->stamp()->scaleX(), 1.0f) << "the stamp settles at full size";
  EXPECT_FLOAT_EQ(view->picture()->width(), WantedPopuoView::kPictureW);

  ASSERT_TRUE(tapSide("arrest_btn"));
  EXPECT_EQ(lastPrompt(), WantedPopuoView::kCaughtText);
  // The tap on a caught suspect ends in the prompt, and no view is asked for.
  EXPECT_TRUE(wantedViews.seen.empty());

  // A refresh brings a suspect at large: no stamp, and the chase opens, at full day since the
  // poster had no step record.
  view->takeReset(WantedProxy::getInstance().recordOf(wanted()));
  // Checked before and after the new picture is in, because the picture's arrival is the moment at
  // which a caught suspect would be stamped.
  EXPECT_FALSE(view->stamp()->visible());
  ASSERT_TRUE(runUntil([&] { return view->picture() != nullptr; }));
  EXPECT_FALSE(view->stamp()->visible());
  ASSERT_TRUE(tapSide("arrest_btn"));
  ASSERT_EQ(wantedViews.last(), "setp_wanted_view");
  const json& chase = wantedViews.seen.back().value("data");
  EXPECT_EQ(chase["pathArr"], json({30001023, 30001024}));
  // With no record to hand on, the poster supplies its own start: step 0 and time 100. The path
  // ids above come from the toll.
  EXPECT_EQ(chase["data"], (json{{"currTime", 100}, {"currStep", 0}}));
  view->delPanel();
}

TEST_F(WantedScreens, TheRewardsShowOneBoxEachAndTheLaterNamesShareTheSecondLine) {
  struct Case {
    const char* award;
    std::size_t boxes;
  };
  // Three rewards, none, and from two down to one.
  const Case cases[] = {{"102519,221312,102519", 3}, {"", 0}, {"102519,221312", 2}, {"102519", 1}};
  auto view = poster(wanted({{"award", "102519,221312"}}));
  ASSERT_EQ(view->rewards().size(), 2u);
  // The expected names are read from the boxes themselves, so the test does not depend on the
  // wording in the tables. The first id is a card, the second a piece of equipment.
  const std::string card = view->rewards()[0]->card()->cardName;
  const std::string equip = view->rewards()[1]->equip()->equipName;
  EXPECT_EQ(textOf(view, "listaswanted_panel/awardWanted_panel/name1_txt"), card);
  EXPECT_EQ(textOf(view, "listaswanted_panel/awardWanted_panel/name2_txt"), equip);
  for (const Case& c : cases) {
    view->takeReset(WantedProxy::getInstance().recordOf(wanted({{"award", c.award}})));
    EXPECT_EQ(view->rewards().size(), c.boxes) << c.award;
    // With three rewards the second line receives the equipment's name and then the third
    // reward's, which replaces it. The third id is the first card again, so the line ends up with
    // the card's name.
    const std::string second = c.boxes >= 3 ? card : c.boxes == 2 ? equip : "";
    EXPECT_EQ(textOf(view, "listaswanted_panel/awardWanted_panel/name1_txt"), c.boxes ? card : "") << c.award;
    EXPECT_EQ(textOf(view, "listaswanted_panel/awardWanted_panel/name2_txt"), second) << c.award;
  }
  view->delPanel();
}

TEST_F(WantedScreens, WithoutAStepRecordTheChaseIsAtStepZeroInFullDay) {
  auto view = chase();
  ASSERT_TRUE(view->missingControls().empty());
  // A missing record reads as step 0 of 10 and time 100, the same start the poster hands on.
  EXPECT_EQ(view->stepText()->text(), "0/10");
  EXPECT_FLOAT_EQ(view->day()->alpha(), 1.0f);
  EXPECT_FALSE(view->encounter());
  view->delPanel();
  auto dusk = chase({{"currStep", 4}, {"currTime", 50}});
  EXPECT_EQ(dusk->stepText()->text(), "4/10");
  // The day picture's alpha is the time over 100, so 50 gives 0.5.
  EXPECT_FLOAT_EQ(dusk->day()->alpha(), 0.5f) << "half transparent over the night";
  dusk->delPanel();
}

TEST_F(WantedScreens, AChaseReopenedOnAStandingMonsterShowsTheEncounter) {
  auto view = chase({{"currStep", 3}, {"currTime", 70}, {"event", 3}, {"monsterId", 300003}, {"groupId", 860001}});
  // The speech comes only after the monster has been presented, so the buttons are looked at after
  // it.
  ASSERT_TRUE(runUntil([&] { return view->speech() != nullptr; }));
  EXPECT_TRUE(view->encounter());
  EXPECT_FALSE(view->locked()) << "presented again with the go lock free";
  // During an encounter the fight button takes the place of the go button, so no step can be asked
  // for past a standing monster.
  EXPECT_TRUE(engine::TestDriver::findIn(CommonButtonView::getInstance(), "fighting_btn")->visible());
  EXPECT_FALSE(engine::TestDriver::findIn(CommonButtonView::getInstance(), "go_btn")->visible());
  ASSERT_TRUE(tapSide("fighting_btn"));
  ASSERT_TRUE(runUntil([&] { return !server.requestsFor("fightMonster").empty(); }));
  // The group fought is the one in the step record the chase was reopened with.
  EXPECT_EQ(server.requestsFor("fightMonster")[0].body.value("groupId", 0), 860001);
  view->delPanel();
}

TEST_F(WantedScreens, ASecondGoDuringTheWalkSendsNothing) {
  auto view = chase({{"currStep", 0}, {"currTime", 100}});
  answerStep({{"currStep", 1}, {"currTime", 90}, {"event", 6}});
  ASSERT_TRUE(tapSide("go_btn"));
  // The reply is in and the record already says step 1, yet the walk is still being shown. This is
  // the stretch in which a second go has to be ignored.
  ASSERT_TRUE(runUntil([&] { return !view->step().empty() && view->step().value("currStep", 0) == 1; }));
  EXPECT_TRUE(view->locked());
  ASSERT_TRUE(tapSide("go_btn"));
  // Called directly, so that the lock is tested on the fight as well as on the go.
  view->fight();
  // Gives a wrongly sent request time to reach the server before the counts are read. The single
  // getStep is the first go's.
  seconds(0.5);
  EXPECT_EQ(server.requestsFor("getStep").size(), 1u);
  EXPECT_TRUE(server.requestsFor("fightMonster").empty());
  ASSERT_TRUE(runUntil([&] { return !view->locked(); }, 900));
  EXPECT_EQ(view->stepText()->text(), "1/10");
  view->delPanel();
}

TEST_F(WantedScreens, EachEventHasItsBannerAndStateAndEndsWithTheChaseFree) {
  struct Case {
    int event;
    const char* banner;
    bool encounter;
  };
  // Only the boss, 1, and the monster, 3, block the road; the other four end with no encounter.
  const Case cases[] = {{1, "BOSS出现", true}, {2, "啥也没有", false}, {3, "遇到怪物", true},
                        {4, "银两获得", false}, {5, "卡牌获得", false}, {6, "体力获得", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    auto view = chase({{"currStep", 0}, {"currTime", 100}});
    // One reply carries the fields for all the events, and only the event and the monster change.
    // For the boss event the monster is the wanted record's own bossId, 302002.
    answerStep({{"currStep", 1}, {"currTime", 90}, {"event", c.event}, {"monsterId", c.event == 1 ? 302002 : 300003},
                {"groupId", 860001}, {"money2", 1500}, {"cards", 1}});
    ASSERT_TRUE(tapSide("go_btn"));
    ASSERT_TRUE(runUntil([&] { return view->banner()->visible(); }, 300));
    EXPECT_EQ(view->bannerTextField()->text(), c.banner);
    // The amount must already be there when the banner shows, as it is looked up without a further
    // wait.
    if (c.event == 4) {
      auto amount = engine::TestDriver::findIn(view, "silverAmount");
      ASSERT_TRUE(amount);
    }
    ASSERT_TRUE(runUntil([&] { return !view->locked(); }, 900));
    EXPECT_EQ(view->encounter(), c.encounter);
    // The overlay is shared by all six rounds, so buttons left behind by an earlier chase would
    // raise this count.
    EXPECT_EQ(CommonButtonView::getInstance()->numChildren(), 3);
    if (c.encounter) {
      EXPECT_TRUE(view->monsterPanel()->visible());
      ASSERT_TRUE(view->speech());
      const auto& words = view->words();
      // The words are cut at each semicolon. A text such as "a;b;" must give two words, not a
      // third empty one.
      EXPECT_EQ(words.size(), c.event == 1 ? 3u : 2u) << "a closing ; makes no word";
      // Which of the words is spoken is not fixed, so the test only asks that it be one of the
      // list.
      EXPECT_NE(std::find(words.begin(), words.end(), view->speech()->label()->text()), words.end());
    }
    view->delPanel();
  }
}

TEST_F(WantedScreens, FoundSilverRisesOverItsClipAndAFoundCardShowsThePlayersCard) {
  // The key 1 is the player's own number for the card, its userCardId. The reply's "cards" further
  // down refers to that number and not to the cardId 102519.
  AppModelList::getInstance().cdataModel().putCard(1, {{"cardId", 102519}, {"userCardId", 1}, {"cardLevel", 3}});
  auto view = chase({{"currStep", 0}, {"currTime", 100}});
  answerStep({{"currStep", 1}, {"currTime", 90}, {"event", 4}, {"money2", 1500}});
  ASSERT_TRUE(tapSide("go_btn"));
  // The amount is looked for while the walk still runs, because it is part of the presentation and
  // may be gone once the lock is free.
  ASSERT_TRUE(runUntil([&] { return engine::TestDriver::findIn(view, "chase/listaswantedcombat_panel/silverAmount") != nullptr; }));
  auto panel = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(
      engine::TestDriver::findIn(view, "chase/listaswantedcombat_panel"));
  auto amount = std::dynamic_pointer_cast<GoldSlowAction>(engine::TestDriver::findIn(panel, "silverAmount"));
  auto clip = engine::TestDriver::findIn(panel, "GetGold");
  ASSERT_TRUE(amount && clip);
  EXPECT_EQ(amount->field()->text(), "1500");
  EXPECT_GT(panel->getChildIndex(amount.get()), panel->getChildIndex(clip.get())) << "the amount is drawn over the clip";
  ASSERT_TRUE(runUntil([&] { return !view->locked(); }, 900));

  answerStep({{"currStep", 2}, {"currTime", 80}, {"event", 5}, {"cards", 1}});
  ASSERT_TRUE(tapSide("go_btn"));
  // Declared outside the wait so that the show stays alive after it leaves the panel and its
  // parent can still be asked for.
  std::shared_ptr<GetCardShowView> show;
  ASSERT_TRUE(runUntil([&] {
    show = std::dynamic_pointer_cast<GetCardShowView>(engine::TestDriver::findIn(panel, "GetCardShowView"));
    return show != nullptr;
  }, 600));
  EXPECT_TRUE(show->hasFace()) << "the player's card 1";
  ASSERT_TRUE(runUntil([&] { return !view->locked(); }, 900));
  EXPECT_FALSE(show->parent()) << "the show took itself off";
  view->delPanel();
}

TEST_F(WantedScreens, AStepThatFailsOrBringsNothingToShowLeavesTheChaseUsable) {
  auto view = chase({{"currStep", 2}, {"currTime", 80}});
  // An error code comes with an empty data object. The step record must not be overwritten by it,
  // so the counter stays at 2/10.
  server.setNextAnswer("getStep", {{"result", 110002}, {"data", json::object()}});
  ASSERT_TRUE(tapSide("go_btn"));
  ASSERT_TRUE(runUntil([&] { return !view->locked(); }));
  EXPECT_EQ(lastPrompt(), "嫌犯已被抓捕") << "the table's text, not the re-login prompt";
  EXPECT_EQ(view->stepText()->text(), "2/10") << "the step record stays";

  // First an event number outside 1 to 6, then a monster id that the table does not hold. Both
  // have nothing to present, and the lock must be freed all the same.
  for (const json& step : {json{{"currStep", 3}, {"currTime", 70}, {"event", 9}},
                           json{{"currStep", 4}, {"currTime", 60}, {"event", 3}, {"monsterId", 999999}}}) {
    answerStep(step);
    walk(view);
    EXPECT_FALSE(view->locked()) << step;
  }
  EXPECT_TRUE(view->encounter()) << "a monster without a row still blocks the road";
  // One failed step and two that were answered.
  EXPECT_EQ(server.requestsFor("getStep").size(), 3u);
  view->delPanel();
}

}  // namespace
}  // namespace dorvane
