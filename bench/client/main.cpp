// bench_client: the client's own work on a large reply. A "selServer" reply of a veteran
// account carries every card and piece of equipment the player owns; this applies such an
// update block (200 cards, 100 pieces of equipment) to an empty model, over tables of 400 card
// and 200 equipment rows, and a block eight times as large (1,600 + 800) beside it: applying
// should grow with the data, not faster.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/controller/UpdateController.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "engine/data/XmlDocument.h"

namespace {

using json = nlohmann::json;

// The row counts size the tables and also bound the ids in selServerBlock, so each record names a
// row that exists. Only the block sizes are multiplied by the scale; the tables stay the same for
// both.
constexpr int kCardRows = 400, kEquipRows = 200, kCards = 200, kEquips = 100, kLarge = 8;

std::string cardTable() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cards>\n  <version>1.0.0</version>\n";
  for (int i = 0; i < kCardRows; ++i) {
    const std::string id = std::to_string(100100 + i);
    // Camp cycles through 0 to 2 and rank through 1 to 4, so the rows differ: row 5 has id 100105,
    // camp 2 and rank 2.
    xml += "  <card cardId=\"" + id + "\" cardType=\"0\" cardSort=\"" + std::to_string(i) +
           "\" cardCost=\"3\" cardName=\"趟子手" + id + "\" cardIconidB=\"10500101\" cardIconidS=\"10600101\" "
           "cardShadow=\"10700101\" cardSex=\"0\" cardCamp=\"" + std::to_string(i % 3) + "\" cardRank=\"" +
           std::to_string(1 + i % 4) + "\" cardDescription=\"走镖多年的老趟子手，熟知各条镖路。\" "
           "cardBaseProperty=\"10000;300;200;0;0;0;500;0;0;0;0;0\" cardSkills=\"0\" hpBase=\"180\" "
           "hpUpgrade=\"15\" atkBase=\"60\" atkUpgrade=\"5\" levelBaseMax=\"10\" levelUpgradeMax=\"2\" "
           "expMultiple=\"1\"/>\n";
  }
  return xml + "</cards>\n";
}

std::string equipTable() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<equips>\n  <version>1.0.0</version>\n";
  for (int i = 0; i < kEquipRows; ++i) {
    const std::string id = std::to_string(211100 + i);
    // Type and rank move together, both from i % 4: row 6 has id 211106, type 2 and rank 3.
    xml += "  <equip equipId=\"" + id + "\" equipType=\"" + std::to_string(i % 4) + "\" equipStype=\"0\" equipRank=\"" +
           std::to_string(1 + i % 4) + "\" equipCamp=\"0\" equipSort=\"" + std::to_string(i) + "\" equipName=\"铁剑" + id +
           "\" equipIconidB=\"20501001\" equipIconidS=\"20601001\" equipDescription=\"铁剑，江湖中人人想要的兵器。\" "
           "equipEffect=\"攻击+少许\" propertyBase=\"10000;300;200;0;0;0;500;0;0;0;0;0\" "
           "propertyUpgrade=\"0;30;20;0;0;0;20;0;0;0;0;0\" hpBase=\"0\" hpUpgrade=\"0\" atkBase=\"60\" atkUpgrade=\"5\" "
           "levelMax=\"40\" expMultiple=\"1\" haveMax=\"5\"/>\n";
  }
  return xml + "</equips>\n";
}

// Builds the update block as two objects keyed by the record's own id, the same number as its
// userCardId. The keys are unique, so the object sizes are exactly the counts applyOnce checks
// for.
json selServerBlock(int scale) {
  json guard = json::object(), equip = json::object();
  // Stepping by 7 over 400 rows visits every row before repeating, as the two share no factor:
  // record 57 names card 100499 and record 58 wraps to 100106. The 200 cards of the small block
  // are thus all different, and the 1,600 of the large one name each row four times.
  for (int i = 0; i < kCards * scale; ++i)
    guard[std::to_string(1 + i)] = {{"cardId", 100100 + (i * 7) % kCardRows}, {"userCardId", 1 + i},
                                    {"cardLevel", 1 + i % 30}, {"cardCurrExp", i * 10}, {"cardMaxExp", 1000},
                                    {"upgradeCount", 0}, {"upgradeCaps", 0}, {"skill", ""}};
  // Keys start at 100001, far above the largest card key of 1,600, so the two id ranges stay apart
  // at both scales. A step of 3 over 200 rows likewise gives 100 different rows at scale 1.
  for (int i = 0; i < kEquips * scale; ++i)
    equip[std::to_string(100001 + i)] = {{"equipId", 211100 + (i * 3) % kEquipRows}, {"userCardId", 100001 + i},
                                       {"cardLevel", 1 + i % 20}, {"cardCurrExp", 0}, {"cardMaxExp", 500},
                                       {"upgradeCount", 0}, {"upgradeCaps", 0}};
  return {{"guardCard", guard}, {"equipCard", equip}};
}

// Replaces both tables with freshly parsed ones. Both measuring paths call it before their first
// apply and outside the timed part.
void loadTables() {
  dorvane::CardProxy::getInstance().setCardList(
      std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(cardTable())));
  dorvane::EquipProxy::getInstance().setCardList(
      std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(equipTable())));
}

// One apply of the block to an empty model; true when every record arrived.
bool applyOnce(const json& block, int scale) {
  auto& model = dorvane::AppModelList::getInstance().cdataModel();
  // Emptied first, so that the sizes compared at the end count this block's records and none from
  // an earlier apply.
  model.cardArray.clear();
  model.equipArray.clear();
  dorvane::UpdateController::getInstance().updateUser(block);
  return model.cardArray.size() == static_cast<std::size_t>(kCards * scale) &&
         model.equipArray.size() == static_cast<std::size_t>(kEquips * scale);
}

void applySelServer(benchmark::State& state) {
  // The scale is the number given to Arg() at registration, 1 or kLarge.
  const int scale = static_cast<int>(state.range(0));
  loadTables();
  const json block = selServerBlock(scale);
  bool ok = true;
  // The apply stands to the left of &&, so it still runs after a failure, and one failure keeps ok
  // false to the end. Emptying the arrays is part of applyOnce and so falls within the measured
  // time.
  for (auto _ : state) ok = applyOnce(block, scale) && ok;
  if (!ok) state.SkipWithError("the block did not give every card and piece of equipment");
  state.counters["cards"] = kCards * scale;
  state.counters["equipment"] = kEquips * scale;
}

// The two sizes side by side, alternating, so that the machine's load falls on both alike: median
// milliseconds of each, every apply timed after one untimed apply of the same block (warm, as the
// benchmark's own iterations are).
std::pair<double, double> sideBySide(int rounds) {
  loadTables();
  const json small = selServerBlock(1), large = selServerBlock(kLarge);
  std::vector<double> a, b;
  // The first apply warms up and leaves the model full; the timed one therefore includes clearing
  // a block of the same size. Parsing the tables and building the blocks are not in the time.
  auto time = [](const json& block, int scale) {
    applyOnce(block, scale);
    const auto t0 = std::chrono::steady_clock::now();
    applyOnce(block, scale);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  for (int i = 0; i < rounds; ++i) {
    a.push_back(time(small, 1));
    b.push_back(time(large, kLarge));
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  // With 21 rounds this is index 10, the true middle; an even count would give the upper of the
  // two middle values. There must be at least one round, since an empty vector has no element to
  // read.
  return {a[a.size() / 2], b[b.size() / 2]};
}

// Time in step with the data would give a ratio of 8, so 9 leaves a little room; quadratic growth
// would give about 64. For instance, 0.50 ms and 4.20 ms give 8.4, which meets the target.
constexpr double kTargetMs = 3.0, kTargetRatio = 9.0;

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("selServer_200_cards_100_equipment/apply", applySelServer)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("selServer_1600_cards_800_equipment/apply", applySelServer)
      ->Arg(kLarge)
      ->Unit(benchmark::kMillisecond);
  // Takes the library's own flags out of argv; whatever remains is reported as unrecognised on the
  // next line and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Measured apart from the library's runs above: the targets below are judged on these two
  // medians alone.
  const auto [small, large] = sideBySide(21);
  std::printf("\nside by side, medians of 21 alternating warm applies: 200 + 100 %.2f ms, 1,600 + 800 %.2f ms\n", small,
              large);
  std::printf("target: the 200 + 100 selServer block applied in <= %.0f ms: %.2f ms, %s\n", kTargetMs, small,
              small <= kTargetMs ? "met" : "NOT met");
  std::printf("target: 8 x the data in <= %.0f x the time: %.2f x, %s\n", kTargetRatio, large / small,
              large / small <= kTargetRatio ? "met" : "NOT met");
  // A missed target shows only in the printed lines; the exit status is 0 either way.
  return 0;
}
