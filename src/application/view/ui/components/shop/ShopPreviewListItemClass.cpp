/*
 * Shows one entry of a goods' contents as an icon with texts. commitData() hands the entry to the
 * GoodsView, which works out the name, colour, count, type and description, and then copies these
 * into the row's texts. The icon must therefore be filled before any text is set.
 */
#include "application/view/ui/components/shop/ShopPreviewListItemClass.h"

#include <cstdio>
#include <cstdlib>

#include "engine/data/Json.h"

namespace dorvane {

ShopPreviewListItemClass::ShopPreviewListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void ShopPreviewListItemClass::showPanel() {
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  numTxt_ = itemPanel->sonDisplayAs<TText>("num_txt");
  depictTxt_ = itemPanel->sonDisplayAs<TText>("depict_txt");
  if (!nameTxt_ || !numTxt_ || !depictTxt_) std::fprintf(stderr, "[shop] the preview row template lacks a control\n");
  if (depictTxt_) depictTxt_->setWordWrap(true);
  icon_ = std::make_shared<GoodsView>();
  icon_->setName("goods_icon");
  icon_->setPosition(kIconX, kIconY);
  itemPanel->addChild(icon_);
}

std::string ShopPreviewListItemClass::tenThousands(long long count) {
  // The shortest decimal form that reads back as the same double.
  const double value = static_cast<double>(count) / 10000.0;
  char buf[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return std::string(buf) + "万";
}

void ShopPreviewListItemClass::commitData() {
  if (!itemPanel || !icon_) return;
  // The row's data is a bare string, one entry as entriesOf() cuts it in the popup, not an object
  // with keys.
  const std::string entry = engine::asString(data());
  // An entry the tables do not know leaves the row without texts of its own.
  icon_->itemName.clear();
  icon_->itemDepict.clear();
  icon_->itemNum = 0;
  // The value -1 matches none of the types tested below, so a type left by the previous entry
  // cannot choose the count's form.
  icon_->type = -1;
  icon_->setItemArr(entry);
  if (nameTxt_) {
    nameTxt_->setText(icon_->itemName);
    nameTxt_->setColor(icon_->itemColor);
  }
  if (numTxt_) {
    // An empty name marks an entry that was not found, which shows no count. Type 0 counts in ten
    // thousands and types 1 and 2 in plain digits, so 3 of type 1 shows "3"; other types show
    // none.
    if (icon_->itemName.empty()) numTxt_->engine::Label::setText("");
    else if (icon_->type == 0) numTxt_->engine::Label::setText(tenThousands(icon_->itemNum));
    else if (icon_->type == 1 || icon_->type == 2) numTxt_->engine::Label::setText(std::to_string(icon_->itemNum));
    else numTxt_->engine::Label::setText("");
  }
  if (depictTxt_) depictTxt_->setText(icon_->itemDepict);
}

TTextPtr ShopPreviewListItemClass::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

}  // namespace dorvane
