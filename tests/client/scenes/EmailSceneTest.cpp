// The mail scene: its own views, one mail open at a time above the list, and what closing takes
// down.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/email/EmailSceneManager.h"
#include "application/view/ui/components/email/LookMailPopuoView.h"
#include "application/view/ui/components/email/MailListPopuoView.h"
#include "application/view/ui/components/email/SendMailPopuoView.h"
#include "application/vo/object/MailObject.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Checks how the mail scene keeps a list view with at most one opened mail above it, both driven
// by names on emailViewSignal. A mail request fills the overlay slot and leaves the list alone,
// while a request for the list or the send view replaces the view itself. The helper below counts
// opened mails among the scene's direct children, so a mail that lost its slot but stayed on
// display would still be noticed.
class EmailScene : public testing::SceneFixture {
 protected:
  // The mails being read above the list.
  static int count(const EmailSceneManager& scene) {
    // The overlay slot can only tell about the newest mail, which is why the display children are
    // counted instead.
    int n = 0;
    for (const auto& c : scene.children())
      if (std::dynamic_pointer_cast<LookMailPopuoView>(c)) ++n;
    return n;
  }
};

TEST_F(EmailScene, ASecondMailClosesTheFirstAndTheListDisposesBoth) {
  auto mail = open<EmailSceneManager>();
  EXPECT_EQ(mail->viewClass(), "MailListPopuoView");
  auto list = std::dynamic_pointer_cast<MailListPopuoView>(mail->view());
  ASSERT_TRUE(list) << "the mail's own list, not a stand-in";
  int changed = 0;
  // Opens a mail the way a list row would: the record and the callback travel as native values in
  // the payload, and the result is whatever then sits in the overlay slot. It is null if that is
  // not a mail view. The callback refers to a local counter, so it must not be called after the
  // test ends.
  auto look = [&](int id) {
    auto record = std::make_shared<MailObject>();
    record->umailId = id;
    GameSignals::emailViewSignal.dispatch(Payload::named("look_mail_scenes_view")
                                              .withAny("mail", record)
                                              .withAny("changeFun", std::function<void()>([&] { ++changed; })));
    return std::dynamic_pointer_cast<LookMailPopuoView>(mail->overlay());
  };
  auto first = look(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mail()->umailId, 1);
  auto second = look(2);
  ASSERT_TRUE(second);
  // No frames have run since the second request, so a mail that is replaced goes at once. Closing
  // one by its own close further down does need frames.
  EXPECT_TRUE(first->closed()) << "the first mail was closed";
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(count(*mail), 1);
  EXPECT_EQ(second->mail()->umailId, 2);
  // The count of exactly 1 also shows that neither opening the mails nor closing the first one had
  // called the callback.
  second->args().fn<void()>("changeFun")();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(mail->view(), list) << "the list stays under the mail";

  // The mail's own close: it goes once its pop-out ends, a second call changes nothing.
  second->close();
  second->close();
  driver.runFrames(60);
  EXPECT_TRUE(second->closed());
  EXPECT_FALSE(second->parent());
  EXPECT_FALSE(mail->overlay());
  EXPECT_EQ(mail->view(), list);

  // A third mail is left open on purpose, so the list request has to take down an overlay as well
  // as a view.
  auto third = look(3);
  GameSignals::emailViewSignal.dispatch(Payload::named("mail_scenes_view"));
  EXPECT_FALSE(mail->overlay());
  EXPECT_FALSE(third->parent());
  EXPECT_FALSE(list->parent()) << "the list went";
  // The old list is still held by the test, so its address cannot be reused and a different
  // pointer really means a new object.
  EXPECT_NE(mail->view(), list) << "a fresh list";
  EXPECT_EQ(mail->numChildren(), 1);

  GameSignals::emailViewSignal.dispatch(Payload::named("send_mail_scenes_view"));
  EXPECT_EQ(mail->viewClass(), "SendMailPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<SendMailPopuoView>(mail->view()));
  EXPECT_TRUE(barShown());
}

TEST_F(EmailScene, OpensOnItsFirstViewAndLetsGoWhenClosed) {
  expectOpensAndLetsGo("mail", open<EmailSceneManager>(), "MailListPopuoView", {"emailUi"}, GameSignals::emailViewSignal);
}

TEST_F(EmailScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  // No data goes with the name, so the scene falls back on the same list view that a plain open
  // gives.
  expectRouted(Payload::named("scenes_email_view"), "EmailSceneManager", "MailListPopuoView");
}

}  // namespace
}  // namespace dorvane
