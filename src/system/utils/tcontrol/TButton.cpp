#include "system/utils/tcontrol/TButton.h"

#include "application/GameConfig.h"
#include "application/utils/sound/WispSound.h"
#include "system/utils/language/LanguageData.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

namespace {

// Halves each colour channel: the pressed look of a button with one picture.
constexpr std::uint32_t kPressedTint = 0x808080;

}  // namespace

TButton::TButton() {
  // A button built without an element (a view with skins of its own) stands at (0, 0).
  placement_.arm(*this, 0, 0);
  // The click sounds wherever the touch is lifted, also when a scroller took it over.
  release_ = releaseSignal.add([this] { playClick(); });
}

TButton::~TButton() = default;

void TButton::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  if (LayoutAttr::given(xml, "img_name")) buildSkins(xml);
  buildLabel(xml);
}

void TButton::buildSkins(pugi::xml_node xml) {
  const std::string atlas = LayoutAttr::atlasOf(xml);
  const std::string up = LayoutAttr::text(xml, "btnUp_imgName");
  const std::string down = LayoutAttr::text(xml, "btnDown_imgName");
  UIMediator& ui = UIMediator::getInstance();
  upTexture_ = ui.getTexture(up, atlas);
  downTexture_ = ui.getTexture(down, atlas);
  if (upTexture_) {
    upImage_ = engine::Image::create(upTexture_);
    setUpSkin(upImage_);
  }
  singlePicture_ = up == down;
  if (singlePicture_) {
    if (upTexture_) {
      downImage_ = engine::Image::create(upTexture_);
      downImage_->setColor(kPressedTint);
    }
  } else if (downTexture_) {
    downImage_ = engine::Image::create(downTexture_);
  }
  if (downImage_) setDownSkin(downImage_);

  const float w = LayoutAttr::number(xml, "width"), h = LayoutAttr::number(xml, "height");
  // An element without a size or scale keeps the skin's size and the natural scale.
  if (w > 0 && h > 0) {
    setSize(w, h);
    setMinTouchSize(w, h);
  }
  setScaleX(xml.attribute("scalex") ? LayoutAttr::number(xml, "scalex") : 1.0f);
  setScaleY(xml.attribute("scaley") ? LayoutAttr::number(xml, "scaley") : 1.0f);
}

void TButton::buildLabel(pugi::xml_node xml) {
  if (LayoutAttr::text(xml, "had_label") != "true") return;
  if (!LayoutAttr::given(xml, "text_type") || !LayoutAttr::given(xml, "font_type") ||
      !LayoutAttr::given(xml, "font_color") || !LayoutAttr::given(xml, "font_size"))
    return;
  // The platform's text renderer in the named font, not the embedded one.
  engine::TextFormat format;
  format.font = LayoutAttr::text(xml, "font_type");
  format.size = LayoutAttr::whole(xml, "font_size");
  format.color = LayoutAttr::colour(xml, "font_color").value_or(0x000000);
  setLabelFormat(format);
  if (auto a = LayoutAttr::align(LayoutAttr::text(xml, "text_auto"))) setLabelHAlign(*a);
  if (LayoutAttr::text(xml, "text_type") == "static" && xml.attribute("text_word"))
    setLabel(LanguageData::getInstance().getWord(LayoutAttr::text(xml, "text_word")));
}

void TButton::changeBtn(bool value) {
  // A single-picture button has one texture on both skins; only the tint tells them apart.
  if (!singlePicture_) {
    const auto& normal = value ? upTexture_ : downTexture_;
    const auto& pressed = value ? downTexture_ : upTexture_;
    if (upImage_ && normal) upImage_->setTexture(normal);
    if (downImage_ && pressed) downImage_->setTexture(pressed);
  }
  isTrue_ = !value;
}

void TButton::setIsTrue(bool value) {
  isTrue_ = value;
  changeBtn(!value);
}

void TButton::selectFun() { changeBtn(isTrue_); }

void TButton::isOk(bool value) {
  const auto& texture = value ? upTexture_ : downTexture_;
  if (upImage_ && texture) upImage_->setTexture(texture);
}

void TButton::dispose() {
  release_.disconnect();
  engine::Button::dispose();
}

namespace {
std::string clickUrl() {
  const auto& urls = GameConfig::getInstance().musicUrl;
  auto it = urls.find("button_music");
  return it != urls.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void TButton::playClick() { WispSound::playSound(clickUrl()); }

void TButton::prepareClick() { WispSound::prepareSound(clickUrl()); }

}  // namespace dorvane
