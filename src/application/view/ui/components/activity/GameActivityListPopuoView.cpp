/*
 * Shows the listed activities as a paged row of icons and announces the one chosen through
 * activityViewSignal. build() copies the activity ids once, and paging, shownIds() and chooseRow()
 * all work by position in that copy, so row order and ids_ must stay the same. The arrows and the
 * opening index go through selectPage(), which keeps the page in range, lights the arrows and
 * scrolls the list.
 */
#include "application/view/ui/components/activity/GameActivityListPopuoView.h"

#include <algorithm>

#include "application/event/GameSignals.h"
#include "application/model/OpenServiceProxy.h"
#include "application/view/ui/components/activity/GameActivityListItemClass.h"
#include "engine/data/Json.h"

namespace dorvane {

GameActivityListPopuoView::GameActivityListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                     const Payload& args)
    : FeatureSubView(name, std::move(host), args) {
  setName("GameActivityListPopuoView");
  build();
}

void GameActivityListPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("gameActivity_panel");
  if (!panel_) return;
  addChild(panel_);
  list_ = ui_.need<TList>(panel_, "icon_list");
  left_ = ui_.need<TButton>(panel_, "left_btn");
  right_ = ui_.need<TButton>(panel_, "right_btn");
  for (const auto& record : OpenServiceProxy::getInstance().getOpenServiceList()) ids_.push_back(record->activityImg);
  const int n = static_cast<int>(ids_.size());
  // Rounds up to whole pages, counted from 0: 4 ids give 0, 5 give 1, 8 give 1. An empty list
  // gives -1.
  lastPage_ = n == 0 ? -1 : (n + kPageSize - 1) / kPageSize - 1;

  if (list_ && list_->listPanel) {
    auto& list = *list_->listPanel;
    // Held by value because the factory makes rows after build() has returned; the node is only a
    // light handle into its XML document.
    const pugi::xml_node row = list_->itemXml;
    list.setItemRendererFactory([row] { return std::make_shared<GameActivityListItemClass>(row); });
    list.setLayout(engine::ListLayout::horizontal(kRowGap));
    list.setSelectable(true);
    if (!ids_.empty()) {
      std::vector<nlohmann::json> rows;
      for (int id : ids_) rows.push_back({{"activityImg", id}});
      list.setData(std::move(rows));
    }
    list_->showList();
    // Connected after the data is set, so filling the list can't open a panel through chooseRow().
    conns_.push_back(list.changeSignal.add([this](int index) { chooseRow(index); }));
  }
  if (left_) conns_.push_back(left_->triggeredSignal.add([this] { selectPage(page_ - 1); }));
  if (right_) conns_.push_back(right_->triggeredSignal.add([this] { selectPage(page_ + 1); }));
  // A missing or negative index opens the first page; index 6 opens page 1, and one past the end
  // is clamped to the last page.
  const int index = std::max(0, engine::readInt(args().plain(), "index"));
  selectPage(index / kPageSize);
}

void GameActivityListPopuoView::selectPage(int page) {
  if (closed_) return;
  // With one page or none there is nowhere to go, so the page is 0 and both arrows stay unlit.
  // This also keeps std::clamp from getting an upper bound of -1, below its lower one, which is
  // undefined.
  if (lastPage_ > 0) {
    page_ = std::clamp(page, 0, lastPage_);
    lightArrow(left_, page_ > 0);
    lightArrow(right_, page_ < lastPage_);
  } else {
    page_ = 0;
    lightArrow(left_, false);
    lightArrow(right_, false);
  }
  if (list_) list_->moveToIndex(page_ * kPageSize);
}

void GameActivityListPopuoView::lightArrow(const TButtonPtr& arrow, bool lit) {
  // changeBtn() takes the opposite sense of lit, so the flip is kept in this one place.
  if (arrow) arrow->changeBtn(!lit);
}

bool GameActivityListPopuoView::leftLit() const { return left_ && left_->isTrue(); }
bool GameActivityListPopuoView::rightLit() const { return right_ && right_->isTrue(); }

std::vector<int> GameActivityListPopuoView::shownIds() const {
  std::vector<int> out;
  // The last page may be short: with 6 ids, page 1 gives positions 4 and 5 only.
  for (int i = page_ * kPageSize; i < std::min<int>(static_cast<int>(ids_.size()), (page_ + 1) * kPageSize); ++i)
    out.push_back(ids_[static_cast<std::size_t>(i)]);
  return out;
}

void GameActivityListPopuoView::chooseRow(int index) {
  if (closed_ || index < 0 || index >= static_cast<int>(ids_.size())) return;
  const int img = ids_[static_cast<std::size_t>(index)];
  // The record is looked up at the tap rather than kept from build(), and an id no longer known
  // opens nothing.
  auto record = OpenServiceProxy::getInstance().getOpenId(img);
  if (!record) return;
  GameSignals::activityViewSignal.dispatch(Payload().with("name", img).withAny("activity", record));
}

void GameActivityListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  // Connections are dropped before the controls, as their handlers capture a bare this.
  conns_.clear();
  removeChildren(0, -1, true);
  panel_.reset();
  list_.reset();
  left_.reset();
  right_.reset();
}

}  // namespace dorvane
