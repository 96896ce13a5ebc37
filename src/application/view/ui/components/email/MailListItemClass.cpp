/*
 * Draws one mail row and opens its mail on a tap. The row keeps only an id: commitData() and
 * openMail() both go through mail(), which reads the shared EmailProxy list, so a refresh shows
 * the mail as it stands now. The popup gets the mail object and the list's refresh with the
 * signal.
 */
#include "application/view/ui/components/email/MailListItemClass.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/EmailProxy.h"
#include "engine/data/Json.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"

namespace dorvane {

MailListItemClass::MailListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {
  touch_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void MailListItemClass::showPanel() {
  // The row's pictures take no touches: a clear quad over the whole row does.
  auto hitArea = engine::Quad::create(itemPanel->wwidth, kRowHeight);
  hitArea->setAlpha(0);
  // Index 0 puts the quad behind the texts and the picture.
  itemPanel->addChildAt(hitArea, 0);
  dateTxt_ = itemPanel->sonDisplayAs<TText>("date_txt");
  titleTxt_ = itemPanel->sonDisplayAs<TText>("title_txt");
  newImage_ = itemPanel->sonDisplayAs<TImage>("new_Image");
  if (!dateTxt_ || !titleTxt_ || !newImage_) std::fprintf(stderr, "[mail] the mail row template lacks a control\n");
}

// Row data without an id reads as 0. Null comes back when no loaded mail has the id, so callers
// must check.
std::shared_ptr<MailObject> MailListItemClass::mail() const {
  const int id = engine::readInt(data(), "umailId", 0);
  for (const auto& m : EmailProxy::getInstance().getMailList())
    if (m->umailId == id) return m;
  return nullptr;
}

void MailListItemClass::commitData() {
  if (!itemPanel) return;
  const auto m = mail();
  // A row whose mail is no longer in the list keeps the texts it had.
  if (!m) return;
  if (dateTxt_) dateTxt_->setText(m->dayText());
  if (titleTxt_) titleTxt_->setText(m->subject);
  if (newImage_) newImage_->setVisible(EmailProxy::getInstance().isRead(m->umailId) == 0);
}

void MailListItemClass::openMail() {
  const auto m = mail();
  if (!m) return;
  GameSignals::emailViewSignal.dispatch(
      Payload::named("look_mail_scenes_view").withAny("mail", m).withAny("changeFun", changeFun));
}

void MailListItemClass::onTouch(engine::Event& e) {
  // A longer move was a scroll of the list, not a choice.
  if (!tap_.tapped(e, this, static_cast<float>(GameConfig::getInstance().movieNum))) return;
  openMail();
}

void MailListItemClass::dispose() {
  // The touch handler holds a bare this, so it is cut before the base tears the row down.
  touch_.disconnect();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
