// The account requests send their fields as the caller gave them: an absent field is left out
// of the body and signed as absent, a null one is sent as null, nothing becomes "" on the way.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/controller/result/UserLoginController.h"
#include "application/controller/result/UserRegisterController.h"
#include "application/controller/result/UserRoleController.h"
#include "engine/data/Md5.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

class RequestFieldsAsGiven : public AccountTest {};

TEST_F(RequestFieldsAsGiven, ALoginWithoutAPasswordSendsNoPwdFieldAndSignsItAsAbsent) {
  std::make_shared<UserLoginController>()->start(Payload(json{{"name", "tester01"}}));
  ASSERT_TRUE(runUntilIdle());
  const json body = lastBody("login");
  ASSERT_TRUE(body.is_object());
  EXPECT_FALSE(body.contains("pwd")) << body.dump();
  EXPECT_EQ(body.value("name", ""), "tester01");
  EXPECT_EQ(body.value("key", ""), engine::md5Hex(std::string("tester01") + "undefined" + kAccountSigningKey));
}

TEST_F(RequestFieldsAsGiven, AbsentAndNullFieldsOfEachRequestKeepTheirForm) {
  struct Case {
    const char* interfaceName;
    std::function<void(const Payload&)> start;
    json data;
    const char* absent;  // a field the body must lack
    const char* null;    // a field the body must carry as null
  };
  const Case cases[] = {
      {"login", [](const Payload& p) { std::make_shared<UserLoginController>()->start(p); },
       json{{"name", "tester01"}, {"pwd", nullptr}}, nullptr, "pwd"},
      {"reg", [](const Payload& p) { std::make_shared<UserRegisterController>()->start(p); },
       json{{"name", "newcomer9"}, {"pwd", nullptr}}, "repwd", "pwd"},
      {"creatUser", [](const Payload& p) { std::make_shared<UserRoleController>()->start(p); },
       json{{"name", nullptr}}, "gender", "name"},
  };
  for (const auto& c : cases) {
    c.start(Payload(c.data));
    ASSERT_TRUE(runUntilIdle()) << c.interfaceName;
    const json body = lastBody(c.interfaceName);
    ASSERT_TRUE(body.is_object()) << c.interfaceName;
    if (c.absent) {
      EXPECT_FALSE(body.contains(c.absent)) << c.interfaceName << " " << body.dump();
    }
    ASSERT_TRUE(body.contains(c.null)) << c.interfaceName << " " << body.dump();
    // The body form of a null: the text "null", never an empty text.
    EXPECT_NE(body[c.null], json("")) << c.interfaceName;
    EXPECT_TRUE(body[c.null].is_null() || body[c.null] == json("null")) << c.interfaceName << " " << body.dump();
  }
}

}  // namespace
}  // namespace dorvane
