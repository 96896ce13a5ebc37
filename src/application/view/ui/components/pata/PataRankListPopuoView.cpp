/*
 * Shows the ranking popup in two stages. build prepares the panel, hides the parts about the
 * player's own place, sets up the row list and sends one request; updataInfo fills everything in
 * when the tower signal reports a new page. The rows and the own place are read from PataProxy,
 * while the player's level number comes from the opening data and is not taken from the reply.
 */
#include "application/view/ui/components/pata/PataRankListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/PataProxy.h"
#include "application/view/ui/components/pata/PataRankListItemView.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TButton.h"

namespace dorvane {

namespace {

constexpr float kRowMargin = 6;

}  // namespace

PataRankListPopuoView::PataRankListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "towerRanking", kGroup) {
  setName("PataRankListPopuoView");
  // Without opening data level_ stays 0, and 0 is what the popup then shows.
  if (getData) level_ = engine::asInt(getData->value("data"), 0);
}

void PataRankListPopuoView::build() {
  showPanel("pataRank_panel", 2);
  if (!panel_) return;
  content_ = engine::Sprite::create();
  addChild(content_);
  content_->addChild(panel_);
  if (auto close = ui_.need<TButton>(panel_, "pataClose_btn"))
    conns_.push_back(close->triggeredSignal.add([this] { this->close(); }));
  no_ = panel_->sonDisplay("no_Image");
  ming_ = panel_->sonDisplay("ming_Image");
  // These two are fetched as plain display objects without ui_.need, so their absence has to be
  // reported by hand.
  if (!no_) ui_.reportMissing("no_Image");
  if (!ming_) ui_.reportMissing("ming_Image");
  myRank_ = ui_.need<TImageText>(panel_, "myRank_ImageText");
  guan_ = ui_.need<TImageText>(panel_, "guan_ImageText");
  for (const TImageTextPtr& glyphs : {myRank_, guan_})
    if (glyphs) {
      glyphs->imgName = "l";
      glyphs->hAlign = "center";
    }
  // Nothing of the own place shows before the reply.
  for (const auto& part : {no_, ming_}) if (part) part->setVisible(false);
  list_ = ui_.need<TList>(panel_, "pataRank_list");
  if (list_ && list_->listPanel) {
    // The template node is copied into the factory, which therefore needs neither this view nor
    // list_ when it makes a row.
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<PataRankListItemView>(row); });
    engine::ListLayout layout = engine::ListLayout::vertical(PataRankListItemView::kRowPitch);
    layout.paddingLeft = kRowMargin;
    layout.paddingRight = kRowMargin;
    list_->listPanel->setLayout(layout);
    list_->showList();
  }
  // Connected before the request goes out, so a refresh signalled during the send would still be
  // heard. Other names on the same signal are ignored.
  conns_.push_back(GameSignals::pataSignal.add([this](const Payload& p) {
    if (p.name() == "updata_pata_rand_list") updataInfo();
  }));
  PataProxy::getInstance().sendPataRank(Payload(nlohmann::json{{"type", 1}, {"start", 0}, {"num", kTop}}));
}

// An absent or empty page leaves the rows as they are, but the level and the own place are still
// redrawn. Each control is tested because the template may lack it and clearPanel drops the
// references.
void PataRankListPopuoView::updataInfo() {
  if (closed_ || !panel_) return;
  auto& pata = PataProxy::getInstance();
  if (list_ && list_->listPanel && pata.pataRankArr && !pata.pataRankArr->empty()) {
    std::vector<nlohmann::json> rows;
    // The records are copied into json rows under the keys PataRankListItemView reads, so a key
    // renamed here must be renamed there too.
    for (const auto& r : *pata.pataRankArr)
      rows.push_back({{"uId", r->uId}, {"uName", r->uName}, {"icon", r->icon}, {"level", r->level}, {"rank", r->rank},
                      {"tollgateLevel", r->tollgateLevel}});
    list_->listPanel->setData(std::move(rows));
  }
  if (guan_) guan_->setText(std::to_string(level_));
  // Zero or less means no place. With userRank 12 the number and ming_Image show and no_Image
  // hides; with 0 it is the other way round.
  const bool ranked = pata.userRank > 0;
  if (myRank_) {
    myRank_->setText(ranked ? std::to_string(pata.userRank) : "");
    myRank_->setVisible(ranked);
  }
  if (ming_) ming_->setVisible(ranked);
  if (no_) no_->setVisible(!ranked);
}

void PataRankListPopuoView::close() {
  delPanel();
  removeFromParent(false);
}

void PataRankListPopuoView::clearPanel() {
  content_.reset();
  list_.reset();
  myRank_.reset();
  guan_.reset();
  no_.reset();
  ming_.reset();
}

}  // namespace dorvane
