// The mail scene: one mail open at a time above the list, and what closing takes down.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/email/EmailSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

class EmailScene : public testing::SceneFixture {};

TEST_F(EmailScene, ASecondMailClosesTheFirstAndTheListDisposesBoth) {
  auto mail = open<EmailSceneManager>();
  EXPECT_EQ(mail->viewClass(), "MailListPopuoView");
  auto list = mail->view();
  int changed = 0;
  auto look = [&](int id) {
    GameSignals::emailViewSignal.dispatch(Payload::named("look_mail_scenes_view")
                                              .with("mail", {{"id", id}})
                                              .withAny("changeFun", std::function<void()>([&] { ++changed; })));
  };
  look(1);
  auto first = mail->overlay();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->args().value("mail").value("id", 0), 1);
  look(2);
  EXPECT_EQ(host(first)->delPanelCount(), 1) << "the first mail was closed";
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(count(*mail, "LookMailPopuoView"), 1);
  EXPECT_EQ(mail->overlay()->args().value("mail").value("id", 0), 2);
  mail->overlay()->args().fn<void()>("changeFun")();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(mail->view(), list) << "the list stays under the mail";

  // The overlay's own close: it goes once, a second call changes nothing.
  auto second = mail->overlay();
  second->close();
  second->close();
  EXPECT_EQ(host(second)->delPanelCount(), 1);
  EXPECT_FALSE(mail->overlay());

  look(3);
  auto third = mail->overlay();
  GameSignals::emailViewSignal.dispatch(Payload::named("mail_scenes_view"));
  EXPECT_FALSE(mail->overlay());
  EXPECT_FALSE(third->parent());
  EXPECT_EQ(host(list)->delPanelCount(), 1);
  EXPECT_NE(mail->view(), list) << "a fresh list";
  EXPECT_EQ(mail->numChildren(), 1);

  GameSignals::emailViewSignal.dispatch(Payload::named("send_mail_scenes_view"));
  EXPECT_EQ(mail->viewClass(), "SendMailPopuoView");
  EXPECT_TRUE(barShown());
}

TEST_F(EmailScene, OpensOnItsFirstViewAndLetsGoWhenClosed) {
  expectOpensAndLetsGo("mail", open<EmailSceneManager>(), "MailListPopuoView", {"emailUi"}, GameSignals::emailViewSignal);
}

TEST_F(EmailScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_email_view"), "EmailSceneManager", "MailListPopuoView");
}

}  // namespace
}  // namespace dorvane
