// bench_client: the client's own work on a large reply. A "selServer" reply of a veteran
// account carries every card and piece of equipment the player owns; this applies such an
// update block (200 cards, 100 pieces of equipment) to an empty model, over tables of 400 card
// and 200 equipment rows.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "application/controller/UpdateController.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "engine/data/XmlDocument.h"

namespace {

using json = nlohmann::json;

constexpr int kCardRows = 400, kEquipRows = 200, kCards = 200, kEquips = 100;

std::string cardTable() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cards>\n  <version>1.0.0</version>\n";
  for (int i = 0; i < kCardRows; ++i) {
    const std::string id = std::to_string(100100 + i);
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
    xml += "  <equip equipId=\"" + id + "\" equipType=\"" + std::to_string(i % 4) + "\" equipStype=\"0\" equipRank=\"" +
           std::to_string(1 + i % 4) + "\" equipCamp=\"0\" equipSort=\"" + std::to_string(i) + "\" equipName=\"铁剑" + id +
           "\" equipIconidB=\"20501001\" equipIconidS=\"20601001\" equipDescription=\"铁剑，江湖中人人想要的兵器。\" "
           "equipEffect=\"攻击+少许\" propertyBase=\"10000;300;200;0;0;0;500;0;0;0;0;0\" "
           "propertyUpgrade=\"0;30;20;0;0;0;20;0;0;0;0;0\" hpBase=\"0\" hpUpgrade=\"0\" atkBase=\"60\" atkUpgrade=\"5\" "
           "levelMax=\"40\" expMultiple=\"1\" haveMax=\"5\"/>\n";
  }
  return xml + "</equips>\n";
}

json selServerBlock() {
  json guard = json::object(), equip = json::object();
  for (int i = 0; i < kCards; ++i)
    guard[std::to_string(1 + i)] = {{"cardId", 100100 + (i * 7) % kCardRows}, {"userCardId", 1 + i},
                                    {"cardLevel", 1 + i % 30}, {"cardCurrExp", i * 10}, {"cardMaxExp", 1000},
                                    {"upgradeCount", 0}, {"upgradeCaps", 0}, {"skill", ""}};
  for (int i = 0; i < kEquips; ++i)
    equip[std::to_string(1001 + i)] = {{"equipId", 211100 + (i * 3) % kEquipRows}, {"userCardId", 1001 + i},
                                       {"cardLevel", 1 + i % 20}, {"cardCurrExp", 0}, {"cardMaxExp", 500},
                                       {"upgradeCount", 0}, {"upgradeCaps", 0}};
  return {{"guardCard", guard}, {"equipCard", equip}};
}

void applySelServer(benchmark::State& state) {
  using dorvane::AppModelList;
  dorvane::CardProxy::getInstance().setCardList(
      std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(cardTable())));
  dorvane::EquipProxy::getInstance().setCardList(
      std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(equipTable())));
  const json block = selServerBlock();
  auto& model = AppModelList::getInstance().cdataModel();
  std::size_t cards = 0, equips = 0;
  for (auto _ : state) {
    model.cardArray.clear();
    model.equipArray.clear();
    dorvane::UpdateController::getInstance().updateUser(block);
    cards = model.cardArray.size();
    equips = model.equipArray.size();
  }
  if (cards != static_cast<std::size_t>(kCards) || equips != static_cast<std::size_t>(kEquips))
    state.SkipWithError("the block did not give every card and piece of equipment");
  state.counters["cards"] = static_cast<double>(cards);
  state.counters["equipment"] = static_cast<double>(equips);
}

constexpr double kTargetMs = 3.0;

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("selServer_200_cards_100_equipment/apply", applySelServer)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\ntarget: the 200 + 100 selServer block applied in <= %.0f ms (see the CPU column above)\n", kTargetMs);
  return 0;
}
