/*
 * Creates the CDataModel in the constructor, so cdataModel() can dereference it unchecked.
 */
#include "application/model/AppModelList.h"

namespace dorvane {

AppModelList& AppModelList::getInstance() {
  static AppModelList instance;
  return instance;
}

AppModelList::AppModelList() : cdataModel_(std::make_unique<CDataModel>()) {}

}  // namespace dorvane
