#pragma once
// The model root: one per process, holding the player's data.

#include <memory>

#include "application/model/CDataModel.h"
#include "system/libraries/mvc/ModelList.h"

namespace dorvane {

class AppModelList : public ModelList {
 public:
  static AppModelList& getInstance();
  AppModelList(const AppModelList&) = delete;
  AppModelList& operator=(const AppModelList&) = delete;

  CDataModel& cdataModel() { return *cdataModel_; }
  const CDataModel& cdataModel() const { return *cdataModel_; }

 private:
  AppModelList();
  std::unique_ptr<CDataModel> cdataModel_;
};

}  // namespace dorvane
