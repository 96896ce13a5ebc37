#pragma once
// The reply update on a fresh server link: the shipped tables loaded, the floating reward text
// empty, and the owners' keeping hooks to read what each key handed on.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "application/controller/UpdateController.h"
#include "application/model/AppModelList.h"
#include "application/utils/connection/FontAward.h"
#include "tests/client/net/NetTestSupport.h"

namespace dorvane::testing {

class ReplyUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    owners = &resetLink();
    loadShippedTables();
    FontAward::getInstance().clear();
  }
  void TearDown() override { FontAward::getInstance().clear(); }

  void update(const nlohmann::json& block) { UpdateController::getInstance().updateUser(block); }
  CDataModel& model() { return AppModelList::getInstance().cdataModel(); }
  UserObject& user() { return *model().userObject; }

  UpdateOwners* owners = nullptr;
};

}  // namespace dorvane::testing
