// A fight's gains as a sequence of reward popups, each after the previous one has left, and the
// floating texts of a reward.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/model/AwardProxy.h"
#include "application/utils/connection/FontAward.h"

namespace dorvane {
namespace {

// Stands in for the award layer: records every popup and lets the test dismiss the one on screen.
class AwardLayer {
 public:
  // Fields are copied into shown because the sequence reuses one record, and kept pointers would
  // all show the latest popup. conn_ is declared last, so shown and onScreen_ exist before the
  // handler can run and are destroyed after the connection.
  AwardLayer()
      : conn_(GameSignals::AwardSignal.add([this](const std::shared_ptr<AwardObject>& a) {
          shown.push_back({a->type, a->cardId, a->gold, a->exp, a->title, a->msg});
          onScreen_ = a;
        })) {}
  // The player touches the popup: it slides out and calls its record's completion.
  void dismiss() {
    // The record is taken off the screen before its completion runs, because that call opens the
    // next popup at once and the handler fills onScreen_ again. Clearing it afterwards would lose
    // the new popup. With nothing on screen this does nothing.
    auto a = onScreen_;
    onScreen_.reset();
    if (a) a->callComplete();
  }
  struct Shown {
    int type;
    double cardId;
    int gold, exp;
    std::string title, msg;
  };
  std::vector<Shown> shown;

 private:
  std::shared_ptr<AwardObject> onScreen_;
  engine::Connection conn_;
};

class AwardSequence : public ::testing::Test {
 protected:
  // The proxy is shared by the whole process, so a sequence left running by an earlier test is
  // dropped first.
  void SetUp() override { AwardProxy::getInstance().dispose(); }
  AwardProxy& proxy() { return AwardProxy::getInstance(); }
  AwardLayer layer;
};

TEST_F(AwardSequence, PopupsFollowOneAnotherThenTheCompletionRunsOnce) {
  int completed = 0;
  // Experience comes first and silver second. Both are cut to whole numbers, 120.7 to exp 120 and
  // 300.2 to gold 300, and share one popup of type 1. Each card then gets a popup of type 2, which
  // makes three steps here.
  proxy().setAward(120.7, 300.2, {100104, 211101}, [&] { ++completed; });
  ASSERT_EQ(layer.shown.size(), 1u);
  EXPECT_EQ(layer.shown[0].type, 1);
  EXPECT_EQ(layer.shown[0].gold, 300);
  EXPECT_EQ(layer.shown[0].exp, 120);
  EXPECT_DOUBLE_EQ(layer.shown[0].cardId, 0);

  layer.dismiss();
  ASSERT_EQ(layer.shown.size(), 2u);
  EXPECT_EQ(layer.shown[1].type, 2);
  EXPECT_DOUBLE_EQ(layer.shown[1].cardId, 100104);
  // The completion waits until the last popup has been dismissed; one card is still to come.
  EXPECT_EQ(completed, 0);

  layer.dismiss();
  ASSERT_EQ(layer.shown.size(), 3u);
  EXPECT_DOUBLE_EQ(layer.shown[2].cardId, 211101);
  layer.dismiss();
  EXPECT_EQ(layer.shown.size(), 3u);
  EXPECT_EQ(completed, 1);
  // A late second call of the last popup's completion runs nothing again.
  proxy().award()->callComplete();
  EXPECT_EQ(completed, 1);
  // Every popup was the one shared record.
  EXPECT_EQ(layer.shown.size(), 3u);
}

TEST_F(AwardSequence, TheSequencesTheGameAsksFor) {
  struct Case {
    const char* name;
    double exp, silver;
    std::vector<double> ids;
    std::vector<std::pair<int, double>> popups;  // type, cardId
  };
  // Experience decides whether the type 1 popup opens, so silver alone does not open it. An award
  // with nothing to show still opens one type 2 popup with card 0, so its completion also waits
  // for a dismissal.
  const Case cases[] = {
      {"no experience: no silver either, the first card opens", 0, 300, {100104, 211101}, {{2, 100104}, {2, 211101}}},
      {"a first id of 0 counts as no cards", 50, 0, {0, 100104}, {{1, 0}}},
      {"nothing at all: one empty step", 0, 0, {0}, {{2, 0}}},
      {"no list", 10, 5, {}, {{1, 0}}},
      {"no list and no experience", 0, 5, {}, {{2, 0}}},
  };
  for (const auto& c : cases) {
    layer.shown.clear();
    int completed = 0;
    proxy().setAward(c.exp, c.silver, c.ids, [&] { ++completed; });
    // Dismisses twice more than there are popups, four times for two cards, to show that the
    // sequence ends and that the completion does not run again.
    for (std::size_t i = 0; i < c.popups.size() + 2; ++i) layer.dismiss();
    ASSERT_EQ(layer.shown.size(), c.popups.size()) << c.name;
    for (std::size_t i = 0; i < c.popups.size(); ++i) {
      EXPECT_EQ(layer.shown[i].type, c.popups[i].first) << c.name << " #" << i;
      EXPECT_DOUBLE_EQ(layer.shown[i].cardId, c.popups[i].second) << c.name << " #" << i;
    }
    EXPECT_EQ(completed, 1) << c.name;
  }
}

TEST_F(AwardSequence, ACompletionGivenDataReceivesIt) {
  std::any received;
  // Wrapping the lambda in DataFun picks the form of completion that takes data, and the last
  // argument is what it gets back. With no experience and one card, a single dismissal finishes
  // the sequence.
  proxy().setAward(0, 0, {100104}, AwardProxy::DataFun([&](const std::any& d) { received = d; }), std::any(7));
  layer.dismiss();
  // Checked first because any_cast throws on an empty value.
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(std::any_cast<int>(received), 7);
}

TEST_F(AwardSequence, ANewAwardReplacesARunningSequence) {
  int first = 0, second = 0;
  proxy().setAward(10, 10, {100104, 211101}, [&] { ++first; });
  layer.dismiss();  // on to the first card
  // Arrives while the first card of the earlier award is on screen. The earlier completion is
  // dropped, not run early, so first stays 0.
  proxy().setAward(0, 0, {100101}, [&] { ++second; });
  layer.dismiss();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // A titled message stops a sequence too, and calls no completion of its own.
  proxy().setAward(10, 10, {100104}, [&] { ++first; });
  proxy().messageAward("通关奖励", "<font color='#ffe60f'>银币X100</font>");
  ASSERT_FALSE(layer.shown.empty());
  EXPECT_EQ(layer.shown.back().type, 4);
  EXPECT_EQ(layer.shown.back().title, "通关奖励");
  EXPECT_EQ(layer.shown.back().msg, "<font color='#ffe60f'>银币X100</font>");
  layer.dismiss();
  EXPECT_EQ(first, 0);
}

TEST_F(AwardSequence, LogoutDropsARunningSequence) {
  int completed = 0;
  proxy().setAward(10, 10, {100104}, [&] { ++completed; });
  proxy().dispose();
  // The layer still holds the popup after dispose, so this dismissal calls the completion of a
  // dropped sequence, which must neither open the card nor finish the award. The second one finds
  // nothing on screen.
  layer.dismiss();
  layer.dismiss();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(layer.shown.size(), 1u);
}

TEST_F(AwardSequence, FloatingTextsOfAReward) {
  struct Float {
    std::string text;
    double id;
    double delay;
  };
  std::vector<Float> floats;
  // One callback takes texts and the other takes items with their id and count. Both write to the
  // local floats by reference, so the sink has to be reset before this test ends.
  proxy().setFloatSink({[&](const std::string& t, double d) { floats.push_back({t, 0, d}); },
                        [&](double id, int count, double d) { floats.push_back({"item X" + std::to_string(count), id, d}); }});
  // An amount of 0 gives no text, so only two appear, both with the default delay of 0.6.
  proxy().fontAward(100, 10, 0);
  ASSERT_EQ(floats.size(), 2u);
  EXPECT_EQ(floats[0].text, "银币X100");
  EXPECT_DOUBLE_EQ(floats[0].delay, 0.6);
  EXPECT_EQ(floats[1].text, "元宝X10");
  EXPECT_DOUBLE_EQ(floats[1].delay, 0.6);

  floats.clear();
  // The given delay is the start: the text comes at 0.5, the first card 1.0 later at 1.5, and the
  // next card 0.5 after that at 2.0.
  proxy().fontAward(0, 0, 12.5, {100104, 211101}, 0.5);
  ASSERT_EQ(floats.size(), 3u);
  EXPECT_EQ(floats[0].text, "经验X12.5");
  EXPECT_DOUBLE_EQ(floats[0].delay, 0.5);
  EXPECT_DOUBLE_EQ(floats[1].id, 100104);
  EXPECT_EQ(floats[1].text, "item X1");
  EXPECT_DOUBLE_EQ(floats[1].delay, 1.5);
  EXPECT_DOUBLE_EQ(floats[2].delay, 2.0);
  proxy().setFloatSink({});
}

TEST_F(AwardSequence, FloatingTextsGoToTheRewardTextLayerByDefault) {
  proxy().setFloatSink({});
  // Hides the fixture's member of the same name. This layer is shared by the process, so it is
  // cleared both before the count and after it.
  FontAward& layer = FontAward::getInstance();
  layer.clear();
  proxy().fontAward(100, 10, 5);
  // Each of the three amounts is above 0 and adds one child.
  EXPECT_EQ(layer.numChildren(), 3u);
  layer.clear();
}

}  // namespace
}  // namespace dorvane
