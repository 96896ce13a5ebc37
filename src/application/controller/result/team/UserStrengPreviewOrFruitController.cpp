/*
 * Sends a strengthening request whose type is itself the interface name, then deletes the used
 * materials from the model and calls back. start unpacks the nested data into members, which
 * onStrengthened reads when the reply comes.
 */
#include "application/controller/result/team/UserStrengPreviewOrFruitController.h"

#include <cstdio>

#include "application/model/AppModelList.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserStrengPreviewOrFruitController::start(const Payload& data) {
  Payload inner;
  // The nested data may be a Payload record or a plain object; with neither, inner stays empty.
  if (const Payload* p = data.get<Payload>("data")) inner = *p;
  else if (data.value("data").is_object()) inner = Payload(data.value("data"));
  type_ = engine::readString(inner.plain(), "type");
  selectArr_ = inner.shared<CDataModel::CopyList>("selectArr");
  returnFun_ = inner.fn<void()>("returnFun");

  beginPlayerSend();
  sendObject["upCardId"] = engine::readDouble(data.plain(), "upCardId");
  sendObject["upResourceId"] = engine::readString(inner.plain(), "dataId");
  addKey({"uid", "tid", "upCardId", "upResourceId"});
  // type_ is passed to request as the interface, so just the two known names get through.
  if (type_ != kCardInterface && type_ != kEquipInterface) {
    std::fprintf(stderr, "[streng] unknown strengthening kind; nothing was sent\n");
    return;
  }
  auto self = std::static_pointer_cast<UserStrengPreviewOrFruitController>(shared_from_this());
  if (!request(type_, [self](const json& reply) { self->onStrengthened(reply); }))
    std::fprintf(stderr, "[streng] no path for \"%s\"; nothing was sent\n", type_.c_str());
}

void UserStrengPreviewOrFruitController::onStrengthened(const json& reply) {
  if (reply.is_null()) return;
  CDataModel& model = AppModelList::getInstance().cdataModel();
  if (selectArr_) {
    if (type_ == kCardInterface) {
      CDataModel::CardList cards;
      // A record of another kind fails the cast and is left out of the typed list.
      for (const auto& r : *selectArr_)
        if (auto c = std::dynamic_pointer_cast<CardObject>(r)) cards.push_back(c);
      model.deleteCard(cards);
    } else {
      CDataModel::EquipList pieces;
      for (const auto& r : *selectArr_)
        if (auto e = std::dynamic_pointer_cast<EquipObject>(r)) pieces.push_back(e);
      model.deleteEquip(pieces);
    }
    // The list is shared with the caller, so it must be emptied before returnFun runs.
    selectArr_->clear();
  }
  if (returnFun_) returnFun_();
}

}  // namespace dorvane
