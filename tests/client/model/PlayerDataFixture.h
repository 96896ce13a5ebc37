#pragma once
// The player data fixture: the shipped tables loaded and a model that has forgotten the last
// account, with the placement block builder the line-up tests use.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "tests/client/model/ModelFixtures.h"

namespace dorvane::testing {

class PlayerData : public ::testing::Test {
 protected:
  void SetUp() override {
    loadShippedTables();
    freshModel();
  }
  CDataModel& model() { return AppModelList::getInstance().cdataModel(); }

  // The placement block with the given lines set; every other line empty.
  static nlohmann::json placement(std::initializer_list<std::pair<int, nlohmann::json>> lines, int count = 20) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) list.push_back(nlohmann::json::array());
    for (const auto& [line, ids] : lines) list[static_cast<std::size_t>(line - 1)] = ids;
    return list;
  }
};

}  // namespace dorvane::testing
