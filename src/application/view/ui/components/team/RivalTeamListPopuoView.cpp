#include "application/view/ui/components/team/RivalTeamListPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/RankPKProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/team/TeamHeadListItemClass.h"
#include "application/vo/object/SystemObject.h"
#include "engine/display/Image.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "teamUi";
constexpr int kDefaultTeamMax = 20;

int teamMax() {
  const auto& sys = GameConfig::getInstance().initSystemInfo;
  return sys && sys->teamMax > 0 ? sys->teamMax : kDefaultTeamMax;
}

nlohmann::json headRow(const TeamSlotEntry& e) {
  return {{"index", e.index}, {"status", e.status}, {"level", e.openLevel}, {"card", e.card ? e.card->id : 0.0}};
}

}  // namespace

RivalTeamListPopuoView::RivalTeamListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                               std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  setName("RivalTeamListPopuoView");
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{kGroup});
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    built_ = true;
    added_.disconnect();
    loadTexture();
  });
}

RivalTeamListPopuoView::~RivalTeamListPopuoView() {
  if (info_) info_->delEvent();
}

void RivalTeamListPopuoView::loadTextureComplete() {
  if (closed_ || panel_) return;
  build();
}

std::vector<TeamSlotEntry> RivalTeamListPopuoView::buildEntries(int& equipHp) {
  equipHp = 0;
  std::vector<TeamSlotEntry> entries;
  const RankPKProxy& proxy = RankPKProxy::getInstance();
  const int level = proxy.rivalUserInfo ? proxy.rivalUserInfo->level() : 0;
  const int n = GameConfig::getInstance().getCardSlot(level);
  if (n <= 0 || proxy.rivalTeamList.empty()) return entries;
  for (int k = 1; k <= n; ++k) {
    TeamSlotEntry e;
    e.index = k;
    if (auto it = proxy.rivalTeamList.find(k); it != proxy.rivalTeamList.end() && it->second) {
      e.status = TeamSlotEntry::Occupied;
      e.card = it->second;
    } else {
      e.status = TeamSlotEntry::Empty;
    }
    e.equip = proxy.getTeamLineEquip(k);
    if (e.equip)
      for (const auto& [place, piece] : *e.equip)
        if (place >= 2 && place <= 5 && piece && piece->hp > 0) equipHp += piece->hp;
    entries.push_back(std::move(e));
  }
  return entries;
}

void RivalTeamListPopuoView::build() {
  const auto& config = GameConfig::getInstance();
  shade_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                0x000000);
  shade_->setAlpha(kShade);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("rivalTeamList_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 4));
  content_ = ui_.need<TPanel>(panel_, "teamContent_panel");
  bgPanel_ = ui_.need<TPanel>(panel_, "rivalTeamBg_panel");
  headList_ = ui_.need<TList>(panel_, "teamHeadList_list");
  hpTxt_ = ui_.need<TText>(panel_, "hp_txt");
  nameTxt_ = ui_.need<TText>(panel_, "name_txt");
  prevBtn_ = ui_.need<TButton>(panel_, "teamPrevPage_btn");
  nextBtn_ = ui_.need<TButton>(panel_, "teamNextPage_btn");
  closeBtn_ = ui_.need<TButton>(panel_, "close_btn");
  if (content_) {
    info_ = std::make_shared<TeamListItemInfoView>(content_, 2);
    info_->bind();
  }
  const auto& rival = RankPKProxy::getInstance().rivalUserInfo;
  if (nameTxt_) nameTxt_->setText(rival ? rival->uName : "");
  showBackdrop();
  std::weak_ptr<RivalTeamListPopuoView> weak = std::static_pointer_cast<RivalTeamListPopuoView>(shared_from_this());
  TeamHeadListItemClass::showHeads(
      headList_,
      [weak](int index) {
        if (auto self = weak.lock()) self->selectSlot(index);
      },
      [weak] {
        auto self = weak.lock();
        return self ? self->shownIndex() : 0;
      }, 2);
  if (prevBtn_) conns_.push_back(prevBtn_->triggeredSignal.add([this] { prevPage(); }));
  if (nextBtn_) conns_.push_back(nextBtn_->triggeredSignal.add([this] { nextPage(); }));
  if (closeBtn_) conns_.push_back(closeBtn_->triggeredSignal.add([this] { close(); }));
  updataInfo();
  MaxOrMin::startMax(panel_, nullptr, s);
}

void RivalTeamListPopuoView::showBackdrop() {
  if (!bgPanel_) return;
  auto bg = BgTextureProxy::getInstance().getBgTexture("teamBg");
  if (!bg) return;
  // The top of the picture, as high as the panel and as wide as the picture.
  const float h = std::min(bgPanel_->hheight, bg->height());
  auto top = engine::Texture::fromTexture(bg, engine::Rectangle{0, 0, bg->width(), h});
  if (!top) return;
  auto image = engine::Image::create(top);
  image->setName("rivalTeamBg_image");
  image->setBlendMode(engine::BlendMode::None);
  bgPanel_->addChildAt(image, 0);
}

void RivalTeamListPopuoView::updataInfo() {
  if (closed_) return;
  entries_ = buildEntries(equipHp_);
  lastPage_ = entries_.empty() ? 0 : static_cast<int>((entries_.size() + 3) / 4) - 1;
  frameIndex_ = 0;
  if (!entries_.empty()) {
    frameIndex_ = entries_.front().index;
    if (info_) info_->getTeamData(&entries_.front());
  } else if (info_) {
    info_->getTeamData(nullptr);
  }
  std::vector<nlohmann::json> rows;
  for (const auto& e : entries_) rows.push_back(headRow(e));
  if (headList_ && headList_->listPanel) headList_->listPanel->setData(std::move(rows));
  setPage(0);
  // The heroes' HP at their level, written back as the line-up screen does.
  auto& team = RankPKProxy::getInstance().rivalTeamList;
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = team.find(pos); it != team.end() && it->second)
      it->second->hp = StaticFunctionClass::getCardHpFormula(*it->second);
  if (hpTxt_) hpTxt_->setText(hpText());
}

std::string RivalTeamListPopuoView::hpText() const {
  const auto& team = RankPKProxy::getInstance().rivalTeamList;
  int total = 0;
  for (int pos = 1; pos <= teamMax(); ++pos)
    if (auto it = team.find(pos); it != team.end() && it->second) total += it->second->hp;
  return "HP:" + std::to_string(total + equipHp_);
}

void RivalTeamListPopuoView::setPage(int page) {
  page_ = lastPage_ > 0 ? std::clamp(page, 0, lastPage_) : 0;
  bool prevNormal = true, nextNormal = true;
  if (lastPage_ > 0) {
    prevNormal = page_ == 0;
    nextNormal = page_ == lastPage_;
  }
  if (prevBtn_) prevBtn_->changeBtn(prevNormal);
  if (nextBtn_) nextBtn_->changeBtn(nextNormal);
  if (headList_) headList_->moveToIndex(page_ * kHeadsPerPage);
}

void RivalTeamListPopuoView::selectSlot(int index) {
  if (closed_ || index <= 0 || index == frameIndex_ || static_cast<std::size_t>(index) > entries_.size()) return;
  frameIndex_ = index;
  if (info_) info_->getTeamData(&entries_[static_cast<std::size_t>(index - 1)]);
  if (headList_ && headList_->listPanel) headList_->listPanel->refreshRenderers();
}

std::vector<std::string> RivalTeamListPopuoView::missingControls() const {
  std::vector<std::string> all = ui_.missingControls();
  if (info_) all.insert(all.end(), info_->missingControls().begin(), info_->missingControls().end());
  return all;
}

void RivalTeamListPopuoView::close() {
  if (!panel_ || closing_ || closed_) return;
  closing_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(panel_, [weak] {
    if (auto self = weak.lock()) self->delPanel();
  });
}

void RivalTeamListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  added_.disconnect();
  conns_.clear();
  if (info_) info_->delEvent();
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  headList_.reset();
  removeUiTexture();
}

}  // namespace dorvane
