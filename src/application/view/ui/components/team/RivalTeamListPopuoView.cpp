/*
 * Shows another player's line-up from what RankPKProxy holds. build lays out the panel, binds its
 * controls and then calls updataInfo, which turns the proxy's list into slot entries, shows the
 * first one and writes the HP. The paging and the slot detail come from the base class, which
 * works on entries_ and equipHp_. Since the data is read from the proxy each time, updataInfo can
 * be called again to refresh an open panel.
 */
#include "application/view/ui/components/team/RivalTeamListPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/RankPKProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "engine/display/Image.h"

namespace dorvane {

namespace {

constexpr const char* kGroup = "teamUi";

}  // namespace

RivalTeamListPopuoView::RivalTeamListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                               std::optional<Payload> data)
    : TeamHeadsView(std::move(name), std::move(host), std::move(data), "rivalTeamList", kGroup) {
  setName("RivalTeamListPopuoView");
}

std::vector<TeamSlotEntry> RivalTeamListPopuoView::buildEntries(int& equipHp) {
  // Zeroed before the early return, so an empty line-up can't keep the HP of an earlier one.
  equipHp = 0;
  const RankPKProxy& proxy = RankPKProxy::getInstance();
  const int level = proxy.rivalUserInfo ? proxy.rivalUserInfo->level() : 0;
  // The number of slots follows the rival's level, not the player's own; without a rival the level
  // counts as 0.
  const int n = GameConfig::getInstance().getCardSlot(level);
  if (n <= 0 || proxy.rivalTeamList.empty()) return {};
  // slotEntries gets equipHp by reference along with the lookup for the equipment on each line.
  return slotEntries(n, proxy.rivalTeamList, [&proxy](int line) { return proxy.getTeamLineEquip(line); }, equipHp);
}

void RivalTeamListPopuoView::build() {
  const float s = showPanel("rivalTeamList_panel", 4, kShade);
  if (!panel_) return;
  content_ = ui_.need<TPanel>(panel_, "teamContent_panel");
  bgPanel_ = ui_.need<TPanel>(panel_, "rivalTeamBg_panel");
  headList_ = ui_.need<TList>(panel_, "teamHeadList_list");
  hpTxt_ = ui_.need<TText>(panel_, "hp_txt");
  nameTxt_ = ui_.need<TText>(panel_, "name_txt");
  prevBtn_ = ui_.need<TButton>(panel_, "teamPrevPage_btn");
  nextBtn_ = ui_.need<TButton>(panel_, "teamNextPage_btn");
  closeBtn_ = ui_.need<TButton>(panel_, "close_btn");
  // The heads have to be set up before updataInfo fills them.
  showHeads(content_, 2);
  const auto& rival = RankPKProxy::getInstance().rivalUserInfo;
  if (nameTxt_) nameTxt_->setText(rival ? rival->uName : "");
  showBackdrop();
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
  // The smaller height keeps the region inside the picture: a 600 by 400 picture in a panel 250
  // high gives 600 by 250, while one 200 high is used whole.
  auto top = engine::Texture::fromTexture(bg, engine::Rectangle{0, 0, bg->width(), h});
  if (!top) return;
  auto image = engine::Image::create(top);
  image->setName("rivalTeamBg_image");
  image->setBlendMode(engine::BlendMode::None);
  // Index 0 puts the picture behind the controls already in the panel.
  bgPanel_->addChildAt(image, 0);
}

void RivalTeamListPopuoView::updataInfo() {
  if (closed_) return;
  entries_ = buildEntries(equipHp_);
  showEntries(0);
  // The heroes' HP at their level, written back as the line-up screen does.
  levelHeroesHp(RankPKProxy::getInstance().rivalTeamList);
  // hpText reads the same list that levelHeroesHp has just worked on, so the text must come after
  // it.
  if (hpTxt_) hpTxt_->setText(hpText());
}

std::string RivalTeamListPopuoView::hpText() const { return hpOf(RankPKProxy::getInstance().rivalTeamList); }

void RivalTeamListPopuoView::close() {
  // delPanel waits in the callback, so the panel is still there to be animated.
  popOutThen([this] { delPanel(); });
}

}  // namespace dorvane
