/*
 * Turns the "p5" text into a queue of short ids, then works through it one card at a time.
 * playNext hands an id and a callback to outCardFun, and in automatic play the base class runs
 * that callback once the cards have landed, which brings playNext in again until the queue is used
 * up.
 */
#include "application/view/fight/PVE/action/ready/ATFightOutCardCommand.h"

#include "application/view/fight/FightSceneView.h"
#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"

namespace dorvane {

ATFightOutCardCommand::ATFightOutCardCommand(std::weak_ptr<FightSceneView> scene, std::function<void()> endAction,
                                             nlohmann::json nextRound)
    : FightOutCardCommand(std::move(scene), std::move(endAction)), nextRound_(std::move(nextRound)) {}

void ATFightOutCardCommand::start() {
  auto hub = hub_.lock();
  // "14" and 14 name the same card.
  const nlohmann::json* p5 = engine::findKey(nextRound_, "p5");
  const std::string played = p5 ? engine::asString(*p5) : std::string();
  std::size_t start = 0;
  while (hub && start < played.size()) {
    std::size_t end = played.find(',', start);
    if (end == std::string::npos) end = played.size();
    const auto id = engine::textToInt64(std::string_view(played).substr(start, end - start));
    // "14,9" gives 14, then 9; start ends at 5, past the size of 4, which stops the loop.
    start = end + 1;
    if (id && hub->getCardBoxItem(static_cast<int>(*id))) outFightCardArr.push_back(static_cast<int>(*id));
  }
  index_ = 0;
  playNext();
}

void ATFightOutCardCommand::playNext() {
  if (ended()) return;
  if (index_ >= outFightCardArr.size()) {
    endOutCardCommand(fightRound_ && fightRound_->isAuto);
    return;
  }
  // The index moves on first because outCardFun can call back before it returns, when the table
  // stays empty.
  const int id = outFightCardArr[index_++];
  std::weak_ptr<FightOutCardCommand> weak = shared_from_this();
  outCardFun(id, [weak] {
    if (auto self = std::static_pointer_cast<ATFightOutCardCommand>(weak.lock())) self->playNext();
  });
}

}  // namespace dorvane
