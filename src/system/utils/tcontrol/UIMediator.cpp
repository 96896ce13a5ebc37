/*
 * Turns layout elements into controls through a fixed table and serves the textures those controls
 * ask for. A request by name goes from instanceUI to the layout store for the element, then to
 * buildControl, which finds the table row and calls the maker of the column for the place.
 * Elements inside a panel enter at buildControl directly. Texture calls pass to the asset store
 * held in assets_, so it has to be set before controls are built; until then lookups give null and
 * additions and removals do nothing.
 */
#include "system/utils/tcontrol/UIMediator.h"

#include <cstring>

#include "application/utils/asset/BasisAssetsManager.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TCheck.h"
#include "system/utils/tcontrol/TFrameClip.h"
#include "system/utils/tcontrol/TGroup.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TImageText.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TQuad.h"
#include "system/utils/tcontrol/TRadio.h"
#include "system/utils/tcontrol/TScale3Image.h"
#include "system/utils/tcontrol/TScale9Image.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TScrollText.h"
#include "system/utils/tcontrol/TSort.h"
#include "system/utils/tcontrol/TSwitch.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"
#include "system/utils/tcontrol/data/LayoutData.h"

namespace dorvane {

namespace {

using Maker = engine::DisplayObjectPtr (*)(pugi::xml_node);

// Each instantiation is a plain function matching Maker, which lets the table hold it as a
// constant. T needs a default constructor and a setControlInfo, and has to convert to a display
// object.
template <typename T>
engine::DisplayObjectPtr build(pugi::xml_node xml) {
  auto control = std::make_shared<T>();
  control->setControlInfo(xml);
  return control;
}

// The slice images read their element when they are made; their setControlInfo does nothing but
// is called as for every control.
template <typename T>
engine::DisplayObjectPtr buildFrom(pugi::xml_node xml) {
  auto control = std::make_shared<T>(xml);
  control->setControlInfo(xml);
  return control;
}

// One rule of the factory: which element it fits and what it builds in each place. Both maker
// columns have to be filled in, with null where the kind gives no control.
struct FactoryRow {
  const char* type;
  // The deciding attribute and its value; a null value takes any other value or none.
  const char* attr;
  const char* value;
  Maker topLevel;  // null: no control
  Maker inPanel;
};

// Compared exactly, with case; the first matching row of a type wins, so each type's catch-all
// row comes last. A "shape" that is not a group gives no control here: inside a panel it becomes
// a transparent quad of the panel's size, which the panel adds itself.
constexpr FactoryRow kFactory[] = {
    {"image", nullptr, nullptr, build<TImage>, build<TImage>},
    {"button", "btn_type", "check", build<TCheck>, build<TCheck>},
    {"button", "btn_type", "radio", build<TRadio>, build<TRadio>},
    {"button", "btn_type", nullptr, build<TButton>, build<TButton>},
    {"text", "text_type", "input", build<TInputText>, build<TInputText>},
    {"text", "text_type", "ScrollText", build<TScrollText>, build<TScrollText>},
    {"text", "text_type", nullptr, build<TText>, build<TText>},
    {"panel", "panel_type", "list", build<TList>, build<TList>},
    {"panel", "panel_type", "listItem", nullptr, nullptr},
    {"panel", "panel_type", "movieClip", build<TFrameClip>, build<TFrameClip>},
    {"panel", "panel_type", "switch", build<TSwitch>, build<TSwitch>},
    {"panel", "panel_type", "Sort", build<TSort>, build<TPanel>},
    {"panel", "panel_type", "TabBar", build<TPanel>, build<TTabBar>},
    {"panel", "panel_type", "ScrollContainer", build<TScrollContainer>, build<TScrollContainer>},
    {"panel", "panel_type", "Scale9Image", buildFrom<TScale9Image>, buildFrom<TScale9Image>},
    {"panel", "panel_type", "Scale3Image", buildFrom<TScale3Image>, buildFrom<TScale3Image>},
    {"panel", "panel_type", "Quad", build<TQuad>, build<TQuad>},
    {"panel", "panel_type", "ImageText", build<TImageText>, build<TImageText>},
    {"panel", "panel_type", nullptr, build<TPanel>, build<TPanel>},
    {"shape", "shape_type", "group", nullptr, build<TGroup>},
};

// Walks the table from the top. A "button" with btn_type "radio" fails the check row and stops at
// the radio row; one with "Radio", or with no btn_type, falls through to the TButton row. A
// "shape" other than "group" has no catch-all row and ends as null, as does an element without a
// type.
const FactoryRow* rowFor(pugi::xml_node xml) {
  const pugi::xml_attribute type = xml.attribute("type");
  if (!type) return nullptr;
  for (const FactoryRow& row : kFactory) {
    if (std::strcmp(row.type, type.value()) != 0) continue;
    // Tested before the attribute is read, because a catch-all row may have a null attr as well,
    // as the image row does.
    if (!row.value) return &row;
    const pugi::xml_attribute a = xml.attribute(row.attr);
    if (a && std::strcmp(a.value(), row.value) == 0) return &row;
  }
  return nullptr;
}

}  // namespace

UIMediator& UIMediator::getInstance() {
  static UIMediator instance;
  return instance;
}

void UIMediator::setUiObjectList(nlohmann::json list) {
  // Anything but a JSON object, such as an array or null, becomes an empty object, so readers can
  // look up names without checking the kind first.
  uiObjectList_ = list.is_object() ? std::move(list) : nlohmann::json::object();
  scale9Store_.clear();
}

void UIMediator::loadLayoutData(std::shared_ptr<const engine::XmlDocument> xml) {
  // Stops here because the layout store treats null as an order to forget its layout; a null
  // argument thus keeps the one already held.
  if (!xml) return;
  LayoutData::getInstance().getData(std::move(xml));
}

UIMediator::TexturePtr UIMediator::getTexture(const std::string& imageName, const std::string& fileName) const {
  if (!assets_) return nullptr;
  return assets_->getSubTextureFromAtlas(fileName, imageName);
}

// A region 90 wide gives the grid {30, 30, 30, 30}. A region that is not found gives a grid of
// zeros and a null texture, which callers have to expect. The overload called at the end looks the
// region up a second time.
UIMediator::Scale9Textures UIMediator::getScale9Textures(const std::string& imageName, const std::string& fileName) {
  TexturePtr texture = getTexture(imageName, fileName);
  // A square grid set by the width alone, also for regions that are not square.
  const float t = texture ? texture->width() / 3 : 0;
  return getScale9Textures(imageName, fileName, engine::Rectangle{t, t, t, t});
}

UIMediator::Scale9Textures UIMediator::getScale9Textures(const std::string& imageName, const std::string& fileName,
                                                         const engine::Rectangle& rect) {
  Scale9Textures set{getTexture(imageName, fileName), rect};
  // Keyed by the image name alone: asking again for the same name, even from another atlas,
  // replaces the entry. The entry is not read back here, so each call looks up its texture afresh.
  scale9Store_[imageName] = set;
  return set;
}

UIMediator::Scale3Textures UIMediator::getScale3Textures(const std::string& imageName, const std::string& fileName,
                                                         float firstRegionSize, float secondRegionSize,
                                                         engine::SliceDirection direction) const {
  return Scale3Textures{getTexture(imageName, fileName), firstRegionSize, secondRegionSize, direction};
}

void UIMediator::addTextureTarget(const std::string& name, std::shared_ptr<engine::TextureAtlas> atlas) {
  if (assets_) assets_->addTextureAtlas(name, std::move(atlas));
}

void UIMediator::addTextureTarget(const std::string& name, TexturePtr texture) {
  if (assets_) assets_->addTexture(name, std::move(texture));
}

void UIMediator::delTextureTarget(const std::string& name, int type, bool dispose) {
  if (!assets_) return;
  // Any type other than 2 is taken as an atlas, not just 1.
  if (type == 2) assets_->removeTexture(name, dispose);
  else assets_->removeTextureAtlas(name, dispose);
}

// Builds a new control on each call, so two calls with one id give two independent trees.
engine::DisplayObjectPtr UIMediator::instanceUI(const std::string& id) {
  const pugi::xml_node xml = LayoutData::getInstance().getUIXML(id);
  if (!xml) return nullptr;
  return buildControl(xml, Place::TopLevel);
}

// The place matters for a few rows: a "TabBar" panel becomes a TPanel at the top level but a
// TTabBar inside a panel, and "Sort" becomes a TSort at the top level but a TPanel inside one.
engine::DisplayObjectPtr UIMediator::buildControl(pugi::xml_node xml, Place place) const {
  const FactoryRow* row = rowFor(xml);
  if (!row) return nullptr;
  const Maker make = place == Place::TopLevel ? row->topLevel : row->inPanel;
  // A matching row may still hold a null maker, as "listItem" does in both columns.
  return make ? make(xml) : nullptr;
}

}  // namespace dorvane
