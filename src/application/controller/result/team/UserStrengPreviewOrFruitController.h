#pragma once
// "upBiaoshi" (a card target) or "upEquip" (an equipment target): strengthens one owned copy with
// the chosen materials. The update block brings the target's new level and the silver; the
// consumed materials are removed here, since no update block removes records, and the caller's
// material list is emptied with them. Then the caller's returnFun runs.

#include <memory>
#include <string>

#include "application/controller/BaseController.h"
#include "application/model/CDataModel.h"

namespace dorvane {

class UserStrengPreviewOrFruitController : public BaseController {
 public:
  static constexpr const char* kCardInterface = "upBiaoshi";
  static constexpr const char* kEquipInterface = "upEquip";

  // {upCardId, data}: data carries "type" (one of the two interface names), "dataId" (the
  // materials' owned ids, each followed by ","), and as records "selectArr"
  // (std::shared_ptr<CDataModel::CopyList>, the chosen materials) and "returnFun" (void()).
  void start(const Payload& data = Payload()) override;

 private:
  void onStrengthened(const json& reply);

  std::string type_;
  std::shared_ptr<CDataModel::CopyList> selectArr_;
  std::function<void()> returnFun_;
};

}  // namespace dorvane
