#pragma once
// A row of the mail list: the send date, the subject and the new mark until the mail is read.
// A tap that drifts at most movieNum points up or down opens the mail over the list.
//
// The row's data is {"umailId": id}; the mail is looked up in EmailProxy at each refresh.

#include <functional>
#include <memory>

#include "application/vo/object/MailObject.h"
#include "engine/signal/Connection.h"
#include "engine/ui/RowTap.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class MailListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowHeight = 92;

  explicit MailListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  // The list's refresh, handed on to the reading popup.
  std::function<void()> changeFun;

  std::shared_ptr<MailObject> mail() const;
  std::string shownDate() const { return dateTxt_ ? dateTxt_->text() : ""; }
  std::string shownTitle() const { return titleTxt_ ? titleTxt_->text() : ""; }
  bool showsNew() const { return newImage_ && newImage_->visible(); }
  // What a tap does.
  void openMail();

 protected:
  void showPanel() override;

 private:
  void onTouch(engine::Event& e);

  TTextPtr dateTxt_, titleTxt_;
  TImagePtr newImage_;
  engine::RowTap tap_;
  engine::Connection touch_;
};

}  // namespace dorvane
