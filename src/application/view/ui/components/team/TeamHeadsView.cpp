/*
 * Keeps the paged heads, the page buttons and the slot detail in step with one list of entries. A
 * derived screen fills entries_, calls showHeads() once to wire the controls and showEntries() to
 * display them. Later taps pass through selectSlot(), which moves the frame and feeds the detail,
 * while the buttons go through setPage(). Entry positions start at 0 but slot numbers at 1, and
 * the code relies on slot k being stored at position k - 1, as slotEntries() builds it.
 */
#include "application/view/ui/components/team/TeamHeadsView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/vo/object/SystemObject.h"

namespace dorvane {

namespace {

constexpr int kDefaultTeamMax = 20;

nlohmann::json headRow(const TeamSlotEntry& e) {
  // A slot without a card sends id 0, so the row data always has the same four keys.
  return {{"index", e.index}, {"status", e.status}, {"level", e.openLevel}, {"card", e.card ? e.card->id : 0.0}};
}

}  // namespace

template <class Base>
TeamHeadsView<Base>::TeamHeadsView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data,
                                   std::string screen, const char* group)
    : PopupPanelView<Base>(std::move(name), std::move(host), std::move(data), std::move(screen), group) {}

template <class Base>
TeamHeadsView<Base>::~TeamHeadsView() {
  // clearPanel() may have done this already; a second delEvent() returns at once.
  if (info_) info_->delEvent();
}

template <class Base>
void TeamHeadsView<Base>::showHeads(const TPanelPtr& content, int type) {
  if (content) {
    info_ = std::make_shared<TeamListItemInfoView>(content, type);
    info_->bind();
  }
  // shared_from_this() needs a shared_ptr that already owns the view, so this method cannot be
  // called from a constructor.
  std::weak_ptr<TeamHeadsView> weak = std::static_pointer_cast<TeamHeadsView>(this->shared_from_this());
  TeamHeadListItemClass::showHeads(
      headList_,
      [weak](int index) {
        if (auto self = weak.lock()) self->selectSlot(index);
      },
      [weak] {
        auto self = weak.lock();
        return self ? self->frameIndex() : 0;
      },
      type);
  if (prevBtn_) this->conns_.push_back(prevBtn_->triggeredSignal.add([this] { prevPage(); }));
  if (nextBtn_) this->conns_.push_back(nextBtn_->triggeredSignal.add([this] { nextPage(); }));
}

template <class Base>
void TeamHeadsView<Base>::showEntries(std::size_t shown) {
  // Pages count from 0: 4 entries give last page 0, and 5 give (5 + 3) / 4 - 1 = 1.
  lastPage_ = entries_.empty() ? 0 : lastPageOf(entries_.size());
  frameIndex_ = 0;
  if (shown < entries_.size()) {
    frameIndex_ = entries_[shown].index;
    if (info_) info_->getTeamData(&entries_[shown]);
  }
  std::vector<nlohmann::json> rows;
  for (const auto& e : entries_) rows.push_back(headRow(e));
  if (headList_ && headList_->listPanel) headList_->listPanel->setData(std::move(rows));
  // A slot beyond the entries leaves the page on the last one.
  setPage(static_cast<int>(shown) / kHeadsPerPage);
}

template <class Base>
void TeamHeadsView<Base>::setPage(int page) {
  page_ = lastPage_ > 0 ? std::clamp(page, 0, lastPage_) : 0;
  // A button rests normal when no heads lie its way. With 10 entries lastPage_ is 2: page 0 makes
  // the previous button normal, page 1 neither, page 2 the next one. A single page makes both
  // normal.
  if (lastPage_ <= 0) {
    prevNormal_ = nextNormal_ = true;
  } else if (page_ == 0) {
    prevNormal_ = true, nextNormal_ = false;
  } else if (page_ == lastPage_) {
    prevNormal_ = false, nextNormal_ = true;
  } else {
    prevNormal_ = nextNormal_ = false;
  }
  if (prevBtn_) prevBtn_->changeBtn(prevNormal_);
  if (nextBtn_) nextBtn_->changeBtn(nextNormal_);
  if (headList_) headList_->moveToIndex(page_ * kHeadsPerPage);
}

template <class Base>
void TeamHeadsView<Base>::selectSlot(int index) {
  // With 8 entries, slot 8 reads position 7 and slot 9 is refused. The slot already framed is
  // refused too.
  if (this->closed_ || index <= 0 || index == frameIndex_ || static_cast<std::size_t>(index) > entries_.size()) return;
  const TeamSlotEntry& entry = entries_[static_cast<std::size_t>(index - 1)];
  // The locked head takes the frame only; the detail keeps what it shows.
  frameIndex_ = index;
  if (entry.status > TeamSlotEntry::Locked) {
    if (info_) info_->getTeamData(&entry);
    slotShown();
  }
  // The heads ask for the frame through frameIndex(), so they are refreshed after it has changed.
  if (headList_ && headList_->listPanel) headList_->listPanel->refreshRenderers();
}

template <class Base>
std::vector<std::string> TeamHeadsView<Base>::missingControls() const {
  std::vector<std::string> all = this->ui_.missingControls();
  if (info_) all.insert(all.end(), info_->missingControls().begin(), info_->missingControls().end());
  return all;
}

template <class Base>
void TeamHeadsView<Base>::clearPanel() {
  if (info_) info_->delEvent();
  headList_.reset();
}

template <class Base>
std::vector<TeamSlotEntry> TeamHeadsView<Base>::slotEntries(int n, const TeamMap& team, const EquipOf& equipOf,
                                                            int& equipHp) {
  std::vector<TeamSlotEntry> entries;
  for (int k = 1; k <= n; ++k) {
    TeamSlotEntry e;
    e.index = k;
    if (auto it = team.find(k); it != team.end() && it->second) {
      e.status = TeamSlotEntry::Occupied;
      e.card = it->second;
    } else {
      e.status = TeamSlotEntry::Empty;
    }
    e.equip = equipOf(k);
    // Adds to equipHp without clearing it, so the caller must start from 0. Pieces on places 2 to
    // 5 with HP above 0 count: 30, 20 and -5 add 50.
    if (e.equip)
      for (const auto& [place, piece] : *e.equip)
        if (place >= 2 && place <= 5 && piece && piece->hp > 0) equipHp += piece->hp;
    entries.push_back(std::move(e));
  }
  return entries;
}

template <class Base>
int TeamHeadsView<Base>::teamMax() {
  const auto& sys = GameConfig::getInstance().initSystemInfo;
  return sys && sys->teamMax > 0 ? sys->teamMax : kDefaultTeamMax;
}

template <class Base>
void TeamHeadsView<Base>::levelHeroesHp(TeamMap& team) {
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = team.find(pos); it != team.end() && it->second)
      it->second->hp = StaticFunctionClass::getCardHpFormula(*it->second);
}

template <class Base>
std::string TeamHeadsView<Base>::hpOf(const TeamMap& team) const {
  int total = 0;
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = team.find(pos); it != team.end() && it->second) total += it->second->hp;
  return "HP:" + std::to_string(total + equipHp_);
}

// The member definitions live in this source file and the header declares these instances extern,
// so a further base class needs a line in both places.
template class TeamHeadsView<BaseMediator>;
template class TeamHeadsView<FeatureSubView>;

}  // namespace dorvane
