// The layout file and the control factory: top-level parts by name, the factory table by place,
// children by name, lone backgrounds from the common atlas, nine-piece backgrounds, transparent
// bounds, the layout position taken at the first addition to the stage, and the word lookup.

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/language/LanguageData.h"
#include "system/utils/tcontrol/TCheck.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TGroup.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using testing::addAtlas;
using testing::KitScope;
using testing::layoutOf;

// shop_panel holds one child for each rule of the factory, and several kinds appear again at top
// level, where the outcome differs: a row template, a tab bar, a shape and an image with a lone
// background. Repeated names are deliberate. Two price_txt differ only in x (50 and 60), and two
// dup_panel also only in x (1 and 2), so a position tells which one was picked.
const char* const kShop = R"(
<control type="panel" name="shop_panel" file_name="shopUi.fla" x="10" y="20" width="300" height="200" panel_type="default">
  <control type="image" name="not_a_key" file_name="shopUi.fla" img_name="yuanbao.png" x="5" y="6" width="40" height="40"/>
  <control type="text" name="price_txt" text_type="dynamic" font_type="黑体" font_color="#ffffff" font_size="20" x="50" y="6" width="100" height="24"/>
  <control type="text" name="price_txt" text_type="dynamic" font_type="黑体" font_color="#ffffff" font_size="20" x="60" y="6" width="100" height="24"/>
  <control type="image" file_name="shopUi.fla" image="img_iphone/aloneBg.png" img_name="frame_bg" x="0" y="0" width="30" height="30"/>
  <control type="panel" name="box_panel" is_pslice="true" pslice_type="box" x="0" y="0" width="300" height="200"/>
  <control type="panel" name="row_panel" panel_type="listItem" width="300" height="40"/>
  <control type="shape" shape_type="rect" x="7" y="7" width="10" height="10"/>
  <control type="shape" shape_type="group" shape_style="solid" shape_color="#00ff00" x="100" y="50" width="40" height="20"/>
  <control type="shape" x="1" y="1" width="10" height="10"/>
  <control type="panel" name="sort_panel" panel_type="Sort" width="50" height="50">
    <control type="image" file_name="shopUi.fla" img_name="yuanbao.png" width="40" height="40"/>
  </control>
  <control type="panel" name="tab_panel" panel_type="TabBar" x="3" y="4" width="100" height="30">
    <control type="image" file_name="shopUi.fla" img_name="yuanbao.png" width="40" height="40"/>
  </control>
  <control type="button" name="ok_check" btn_type="check" width="50" height="50"/>
  <control type="widget" name="odd_one" width="50" height="50"/>
</control>
<control type="panel" name="rowTemplate_panel" panel_type="listItem" width="300" height="40"/>
<control type="panel" name="tabTop_panel" panel_type="TabBar" width="100" height="30">
  <control type="image" file_name="shopUi.fla" img_name="yuanbao.png" width="40" height="40"/>
</control>
<control type="image" name="lone_Image" file_name="shopUi.fla" image="aloneBg" img_name="frame_bg" width="30" height="30"/>
<control type="shape" name="shape_top" shape_type="group" width="10" height="10"/>
<control type="panel" name="dup_panel" x="1" width="5" height="5"/>
<control type="panel" name="dup_panel" x="2" width="5" height="5"/>
<control type="panel" name="flat_panel" is_pslice="false" width="0" height="50"/>
<control type="panel" name="full_panel" is_pslice="true" pslice_type="box" width="300" height="200">
  <control type="image" file_name="shopUi.fla" img_name="yuanbao.png" width="40" height="40"/>
</control>
<control type="panel" name="eight_panel" is_pslice="true" pslice_type="eight" width="300" height="200"/>
)";

// The store is declared before the kit and so outlives it; the kit's destructor can then detach
// the singletons from a store that still exists. The layout is loaded before the atlases are
// added, which works because the layout is only text until a test asks for a part.
class LayoutFactory : public ::testing::Test {
 protected:
  LayoutFactory() {
    addAtlas(store, "shopUi", {{"yuanbao.png", 40, 40}, {"frame_bg", 30, 30}});
    // The same region name as in shopUi, in another colour. Both lookups succeed, so comparing
    // texture pointers shows which atlas an image was taken from.
    addAtlas(store, "commonUi", {{"frame_bg", 30, 30}}, 0x3232c8);
    std::vector<testing::Region> pieces;
    for (int i = 0; i < 9; ++i) pieces.push_back({"box_slice" + std::to_string(i), 12, 12});
    // Only pieces 0 to 7 exist under this prefix. The ninth is left out so that eight_panel asks
    // for a set that cannot be completed.
    for (int i = 0; i < 8; ++i) pieces.push_back({"eight_slice" + std::to_string(i), 12, 12});
    addAtlas(store, "nineSlice", pieces);
    NineSliceBgMediator::getInstance().setUiTextureList(store.getTextureAtlas("nineSlice"));
  }

  engine::TestDriver driver;
  BasisAssetsManager store;
  KitScope kit{store, layoutOf(kShop)};
  UIMediator& ui = UIMediator::getInstance();
};

// Children are looked up in the panel's own map by a key that depends on the kind: texts and
// panels use their name, images their img_name. The atlas name is the layout's file_name without
// its .fla ending.
TEST_F(LayoutFactory, ChildrenAreFoundByNameAndImagesByTheirRegion) {
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->name(), "shop_panel");
  EXPECT_EQ(shop->fileName, "shopUi");
  EXPECT_FLOAT_EQ(shop->wwidth, 300);
  EXPECT_FLOAT_EQ(shop->hheight, 200);

  auto coin = shop->sonDisplayAs<TImage>("yuanbao.png");
  ASSERT_TRUE(coin) << "an image is registered under its region name";
  ASSERT_TRUE(coin->image);
  EXPECT_FLOAT_EQ(coin->image->width(), 40);
  EXPECT_FALSE(shop->sonDisplay("not_a_key")) << "a name on an image element is not a key";

  // Both texts are drawn; the one built last is handed out.
  int texts = 0;
  // Counting the drawn children shows that a repeated key replaces the map entry but does not
  // remove the earlier control from the panel.
  for (const auto& child : shop->children()) texts += std::dynamic_pointer_cast<TText>(child) ? 1 : 0;
  EXPECT_EQ(texts, 2);
  auto price = shop->sonDisplayAs<TText>("price_txt");
  ASSERT_TRUE(price);
  // The text's x can only be told apart once the panel is on the stage, since layout positions are
  // applied then.
  driver.stage()->addChild(shop);
  EXPECT_FLOAT_EQ(price->x(), 60) << "the later of the two";

  EXPECT_FALSE(shop->sonDisplay("row_panel")) << "a row template inside a panel is skipped";
  EXPECT_FALSE(shop->sonDisplay("odd_one")) << "an unknown type gives no control";
  EXPECT_FALSE(shop->sonDisplay("missing"));
}

// The same panel_type can give different controls depending on whether the part is nested or at
// top level. TabBar is the clearest case: a tab bar control that ignores its image child inside
// shop_panel, and a plain panel that keeps the image at top level. When changing the factory,
// check both places.
TEST_F(LayoutFactory, FactoryColumnsDifferByPlace) {
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  ASSERT_TRUE(shop);
  auto sort = shop->sonDisplayAs<TPanel>("sort_panel");
  ASSERT_TRUE(sort) << "Sort inside a panel is a plain panel";
  EXPECT_TRUE(sort->sonDisplay("yuanbao.png")) << "with its children";

  auto tab = shop->sonDisplayAs<TTabBar>("tab_panel");
  ASSERT_TRUE(tab) << "a tab bar inside a panel is the tab bar control";
  EXPECT_EQ(tab->numTabs(), 0) << "its image child is skipped";
  driver.stage()->addChild(shop);
  EXPECT_FLOAT_EQ(tab->x(), 3);
  EXPECT_FLOAT_EQ(tab->y(), 4);
  EXPECT_TRUE(shop->sonDisplayAs<TCheck>("ok_check")) << "check boxes are the check control";

  auto tabTop = ui.instanceUIAs<TPanel>("tabTop_panel");
  ASSERT_TRUE(tabTop) << "a tab bar at top level is a plain panel";
  EXPECT_TRUE(tabTop->sonDisplay("yuanbao.png"));

  // Parts that give nothing come back as a null pointer, the same result as for an unknown or
  // empty name, so callers cannot tell these cases apart.
  EXPECT_FALSE(ui.instanceUI("rowTemplate_panel")) << "a top-level row template gives nothing";
  EXPECT_FALSE(ui.instanceUI("shape_top")) << "a top-level shape gives nothing";
  EXPECT_FALSE(ui.instanceUI("no_such_panel"));
  EXPECT_FALSE(ui.instanceUI(""));

  // Top-level lookup takes the first match, the opposite of children inside a panel, where the
  // later one wins.
  auto dup = ui.instanceUIAs<TPanel>("dup_panel");
  ASSERT_TRUE(dup);
  driver.stage()->addChild(dup);
  EXPECT_FLOAT_EQ(dup->x(), 1) << "the first of two top-level parts with one name";
}

// Both elements name shopUi and region frame_bg, and both have aloneBg in their image attribute.
// Only the one nested in a panel is switched to commonUi.
TEST_F(LayoutFactory, LoneBackgroundsComeFromTheCommonAtlasInsidePanelsOnly) {
  auto common = store.getxTexture("frame_bg", "commonUi");
  auto own = store.getxTexture("frame_bg", "shopUi");
  ASSERT_TRUE(common && own);

  // The substitution shows in two places, the texture itself and the atlas name the control
  // reports.
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  auto inside = shop->sonDisplayAs<TImage>("frame_bg");
  ASSERT_TRUE(inside && inside->image);
  EXPECT_EQ(inside->image->texture(), common);
  EXPECT_EQ(inside->atlas(), "commonUi");

  auto lone = ui.instanceUIAs<TImage>("lone_Image");
  ASSERT_TRUE(lone && lone->image);
  EXPECT_EQ(lone->image->texture(), own) << "the same rule does not hold at top level";

  // The stored layout keeps its own atlas name: a second build reads the same.
  auto again = ui.instanceUIAs<TPanel>("shop_panel");
  // If building had written commonUi back into the stored layout, the second top-level image could
  // change too; both are therefore built again and compared.
  EXPECT_EQ(again->sonDisplayAs<TImage>("frame_bg")->image->texture(), common);
  EXPECT_EQ(ui.instanceUIAs<TImage>("lone_Image")->image->texture(), own);
}

// An empty panel ends in one of three ways: a nine-piece background, a transparent quad of its
// designed size, or no content at all. Children of its own rule out the first.
TEST_F(LayoutFactory, EmptyPanelsGetANinePieceBackgroundOrTheirBounds) {
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  auto box = shop->sonDisplayAs<TPanel>("box_panel");
  ASSERT_TRUE(box);
  auto bg = box->sonDisplayAs<engine::DisplayObjectContainer>("box_slice");
  ASSERT_TRUE(bg) << "registered under its prefix";
  EXPECT_EQ(bg->numChildren(), 9);
  EXPECT_EQ(box->getChildAt(box->numChildren() - 1), bg);
  // All pieces are 12 wide here, so the right column starts at 300 - 12 = 288 and ends exactly at
  // 300. The container's measured size therefore equals the panel's.
  EXPECT_FLOAT_EQ(bg->width(), 300);
  EXPECT_FLOAT_EQ(bg->height(), 200);

  auto flat = ui.instanceUIAs<TPanel>("flat_panel");
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->numChildren(), 0) << "no background and a zero width: no content at all";

  auto full = ui.instanceUIAs<TPanel>("full_panel");
  ASSERT_TRUE(full);
  EXPECT_FALSE(full->sonDisplay("box_slice")) << "a panel with children never gets a nine-piece background";
  EXPECT_EQ(full->numChildren(), 1);

  // A panel that asks for a background and cannot get it does not fall back to transparent bounds
  // either, although its size is 300 by 200. Nothing is left in the name map.
  auto eight = ui.instanceUIAs<TPanel>("eight_panel");
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->numChildren(), 0) << "with a piece missing nothing is added";
  EXPECT_TRUE(eight->mcObject.empty());

  // dup_panel has no is_pslice attribute and a size of 5 by 5, so its only child is the invisible
  // quad, which gives the panel a measurable width.
  auto dup = ui.instanceUIAs<TPanel>("dup_panel");
  ASSERT_EQ(dup->numChildren(), 1);
  auto bounds = std::dynamic_pointer_cast<engine::Quad>(dup->getChildAt(0));
  ASSERT_TRUE(bounds) << "an empty panel has its designed bounds";
  EXPECT_FLOAT_EQ(bounds->alpha(), 0);
  EXPECT_FLOAT_EQ(dup->width(), 5);
}

// shop_panel has three shapes: rect becomes a quad, group becomes a TGroup, and the one without a
// type is dropped. Neither of the first two is found by name, so the test walks the children and
// sorts them by type.
TEST_F(LayoutFactory, ShapesBecomeTransparentPanelBoundsOrCentredGroups) {
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  std::vector<std::shared_ptr<engine::Quad>> quads;
  std::shared_ptr<TGroup> group;
  for (const auto& child : shop->children()) {
    if (auto q = std::dynamic_pointer_cast<engine::Quad>(child)) quads.push_back(q);
    if (auto g = std::dynamic_pointer_cast<TGroup>(child)) group = g;
  }
  ASSERT_EQ(quads.size(), 1u) << "a shape with no shape_type gives nothing";
  EXPECT_FLOAT_EQ(quads[0]->quadWidth(), 300) << "the panel's size, not the shape's";
  EXPECT_FLOAT_EQ(quads[0]->quadHeight(), 200);
  EXPECT_FLOAT_EQ(quads[0]->x(), 0);
  EXPECT_FLOAT_EQ(quads[0]->alpha(), 0);
  EXPECT_EQ(quads[0]->color(), 0x000000u);
  // The bounds quad is drawn but has no entry in the name map, so sonDisplay can never hand it
  // out.
  EXPECT_EQ(std::count_if(shop->mcObject.begin(), shop->mcObject.end(),
                          [&](const auto& e) { return e.second == quads[0]; }),
            0);

  ASSERT_TRUE(group);
  EXPECT_EQ(group->quad()->color(), 0x00ff00u);
  driver.stage()->addChild(shop);
  // The layout gives 100, 50 for a group of 40 by 20. Taking that point as the centre, the corner
  // is at 100 - 40 / 2 = 80 and 50 - 20 / 2 = 40.
  EXPECT_FLOAT_EQ(group->x(), 80) << "a group's position is its centre";
  EXPECT_FLOAT_EQ(group->y(), 40);
}

// Capture begins after the fixture is set up, so only output from building the panel is compared.
TEST_F(LayoutFactory, BuildingAScreenWritesNothingToTheErrorStream) {
  ::testing::internal::CaptureStderr();
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  // The capture is ended before the first assertion, so a failing check cannot leave the error
  // stream redirected.
  const std::string written = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(shop);
  EXPECT_EQ(written, "");
}

// A layout position is applied once. Until the first addition the panel sits at 0; after it, the
// position belongs to the caller, even when the panel is taken off and added again.
TEST_F(LayoutFactory, ALayoutPositionIsTakenAtTheFirstAdditionToTheStage) {
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  EXPECT_FLOAT_EQ(shop->x(), 0);
  shop->setPosition(500, 500);
  driver.stage()->addChild(shop);
  EXPECT_FLOAT_EQ(shop->x(), 10) << "a position set before is replaced";
  EXPECT_FLOAT_EQ(shop->y(), 20);
  shop->setPosition(33, 44);
  // The local pointer keeps the panel alive while it has no parent.
  shop->removeFromParent();
  driver.stage()->addChild(shop);
  EXPECT_FLOAT_EQ(shop->x(), 33) << "positions set afterwards stand";
  auto coin = shop->sonDisplay("yuanbao.png");
  EXPECT_FLOAT_EQ(coin->x(), 5);
  EXPECT_FLOAT_EQ(coin->y(), 6);
}

// The fixture has already loaded kShop, so the stored layout is cleared first. The steps then run
// in order: no layout, a null handed to the mediator, a proper layout, and a broken one that
// replaces it.
TEST_F(LayoutFactory, NothingIsBuiltBeforeTheLayoutIsStored) {
  LayoutData::getInstance().getData(nullptr);
  EXPECT_FALSE(ui.instanceUI("shop_panel"));
  ui.loadLayoutData(nullptr);
  EXPECT_FALSE(ui.instanceUI("shop_panel")) << "handing over no layout does nothing";
  ui.loadLayoutData(testing::xmlOf(layoutOf(kShop)));
  EXPECT_TRUE(ui.instanceUI("shop_panel"));
  // The text stops in the middle of an attribute. The document object itself exists, so this is a
  // different case from passing null, and the layout loaded just before must not remain in use.
  LayoutData::getInstance().getData(testing::xmlOf("<ui><control name="));
  EXPECT_FALSE(ui.instanceUI("shop_panel")) << "a layout that does not parse holds nothing";
}

// Disposing empties both the child list and the name map, while the panel object stays usable for
// these queries because the test still holds it.
TEST_F(LayoutFactory, DisposingAPanelDisposesItsChildren) {
  auto shop = ui.instanceUIAs<TPanel>("shop_panel");
  const int before = shop->numChildren();
  // Guards against a panel that was nearly empty from the start, which would make the zero below
  // prove little.
  ASSERT_GT(before, 5);
  shop->dispose();
  EXPECT_EQ(shop->numChildren(), 0);
  EXPECT_FALSE(shop->sonDisplay("yuanbao.png"));
}

// This test has no fixture and works on the shared mediator, so it first detaches any store to get
// a known start.
TEST(UIMediatorTextures, SliceSetsAndTargetsGoThroughTheStore) {
  UIMediator& ui = UIMediator::getInstance();
  ui.setUiTextureList(nullptr);
  EXPECT_FALSE(ui.getTexture("frame", "frames")) << "no store, no texture";
  ui.addTextureTarget("x", engine::Texture::fromPixels(2, 2, nullptr));  // does nothing without a store

  BasisAssetsManager store;
  addAtlas(store, "frames", {{"wide", 90, 40}, {"plain", 60, 60}});
  KitScope kit(store);
  // Setting a list also empties the nine-slice store, so the count of 2 further down comes only
  // from the two requests made here.
  ui.setUiObjectList(nlohmann::json::object());
  const auto set = ui.getScale9Textures("wide", "frames");
  ASSERT_TRUE(set.texture);
  // The region is 90 by 40, and 90 / 3 = 30 is used for all four grid values; the 40 plays no
  // part.
  EXPECT_FLOAT_EQ(set.grid.x, 30) << "thirds of the width, also for a region that is not square";
  EXPECT_FLOAT_EQ(set.grid.y, 30);
  EXPECT_FLOAT_EQ(set.grid.width, 30);
  EXPECT_FLOAT_EQ(set.grid.height, 30);
  // An explicit grid is kept as given instead of being worked out from the 60 by 60 region.
  const auto given = ui.getScale9Textures("plain", "frames", {5, 6, 7, 8});
  EXPECT_FLOAT_EQ(given.grid.y, 6);
  EXPECT_EQ(ui.scale9StoreSize(), 2u);
  ui.setUiObjectList(nlohmann::json{{"frames", {{"name", "frames"}}}});
  EXPECT_EQ(ui.scale9StoreSize(), 0u) << "a new texture list empties the nine-slice store";
  EXPECT_EQ(ui.uiObjectList()["frames"]["name"], "frames");

  const auto band = ui.getScale3Textures("wide", "frames", 10, 20);
  EXPECT_TRUE(band.texture);
  EXPECT_EQ(band.direction, engine::SliceDirection::Horizontal);

  auto extra = engine::Texture::fromPixels(4, 4, nullptr);
  ui.addTextureTarget("extra", extra);
  // Targets go straight into the store under their own name, so the very same texture object comes
  // back from it.
  EXPECT_EQ(store.getTexture("extra"), extra);
  ui.delTextureTarget("extra", 2);
  EXPECT_FALSE(store.getTexture("extra"));
}

// A lookup finds the entry whose source-locale attribute equals the word, then returns that
// entry's text for the current locale. A word with no entry, or an entry without that attribute,
// comes back unchanged.
TEST(LanguageLookup, WordsPassThroughUntilATableIsSet) {
  LanguageData& words = LanguageData::getInstance();
  words.getData(nullptr);
  EXPECT_EQ(words.getWord("确定"), "确定");
  // The table covers three cases: a full entry, one nested in a group with an empty en text, and
  // one with no en attribute at all.
  words.getData(testing::xmlOf(R"(<packs><word zh="确定" tw="確定" en="OK"/><group><word zh="取消" en=""/></group>
                                   <word zh="返回" tw="返回"/></packs>)"),
                "en");
  EXPECT_EQ(words.getWord("确定"), "OK");
  // An attribute that is present but empty counts as a translation, unlike one that is absent,
  // which falls back to the word.
  EXPECT_EQ(words.getWord("取消"), "") << "at any depth, even an empty text";
  EXPECT_EQ(words.getWord("返回"), "返回") << "no text for the current locale: the word itself";
  // The second argument names the attribute to search in, here tw, while the result is still taken
  // from en.
  EXPECT_EQ(words.getWord("確定", "tw"), "OK") << "looked up from another source locale";
  EXPECT_EQ(words.getWord("nothing"), "nothing");
  // The lookup is a singleton, so the table is dropped again to keep these words out of tests that
  // run later.
  words.getData(nullptr);
}

}  // namespace
}  // namespace dorvane
