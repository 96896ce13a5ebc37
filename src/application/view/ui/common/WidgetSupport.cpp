/*
 * Stateless helpers behind the head and goods widgets: they build the shared box, switch its camp
 * background, load pictures by id, send the request for the detail popup and read item strings. A
 * picture goes from the image table through the texture manager to the caller's callback, which
 * decides whether it is still wanted. Opening a detail dispatches a signal and doesn't touch the
 * popup itself.
 */
#include "application/view/ui/common/WidgetSupport.h"

#include <any>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "engine/display/Image.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

namespace {

// Both background methods walk this list, so a name that backgroundOf returns has to be in it to
// be shown, hidden or reported.
const char* const kBackgrounds[] = {"bg1_Image", "bg2_Image", "bg3_Image"};

// Camp 1 shows the third background and camp 2 the second, as the art is drawn.
const char* backgroundOf(int camp) {
  switch (camp) {
    case 0: return "bg1_Image";
    case 1: return "bg3_Image";
    case 2: return "bg2_Image";
    default: return nullptr;
  }
}

}  // namespace

// The head widgets use the result without a null check, so a missing layout part still yields a
// panel.
TPanelPtr WidgetSupport::boxPanel(const char* owner) {
  auto panel = UIMediator::getInstance().instanceUIAs<TPanel>("box_panel");
  if (panel) return panel;
  std::fprintf(stderr, "%s: no layout part box_panel\n", owner);
  return TPanel::create();
}

void WidgetSupport::showCampBackground(TPanel& box, int camp) {
  const char* shown = backgroundOf(camp);
  // Camp 1 makes bg3_Image visible and hides the other two. shown is tested before it becomes a
  // std::string, because building one from null is undefined behaviour.
  for (const char* name : kBackgrounds)
    if (auto bg = box.sonDisplay(name)) bg->setVisible(shown && std::string(shown) == name);
}

std::string WidgetSupport::shownCampBackground(const TPanel* box) {
  if (!box) return "";
  for (const char* name : kBackgrounds)
    if (auto bg = box->sonDisplay(name); bg && bg->visible()) return name;
  return "";
}

void WidgetSupport::putHead(TPanel& headPanel, const TexturePtr& texture) {
  // Clearing first keeps a single head in the panel however often the picture changes.
  headPanel.removeChildren(0, -1, true);
  auto image = engine::Image::create(texture);
  image->setName("head_image");
  image->setWidth(headPanel.wwidth);
  image->setHeight(headPanel.hheight);
  headPanel.addChild(image);
}

// True means only that the id has a row; the picture may come later or not at all. A caller that
// can change its mind has to compare ids in fun.
bool WidgetSupport::loadIcon(long long imageId, std::function<void(const TexturePtr&)> fun) {
  auto row = GameConfig::getInstance().getImgObj(imageId);
  if (!row) return false;
  AssetTextureManager::getInstance().loadTexture(
      *row,
      [fun = std::move(fun)](const AssetTextureManager::LoadedAsset& loaded) {
        // An empty std::function throws when called, so it is tested along with the texture.
        if (loaded.texture && fun) fun(loaded.texture);
      },
      1);
  return true;
}

namespace {

// The detail's request travels as a nested payload under "data": {data: the record, scenes: 0}.
void openDetail(std::any record) {
  Payload request;
  request.withAny("data", std::move(record)).with("scenes", 0);
  GameSignals::popupViewSignal.dispatch(Payload::named(WidgetSupport::kDetailView).withAny("data", request));
}

}  // namespace

void WidgetSupport::openCardDetail(const CardPtr& card) {
  if (card) openDetail(card);
}

void WidgetSupport::openEquipDetail(const EquipPtr& equip) {
  if (equip) openDetail(equip);
}

long long WidgetSupport::defaultHead() {
  // With no user object, or gender 0, the result is 90000003; any other gender gives 90000004.
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user && user->gender != 0 ? 90000004 : 90000003;
}

// "1,205,3" gives three pieces, "1," gives "1" and an empty one, and an empty text gives one empty
// piece. The result is never empty, so callers may read the first piece unchecked.
std::vector<std::string> WidgetSupport::split(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

long long WidgetSupport::toNumber(std::string_view text) {
  // strtoll reads up to a terminating null, which a string_view need not have, hence the copy.
  // "12ab" gives 12, and a number too large is clamped to the long long limits.
  const std::string s(text);
  return std::strtoll(s.c_str(), nullptr, 10);
}

WidgetSupport::TexturePtr WidgetSupport::emptyTexture() {
  const std::uint8_t pixel[4] = {0, 0, 0, 0};
  return engine::Texture::fromPixels(1, 1, pixel);
}

}  // namespace dorvane
