// The role view's name line after an error, and the random-name button never proposing the name
// already shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/RoleNameProxy.h"
#include "application/view/ui/components/role/RolePopuoView.h"
#include "tests/client/loginflow/LoginFlowSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

class RoleNameChange : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& names = RoleNameProxy::getInstance();
    saved_ = {{"lastName", names.lastNames()}, {"firsBoytName", names.boyNames()},
              {"firstGirlName", names.girlNames()}};
  }
  void TearDown() override { RoleNameProxy::getInstance().setNameObj(saved_); }

  testing::EntryWorld w;
  json saved_;
};

TEST_F(RoleNameChange, AnyChangeOfTheNameClearsTheErrorLine) {
  auto view = w.show<RolePopuoView>();
  auto name = std::dynamic_pointer_cast<TInputText>(w.control(view, "name_txt"));
  ASSERT_TRUE(name);
  EXPECT_EQ(view->message(), RolePopuoView::kHint) << "the opening name keeps the hint";

  // A refusal, then a drawn name.
  view->errorFun({100009});
  ASSERT_EQ(view->message(), " 角色名包含屏蔽字符");
  ASSERT_TRUE(w.world.driver.tap(w.control(view, "random_btn")));
  EXPECT_EQ(view->message(), "");

  // A refusal, then a typed character; a failed check, then a deleted one.
  view->errorFun({100008});
  name->insertText("甲");
  EXPECT_EQ(view->message(), "");
  name->setText("ab");
  ASSERT_TRUE(w.world.driver.tap(w.control(view, "goingame_btn")));
  ASSERT_EQ(view->message(), "用户名不能小于3个字符");
  name->deleteBackward();
  EXPECT_EQ(view->message(), "");
}

TEST_F(RoleNameChange, TenRandomTapsNeverGiveTheSameNameTwiceInARow) {
  auto view = w.show<RolePopuoView>();
  auto name = std::dynamic_pointer_cast<TInputText>(w.control(view, "name_txt"));
  ASSERT_TRUE(name);
  // Two names in all: an unchecked draw repeats about every second tap.
  RoleNameProxy::getInstance().setNameObj(
      {{"lastName", {"林"}}, {"firsBoytName", {"一", "二"}}, {"firstGirlName", {"三"}}});
  std::vector<std::string> shown{name->text()};
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(w.world.driver.tap(w.control(view, "random_btn")));
    shown.push_back(name->text());
  }
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "tap " << i;

  // A library of one name: the redraw gives up and keeps it, without hanging.
  RoleNameProxy::getInstance().setNameObj({{"lastName", {"林"}}, {"firsBoytName", {"一"}}, {"firstGirlName", {"三"}}});
  ASSERT_TRUE(w.world.driver.tap(w.control(view, "random_btn")));
  ASSERT_TRUE(w.world.driver.tap(w.control(view, "random_btn")));
  EXPECT_EQ(name->text(), "林一");
}

}  // namespace
}  // namespace dorvane
