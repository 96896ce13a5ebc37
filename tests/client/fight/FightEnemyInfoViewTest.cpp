// The opponent panel: a player opponent shows its cards left and in all, a monster hides the
// counter; a new opponent sets the bar at once, the same one slides it.

#include <gtest/gtest.h>

#include "application/view/fight/PVE/components/FightEnemyInfoView.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

// The card counts are not set here; a test that needs them fills them in on the returned record.
EnemyPtr opponent(int type, int shortId, int hp, int total) {
  auto e = std::make_shared<EnemyObject>();
  e->type = type;
  e->shortId = shortId;
  e->name = "铁臂镖头";
  e->hp = hp;
  e->tHp = total;
  return e;
}

// One view takes all the opponents in turn, so each step also checks what the earlier ones left
// behind, and their order matters.
TEST(EnemyInfo, APlayerShowsItsCardsAndAMonsterHidesTheCounter) {
  testing::WidgetWorld world;
  testing::loadFightLayout();
  auto battle = UIMediator::getInstance().instanceUIAs<TPanel>("fight_panel");
  ASSERT_TRUE(battle);
  auto panel = battle->sonDisplayAs<TPanel>("enemyInfo_panel");
  FightEnemyInfoView view(panel);
  ASSERT_TRUE(view.enemyCardNum_panel && view.bar());
  auto counter = view.enemyCardNum_panel->sonDisplayAs<TText>("cardNum_txt");
  auto hp = panel->sonDisplayAs<TText>("hp_txt");

  auto player = opponent(2, -1, 500, 1000);
  player->overCardNum = 3;
  player->totalCardNum = 10;
  view.getFightData(player);
  EXPECT_TRUE(view.enemyCardNum_panel->visible());
  EXPECT_EQ(counter->text(), "3/10");
  EXPECT_EQ(hp->text(), "HP:500");
  // No time has run since the data came, so 500 of 1000 must already stand as a scale of 0.5.
  EXPECT_FLOAT_EQ(view.bar()->scaleX(), 0.5f) << "a new opponent's bar is set at once";

  // The same record comes back with less life, so the bar slides from 0.5 to 250 / 1000 = 0.25.
  // isAction holds during the slide and must be clear once 0.35 has passed.
  player->hp = 250;
  view.getFightData(player);
  EXPECT_TRUE(view.isAction);
  testing::advance(0.35);
  EXPECT_NEAR(view.bar()->scaleX(), 0.25f, 1e-3);
  EXPECT_FALSE(view.isAction);

  view.getFightData(opponent(1, 3, 80, 100));
  EXPECT_FALSE(view.enemyCardNum_panel->visible());
  EXPECT_EQ(counter->text(), "3/10") << "a monster has no counter to refresh";
  view.getFightData(nullptr);
  // Type 7 is neither of the kinds used above. Had it been drawn, the text would read HP:1; HP:80
  // is still the monster's, so the null before it changed nothing either.
  view.getFightData(opponent(7, 4, 1, 1));
  EXPECT_EQ(hp->text(), "HP:80") << "unknown kinds change nothing";
}

}  // namespace
}  // namespace dorvane
