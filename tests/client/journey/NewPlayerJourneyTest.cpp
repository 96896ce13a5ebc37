// The new player's first sessions: registration, role creation, every tutorial that opens followed
// by tapping the middle of the hole it shows (each tap must land on a visible control), the first
// stage fight won with three cards in the hand, the pay on the status bar, every hall entry, sign-in
// day 1, the settings, and a logout through the settings list and a login back into the hall; then,
// in the next session, stages fought and swept up to level 5, a card strengthened, the line-up
// changed, a draw and a purchase in the shop. Every step checks what the screen shows.

#include "tests/client/journey/NewPlayerJourney.h"

namespace dorvane::journey {
namespace {


// Two gtest cases play a live client as consecutive sessions: the first ends by handing its state
// over as "first-hour", and the second starts by taking that state over, so it can't run before
// the first has passed. Control moves in a repeated pattern: tap a control, run frames until a
// condition holds or a limit is reached, then compare the models behind the singletons with the
// display. ASSERT guards what the next step relies on, while EXPECT records a mismatch and lets
// the journey go on. Helpers that assert inside themselves are mostly wrapped in
// ASSERT_NO_FATAL_FAILURE, because a fatal failure in a called function returns from that function
// alone.
TEST_F(NewPlayerJourney, ANewAccountPlaysItsFirstHourFromRegistrationBackToTheHall) {
  // Registration.
  entry = testing::startLiveClient(world);
  auto login = waitForView<LoginSceneManager, LoginPopuoView>();
  ASSERT_TRUE(login) << "the login view after start-up";
  ASSERT_TRUE(world.driver.tap(control(login, "register_btn")));
  auto reg = waitForView<LoginSceneManager, RegisterPopuoView>(60);
  ASSERT_TRUE(reg);
  typeInto(world.driver, control(reg, "name_txt"), kAccount);
  typeInto(world.driver, control(reg, "password1_txt"), kPassword);
  typeInto(world.driver, control(reg, "password2_txt"), kPassword);
  ASSERT_TRUE(world.driver.tap(control(reg, "register_btn")));

  // The server list: the first open area, then role creation.
  auto area = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  ASSERT_TRUE(area) << "a new account goes to the server list";
  std::shared_ptr<AreaListItemClass> first;
  // The row is chosen by its server id, 8001, not by its place in the list. There is no break, so
  // the last visible match would win, and first stays null when no visible row carries the id. The
  // same 8001 is expected as the preselected area after the later login.
  for (const auto& r : area->allList()->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<AreaListItemClass>(r); row && row->server() && row->server()->sId == 8001) first = row;
  ASSERT_TRUE(first);
  ASSERT_TRUE(world.driver.tap(first->itemPanel));
  ASSERT_TRUE(world.driver.tap(control(area, "ensure_btn")));
  auto role = waitForView<SelectAreaSceneManager, RolePopuoView>();
  ASSERT_TRUE(role) << "no role on the area: role creation";
  // The name already standing in the input is copied before the role is created, because the view
  // is left afterwards. It is compared with the player's name here and again after the logout and
  // login.
  const std::string name = role->nameInput()->text();
  ASSERT_FALSE(name.empty());
  ASSERT_TRUE(world.driver.tap(control(role, "goingame_btn")));
  ASSERT_TRUE(world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20)) << "the notice page";
  ASSERT_TRUE(player());
  EXPECT_EQ(player()->uName, name);
  EXPECT_EQ(player()->level(), 1);
  // A fresh role stands at tutorial 2, which is why the journey waits for tutorial 2 next and
  // later looks for 2, 3 and 4 among the finished ones.
  EXPECT_EQ(player()->tutorialId, 2) << "nothing done yet";
  auto enter = engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn");
  ASSERT_TRUE(world.driver.tap(enter));
  ASSERT_TRUE(world.driver.runUntil([] { return TutorialProxy::getInstance().isRunning(2); }, 600, 10))
      << "the first fight's tutorial opens";

  // Tutorial 2: the stage map, the stage, its popup, the battle with three cards in the hand.
  const int silverBefore = player()->money2;
  // Silver and experience are copied before the fight because the player model changes in place
  // when the win is credited.
  const int expBefore = player()->exp;
  // Holds the largest hand seen during the fight. A single reading could come before the cards are
  // dealt or after some are played: readings of 0, 3 and 1 still leave 3.
  std::size_t handShown = 0;
  bool resultSeen = false;
  // The first lambda tells when to stop, and the second acts for the player, returning true once
  // it has done something and false while the battle isn't ready for input.
  followTutorials(
      [&] {
        // The stop condition doubles as the sampling point for the hand, so the count is taken at
        // each check and not at one chosen moment. It ends when tutorial 3 is running or when no
        // tutorial runs.
        if (auto view = battle()) handShown = std::max(handShown, testing::handIds(*view).size());
        return TutorialProxy::getInstance().isRunning(3) || !TutorialProxy::getInstance().isRun;
      },
                  [&] {
                    auto view = battle();
                    // The result is looked for before the turn, so that once its panel exists the
                    // OK button is tapped and no more cards are played. This is also the one place
                    // where resultSeen becomes true.
                    if (auto r = result(); r && r->panel()) {
                      resultSeen = true;
                      world.driver.runFrames(60);
                      return world.driver.tap(r->panel()->sonDisplay("resultOK_btn"));
                    }
                    // Without a battle view, or before the turn is ready, nothing is tapped and
                    // false reports that no action was taken.
                    if (!view || !testing::turnReady(*view)) return false;
                    // The step that waits for the fight's end: the player plays the turn out.
                    if (view->startFight_btn && view->startFight_btn->visible() && !view->playedMCArr.empty()) {
                      // This branch needs at least one card in playedMCArr. With nothing played,
                      // control falls through to the loop below, which taps the hand cards, and a
                      // later call can then start the fight.
                      world.driver.tap(view->startFight_btn);
                      world.driver.runFrames(60);
                      return true;
                    }
                    // The box is looked up by id for each card and checked for null, since a card
                    // or its view can be gone by the time its turn comes. The few frames after a
                    // tap let the hand react before the next one.
                    for (int id : testing::handIds(*view)) {
                      auto box = view->getCardBoxItem(id);
                      if (box && box->handCardView) world.driver.tap(box->handCardView);
                      world.driver.runFrames(8);
                    }
                    return true;
                  });
  EXPECT_EQ(handShown, 3u) << "three cards in the fight's hand";
  EXPECT_TRUE(resultSeen) << "the fight ended in its result";
  EXPECT_GT(player()->money2, silverBefore) << "the win's silver is credited";
  EXPECT_GT(player()->exp, expBefore) << "the win's experience is credited";

  // Tutorials 3 and 4 follow: the shop's draw and the line-up, back to the hall.
  ASSERT_NO_FATAL_FAILURE(followTutorials([] { return !TutorialProxy::getInstance().isRun; }));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 1200, 20))
      << "the hall's status bar";
  world.driver.runFrames(30);
  std::string coins = statusText("coin_txt");
  // The status bar may group digits with commas, so they are removed before the comparison:
  // "1,250" becomes "1250", which matches std::to_string(1250). std::remove only shifts the kept
  // characters forward; erase then cuts off the tail.
  coins.erase(std::remove(coins.begin(), coins.end(), ','), coins.end());
  EXPECT_EQ(coins, std::to_string(player()->money2)) << "silver on the status bar";
  // The text is searched for the number instead of being compared whole, so it may hold more than
  // the current experience.
  EXPECT_NE(statusText("exp_txt").find(std::to_string(player()->exp)), std::string::npos)
      << "experience on the status bar: " << statusText("exp_txt");
  // Waits until no server request is pending, so that the list of past tutorials isn't read while
  // a request is still under way.
  ASSERT_TRUE(world.driver.runUntil([&] { return !GameConfig::getInstance().isRequestServer; }, 600, 10));
  for (int id : {2, 3, 4}) {
    const auto& done = TutorialProxy::getInstance().pastTutorialArr;
    EXPECT_NE(std::find(done.begin(), done.end(), id), done.end()) << "tutorial " << id << " counts as done";
  }

  // The hall after the tutorials, and every hall entry and status control from it, as the new
  // player sees them.
  ASSERT_TRUE(world.driver.runUntil([&] { return walker.inHall(); }, 900, 15)) << "the hall with nothing over it";
  expectReadable("hall after the tutorials", testing::HallEntryWalk::hall());
  {
    // Each control is looked up as its walk starts: a scene left for the hall builds the hall anew.
    using Control = std::function<engine::DisplayObjectPtr()>;
    // Pairs a label with a function that finds the control, not with the control itself. A pointer
    // collected now would belong to the present hall and could be stale after the first walk has
    // left it and come back.
    std::vector<std::pair<std::string, Control>> entries;
    const auto hall = [] { return testing::HallEntryWalk::hall(); };
    // Only the button's name is copied into the lambda; the button is fetched by that name from
    // whatever hall exists when the walk begins.
    for (const auto& b : hall()->centreUpMenuView()->buttons())
      entries.emplace_back("hall entry " + b->name(), [hall, name = b->name()] { return hall()->centreUpMenuView()->button(name); });
    for (const auto& b : hall()->centreDownMenuView()->buttons())
      entries.emplace_back("hall entry " + b->name(), [hall, name = b->name()] { return hall()->centreDownMenuView()->button(name); });
    // This check has to stand before the status bar controls are added, since those four fixed
    // names would make the list non-empty even if the hall showed no button.
    ASSERT_FALSE(entries.empty());
    for (const char* name : {"money_panel", "gold_panel", "user_panel", "vit_btn"})
      entries.emplace_back(std::string("status bar ") + name,
                           [this, name] { return world.driver.find(std::string("UserInfoView/") + name); });
    // control() is called here, at the start of its own walk, which is what makes the late lookup
    // work. The init-capture label = label is needed because C++17 lambdas can't capture a
    // structured binding directly.
    for (const auto& [label, control] : entries)
      ASSERT_NO_FATAL_FAILURE(walker.walk(label, control(), [&, label = label](const std::string& what) {
        expectReadable(label, testing::HallEntryWalk::topView(what));
      }));
  }

  // Sign-in day 1, from the hall's button.
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("leijiqiandao_btn") != nullptr; }, 600, 10))
      << "the sign-in button in the hall";
  ASSERT_TRUE(world.driver.tap(world.driver.find("leijiqiandao_btn")));
  std::shared_ptr<SigninListPopuoView> signin;
  // The condition assigns the found view to signin, captured by reference, so the pointer that
  // ended the wait is the one used afterwards. The other waits that fill a shared_ptr work the
  // same way.
  ASSERT_TRUE(world.driver.runUntil([&] { return (signin = firstOf<SigninListPopuoView>(world.driver.stage())) != nullptr; }, 600, 10));
  world.driver.runFrames(40);
  ASSERT_FALSE(signin->shownDays().empty());
  EXPECT_EQ(signin->shownDays().front(), 1);
  auto day1 = firstOf<SigninListItemClass>(signin);
  ASSERT_TRUE(day1 && day1->getButton());
  ASSERT_FALSE(day1->greyed()) << "day 1 is claimable on the first day";
  // Taken just before the claim, so the silver won in the fight can't be mistaken for the day's
  // reward.
  const int silverBeforeSignin = player()->money2;
  ASSERT_TRUE(world.driver.tap(day1->getButton()));
  // A claimed day may leave later days in front or leave no day at all. The empty test comes first
  // because front() on an empty list is undefined behaviour.
  ASSERT_TRUE(world.driver.runUntil([&] { return signin->shownDays().empty() || signin->shownDays().front() != 1; }, 600, 10))
      << "the claimed day leaves the list";
  EXPECT_GT(player()->money2, silverBeforeSignin) << "the day's silver is credited";
  signin->close();
  world.driver.runFrames(30);

  // The settings list: 更换头像 to another face, then the help and one of its topics, and back to
  // the hall, whose portrait shows the chosen face.
  std::shared_ptr<engine::Texture> chosenFace;
  {
    ASSERT_TRUE(world.driver.tap(world.driver.find("mianMenu_btn"))) << "the settings entry";
    std::shared_ptr<SystemSetListPopuoView> settings;
    ASSERT_TRUE(world.driver.runUntil([&] { return (settings = firstOf<SystemSetListPopuoView>(world.driver.stage())) && settings->list(); }, 600, 10));
    world.driver.runFrames(30);
    expectReadable("settings list", settings);
    // Finds a row by its sid, going through the list's data and skipping indexes whose renderer is
    // null or of another type. Callers must check for null. Here sid 1 is the avatar row and 7 the
    // help row.
    const auto row = [&](int sid) -> std::shared_ptr<SystemSetListItemClass> {
      const auto& rows = settings->list()->listPanel;
      for (int i = 0; i < static_cast<int>(rows->data().size()); ++i)
        if (auto r = std::dynamic_pointer_cast<SystemSetListItemClass>(rows->rendererFor(i)); r && r->sid() == sid) return r;
      return nullptr;
    };
    auto avatarRow = row(1);
    ASSERT_TRUE(avatarRow && avatarRow->button());
    ASSERT_TRUE(world.driver.tap(avatarRow->button())) << "更换头像";
    std::shared_ptr<HeadListPopuoView> chooser;
    ASSERT_TRUE(world.driver.runUntil([&] {
      return (chooser = world.driver.findAs<HeadListPopuoView>("HeadListPopuoView")) && chooser->list() &&
             !chooser->list()->listPanel->visibleRenderers().empty();
    }, 600, 10)) << "the avatar chooser";
    world.driver.runFrames(30);
    expectReadable("avatar chooser", chooser);
    std::shared_ptr<HeadListItemClass> tile;
    // Keeps the first visible tile whose icon differs from the player's. With the present icon,
    // the later wait for player()->icon == icon would succeed at once and prove nothing.
    for (const auto& r : chooser->list()->listPanel->visibleRenderers())
      if (auto t = std::dynamic_pointer_cast<HeadListItemClass>(r); t && !tile && t->iconId() != player()->icon) tile = t;
    ASSERT_TRUE(tile) << "a face other than the player's";
    const long long icon = tile->iconId();
    auto tileFace = std::dynamic_pointer_cast<engine::Image>(engine::TestDriver::findIn(tile->itemPanel, "head_Image"));
    ASSERT_TRUE(tileFace && tileFace->texture()) << "the tile's face";
    ASSERT_TRUE(world.driver.tap(tileFace)) << "the face tapped";
    world.driver.runFrames(10);
    // Tapping a face must not close the chooser; the choice is confirmed by ok_btn below.
    ASSERT_TRUE(world.driver.find("HeadListPopuoView")) << "the chooser stays open";
    expectReadable("avatar chooser with a face chosen", chooser);
    // Shared ownership keeps the texture alive after the chooser closes and across the logout. It
    // is the reference for both portrait checks, the one in this hall and the one after logging in
    // again.
    chosenFace = tileFace->texture();
    ASSERT_TRUE(world.driver.tap(control(chooser, "ok_btn")));
    // The model is checked first and the closing of the chooser second, so a failure shows whether
    // the new head was not taken or the view did not go away.
    ASSERT_TRUE(world.driver.runUntil([&] { return player()->icon == icon; }, 600, 10)) << "the new head is taken";
    ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("HeadListPopuoView") == nullptr; }, 300, 10));
    world.driver.runFrames(20);

    // The help, where the settings list opens it.
    auto helpRow = row(7);
    ASSERT_TRUE(helpRow && helpRow->button());
    ASSERT_TRUE(world.driver.tap(helpRow->button())) << "the help row";
    std::shared_ptr<HelpListPopuoView> help;
    ASSERT_TRUE(world.driver.runUntil([&] {
      return (help = world.driver.findAs<HelpListPopuoView>("HelpListPopuoView")) && help->list() &&
             !help->list()->listPanel->visibleRenderers().empty();
    }, 600, 10)) << "the help list";
    world.driver.runFrames(30);
    expectReadable("help list", help);
    // Takes the topic at index 0. The wait above made sure that the list has visible rows, and the
    // next line still covers a null or differently typed renderer.
    auto topic = std::dynamic_pointer_cast<HelpListItemClass>(help->list()->listPanel->rendererFor(0));
    ASSERT_TRUE(topic && topic->topicPanel());
    ASSERT_TRUE(world.driver.tap(topic->topicPanel())) << "the first topic";
    std::shared_ptr<HelpContentlPopuoView> page;
    ASSERT_TRUE(world.driver.runUntil([&] {
      return (page = world.driver.findAs<HelpContentlPopuoView>("HelpContentlPopuoView")) && page->content() &&
             page->content()->visible();
    }, 600, 10)) << "the topic's page";
    world.driver.runFrames(40);
    EXPECT_FALSE(page->content()->text().empty()) << "the topic's text";
    expectReadable("help topic", page);
    ASSERT_TRUE(world.driver.tap(control(page, "close_btn")));
    ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("HelpContentlPopuoView") == nullptr; }, 300, 10));
    world.driver.runFrames(20);
    // Leaves the settings by way of the bottom bar. The hall must be reached before its portrait
    // is read, since the check below goes through the hall's own status view.
    ASSERT_TRUE(walker.goBack("scene")) << "the bottom bar's hall button";
    ASSERT_TRUE(world.driver.runUntil([&] { return walker.inHall(); }, 900, 15)) << "back in the hall";
    world.driver.runFrames(30);
    expectReadable("hall with the chosen face", testing::HallEntryWalk::hall());
    auto face = testing::HallEntryWalk::hall()->userInfoView()->avatar();
    ASSERT_TRUE(face && face->visible() && face->texture()) << "the hall's portrait";
    EXPECT_TRUE(samePicture(*face->texture(), *chosenFace)) << "the hall's portrait is the chosen face";
  }

  // Logout through the settings list, at its end.
  const int levelBeforeLogout = player()->level();
  // The id is copied because the player object may be gone after the logout, and it is what tells
  // a forgotten player from one that is still loaded.
  const auto uIdBefore = player()->uId;
  ASSERT_TRUE(world.driver.tap(world.driver.find("mianMenu_btn"))) << "the settings entry";
  std::shared_ptr<SystemSetListPopuoView> settings;
  ASSERT_TRUE(world.driver.runUntil([&] { return (settings = firstOf<SystemSetListPopuoView>(world.driver.stage())) && settings->list(); }, 600, 10));
  world.driver.runFrames(30);
  const auto& list = settings->list()->listPanel;
  const auto box = list->getBounds(nullptr);
  for (int i = 0; i < 4; ++i) {
    // The drag starts in the middle of the list, 40 above its lower edge, and moves 500 upwards.
    // With a list at y 100 and 600 high it starts at y 660. The 90 frames after it let the
    // scrolling come to rest, and four rounds bring the end of the list into view.
    world.driver.dragAt(box.x + box.width / 2, box.y + box.height - 40, 0, -500, 10);
    world.driver.runFrames(90);
  }
  // The account row is taken by position, as the last entry of the data, unlike the avatar and
  // help rows, which are found by sid.
  auto account = std::dynamic_pointer_cast<SystemSetListItemClass>(list->rendererFor(static_cast<int>(list->data().size()) - 1));
  ASSERT_TRUE(account && account->button());
  // The row's lower edge may pass the list's lower edge by half a unit at most, which absorbs
  // float rounding. For a list ending at 700, a row ending at 700.4 passes and one ending at 701
  // fails.
  EXPECT_LE(account->itemPanel->getBounds(nullptr).y + SystemSetListItemClass::kRowHeight, box.y + box.height + 0.5f)
      << "切换账号 rests whole in view";
  const std::size_t promptsBefore = prompts.seen.size();
  ASSERT_TRUE(world.driver.tap(account->button()));
  // Exactly one prompt must have been added, so back() on the next line is sure to be the one
  // raised by this tap.
  ASSERT_EQ(prompts.seen.size(), promptsBefore + 1);
  EXPECT_EQ(prompts.seen.back().content, SystemSetListPopuoView::kSwitchText);
  // The prompt's 确定.
  world.driver.runFrames(20);
  std::shared_ptr<PromptOnePopuoView> ask;
  ASSERT_TRUE(world.driver.runUntil([&] { return (ask = firstOf<PromptOnePopuoView>(world.driver.stage())) != nullptr; }, 300, 10));
  ASSERT_TRUE(world.driver.tap(control(ask, "ok_btn")));
  auto again = waitForView<LoginSceneManager, LoginPopuoView>();
  ASSERT_TRUE(again) << "the login view after logout";
  // Either there is no player or another one is loaded; the null test comes first so that uId
  // isn't read through a null pointer.
  EXPECT_TRUE(!player() || player()->uId != uIdBefore) << "the player is forgotten";

  // And back in: the remembered account, the recent area, the hall.
  ASSERT_TRUE(world.driver.tap(control(again, "loginGame_btn")));
  auto areas = waitForView<SelectAreaSceneManager, AreaListPopuoView>();
  // The screenshot has to come before the assertion, because a failed ASSERT leaves the test at
  // once and the screen would go unrecorded.
  if (!areas) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-login.png").string());
  ASSERT_TRUE(areas) << "the server list after login; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  // No row is tapped in this server list, so ensure_btn below depends on the area being
  // preselected.
  EXPECT_EQ(GameConfig::getInstance().areaid, 8001) << "the recent area is preselected";
  ASSERT_TRUE(world.driver.tap(control(areas, "ensure_btn")));
  ASSERT_TRUE(world.driver.runUntil([] { return NoticeManager::getInstance().isOpen(); }, 1200, 20));
  ASSERT_TRUE(player());
  EXPECT_EQ(player()->uName, name);
  EXPECT_EQ(player()->level(), levelBeforeLogout);
  ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(NoticeManager::getInstance().noticeUi(), "jinruyouxi_btn")));
  ASSERT_TRUE(world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 1200, 20)) << "the hall";
  EXPECT_FALSE(TutorialProxy::getInstance().isRun) << "the tutorials met are done and do not come back";
  world.driver.runFrames(30);
  {
    auto face = testing::HallEntryWalk::hall()->userInfoView()->avatar();
    ASSERT_TRUE(face && face->texture()) << "the hall's portrait after logging in again";
    EXPECT_TRUE(samePicture(*face->texture(), *chosenFace)) << "the chosen face is kept";
  }
  // Comes last, after the portrait and the name have been checked, since the next test starts from
  // what is handed over here.
  ASSERT_NO_FATAL_FAILURE(handOver("first-hour"));
}

// Continues from "first-hour" and ends by handing over "level-five". The order matters: the fights
// raise the level that opens tutorial 6 and pay the silver that the strengthening and the shop
// then spend.
TEST_F(NewPlayerJourney, TheNextSessionFightsToLevelFiveStrengthensAHeroChangesTheLineUpAndShops) {
  ASSERT_NO_FATAL_FAILURE(takeOver("first-hour"));

  // Stages up to level 5, with the stamina of the day; tutorial 6 opens at level 5.
  int fights = 0;
  // The cap of 16 fights keeps the loop finite if levels stop rising. The loop can also end early
  // when a tutorial starts, so the level is asserted again after it.
  while (player()->level() < 5 && fights < 16) {
    ++fights;
    const int silver = player()->money2, exp = player()->exp, level = player()->level();
    ASSERT_GE(player()->currVit, 2) << "out of stamina after " << fights - 1 << " fights at level " << level;
    ASSERT_NO_FATAL_FAILURE(fightNewestStage()) << "fight " << fights;
    std::fprintf(stderr, "[journey] %s %d: silver %d -> %d, exp %d -> %d, level %d -> %d\n", lastWasSweep ? "sweep" : "fight",
                 fights, silver, player()->money2, exp, player()->exp, level, player()->level());
    // Experience may fall when a level is gained, so a higher level counts in its place: 90 to 10
    // experience with level 3 to 4 passes, while the same fall within level 3 fails. Silver has to
    // rise in either case.
    EXPECT_TRUE(player()->money2 > silver && (player()->exp > exp || player()->level() > level))
        << (lastWasSweep ? "sweep " : "fight ") << fights << " paid silver and experience";
    if (player()->level() > level) {
      // If the show was already closed during the fight, the left side is true and
      // endLevelUpShow() isn't called.
      ASSERT_TRUE(levelUpClosed || endLevelUpShow()) << "the level-up show of level " << player()->level();
    }
    world.driver.runFrames(30);
    // A running tutorial takes the lead from here, so no further fight is started over it.
    if (TutorialProxy::getInstance().isRun) break;
  }
  ASSERT_EQ(player()->level(), 5) << "after " << fights << " fights";
  EXPECT_GT(sweeps, 0) << "stages won before were swept";
  ASSERT_TRUE(world.driver.runUntil([] { return TutorialProxy::getInstance().isRunning(6); }, 600, 10))
      << "the strengthening tutorial opens at level 5";
  // Tutorial 6: the backpack, a card's 强化, materials put in, the strengthening, back to the map.
  const int silverBeforeStrengthen = player()->money2;
  // This is a reference to the model's own array, so cards.size() gives the present count wherever
  // it is read later, also around the shop's draw. Counts to compare against must be copied out,
  // as on the next line.
  const auto& cards = AppModelList::getInstance().cdataModel().cardArray;
  const std::size_t cardsBefore = cards.size();
  std::vector<std::pair<double, long long>> growthBefore;  // owned id, level and experience
  // Level and experience are packed into one number so that a single comparison orders them: level
  // 2 with 500 experience gives 2000500, level 3 with 0 gives 3000000. This holds while experience
  // stays below 1000000. The cast makes the product 64 bits wide.
  for (const auto& c : cards) growthBefore.emplace_back(c->id, static_cast<long long>(c->level) * 1000000 + c->currExp);
  // The materials' hole lies on 自动添加 and the next one on 强化, both of the strengthening screen.
  const auto onStep = [&](int step) {
    // Builds a stop condition for one step of tutorial 6. step is captured by value because the
    // returned lambda outlives this call. It is also true once tutorial 6 has ended, so the
    // following can't go on waiting for a step that won't come.
    return [step] {
      auto view = TutorialEventManager::getInstance().tutorialMC();
      return !TutorialProxy::getInstance().isRunning(6) || (view && view->stepID == step);
    };
  };
  const auto holeOn = [&](const char* button) {
    // Hit-tests the centre of the hole and resolves the hit object to its control, whose name must
    // match. A hole at x 100 with width 40 is tested at x 120. The assertions return from this
    // lambda alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    auto r = hole();
    ASSERT_TRUE(r) << where();
    auto* hit = hitAt(r->x + r->width / 2, r->y + r->height / 2);
    const engine::DisplayObject* c = controlOf(hit);
    ASSERT_TRUE(c && c->name() == button) << where() << ": the hole lies on " << (c ? c->name() : "nothing") << ", not " << button;
    ASSERT_TRUE(firstOf<StrengthenCardPopuoView>(world.driver.stage())) << "the strengthening screen is open";
  };
  // Following stops when step 6 is reached, so the hole can be examined before the button under it
  // is used. The same is done with step 7 below.
  ASSERT_NO_FATAL_FAILURE(followTutorials(onStep(6)));
  world.driver.runFrames(40);
  ASSERT_NO_FATAL_FAILURE(holeOn("zidong_btn"));
  ASSERT_NO_FATAL_FAILURE(followTutorials(onStep(7)));
  world.driver.runFrames(40);
  ASSERT_NO_FATAL_FAILURE(holeOn("qianghua_btn"));
  {
    // The spare cards 自动添加 picked show their faces.
    auto screen = firstOf<StrengthenCardPopuoView>(world.driver.stage());
    std::vector<std::shared_ptr<StrengView>> filled;
    std::vector<engine::DisplayObjectPtr> queue{screen};
    // Walks the display tree breadth first, with the vector as its queue. It goes by index because
    // push_back may reallocate the vector and would invalidate iterators, and size() is read
    // afresh so that newly added children are visited too.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (auto slot = std::dynamic_pointer_cast<StrengView>(queue[i]); slot && slot->card()) filled.push_back(slot);
      if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(queue[i]))
        for (int k = 0; k < c->numChildren(); ++k) queue.push_back(c->getChildAt(k));
    }
    ASSERT_FALSE(filled.empty()) << "自动添加 put spare cards in";
    for (const auto& slot : filled) {
      auto icon = std::dynamic_pointer_cast<engine::Image>(slot->getChildByName("icon"));
      // A texture must be wider than 1 to count as a face, so a one-pixel texture fails here as
      // well as a missing one.
      EXPECT_TRUE(slot->iconShown() && icon && icon->texture() && icon->texture()->width() > 1)
          << slot->card()->cardName << " shows no face";
    }
    expectReadable("strengthening with the picked cards", screen);
  }
  ASSERT_NO_FATAL_FAILURE(followTutorials(onStep(9)));
  world.driver.runFrames(40);
  ASSERT_NO_FATAL_FAILURE(followTutorials([] { return !TutorialProxy::getInstance().isRunning(6); }));
  {
    const auto& done = TutorialProxy::getInstance().pastTutorialArr;
    EXPECT_NE(std::find(done.begin(), done.end(), 6), done.end()) << "tutorial 6 counts as done";
  }
  EXPECT_LT(player()->money2, silverBeforeStrengthen) << "the strengthening cost silver";
  EXPECT_LT(cards.size(), cardsBefore) << "the materials were used up";
  int grown = 0;
  // Cards used up as materials are no longer found by id and are skipped, so grown counts just the
  // surviving cards whose packed value rose. A total of exactly one also rules out growth spread
  // over several cards.
  for (const auto& [id, before] : growthBefore)
    if (auto c = AppModelList::getInstance().cdataModel().getCard(id); c && static_cast<long long>(c->level) * 1000000 + c->currExp > before) ++grown;
  EXPECT_EQ(grown, 1) << "one card gained experience or a level";
  world.driver.runFrames(30);

  // The line-up: a spare hero into the first empty slot, from the bottom bar's button.
  auto lineUpBtn = bottomButton("mainLineUp_btn");
  ASSERT_TRUE(lineUpBtn);
  // The button's pivot is turned into global coordinates, because tapAt takes a point on the stage
  // and not an object.
  const auto at = lineUpBtn->localToGlobal({lineUpBtn->pivotX(), lineUpBtn->pivotY()});
  world.driver.tapAt(at.x, at.y);
  // Looks the screen up afresh on each call, so no pointer is kept to a line-up view that may be
  // rebuilt while the chooser is open.
  const auto lineUp = [&] { return world.driver.findAs<TeamListPopuoView>("TeamListPopuoView"); };
  ASSERT_TRUE(world.driver.runUntil([&] { return lineUp() && !lineUp()->entries().empty(); }, 600, 10)) << "the line-up screen";
  world.driver.runFrames(30);
  // Slot indexes count from 1, so 0 can stand for "no empty slot found", and entries() and the
  // head list are addressed with empty - 1.
  int empty = 0;
  for (const auto& e : lineUp()->entries())
    if (e.status == TeamSlotEntry::Empty) {
      empty = e.index;
      break;
    }
  ASSERT_GT(empty, 0) << "a level-5 line-up has an empty slot";
  // A hero of a name already in the line-up is refused ("只能添加一个相同的镖师！"): the player picks
  // another.
  std::set<std::string> inLineUp;
  for (const auto& e : lineUp()->entries())
    if (e.card) inLineUp.insert(e.card->cardName);
  // Turns to the page that holds the slot. If a page held 4 heads, slot 4 would need (4 - 1) / 4 =
  // 0 taps and slot 5 would need (5 - 1) / 4 = 1.
  for (int page = 0; page < (empty - 1) / TeamListPopuoView::kHeadsPerPage; ++page) {
    ASSERT_TRUE(world.driver.tap(world.driver.find("TeamListPopuoView/teamNextPage_btn")));
    world.driver.runFrames(30);
  }
  auto head = lineUp()->headList()->listPanel->rendererFor(empty - 1);
  ASSERT_TRUE(head) << "the head of slot " << empty;
  ASSERT_TRUE(world.driver.tap(head));
  // The + belongs to the detail on display, so the wait makes sure that the detail has switched to
  // the empty slot before it is tapped.
  ASSERT_TRUE(world.driver.runUntil([&] { return lineUp()->infoView()->itemObj() && lineUp()->infoView()->itemObj()->index == empty; }, 120, 5))
      << "the empty slot's detail";
  ASSERT_TRUE(world.driver.tap(world.driver.find("TeamListPopuoView/unselectedBg_Image"))) << "the empty slot's +";
  std::shared_ptr<TeamCardListPopuoView> chooser;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (chooser = world.driver.findAs<TeamCardListPopuoView>("TeamCardListPopuoView")) != nullptr; }, 300, 5))
      << "the hero chooser";
  world.driver.runFrames(30);
  std::shared_ptr<TeamCardListItemClass> spare;
  // Looked for down the list, as a player scrolls it.
  for (int scroll = 0; scroll < 6 && !spare; ++scroll) {
    // A row qualifies if it holds a card, offers to put it in, and its card's name isn't in the
    // line-up yet. Just the visible renderers are looked at, which is why the outer loop scrolls.
    for (const auto& r : chooser->list()->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<TeamCardListItemClass>(r);
          row && row->card() && row->showsPutIn() && !inLineUp.count(row->card()->cardName)) {
        spare = row;
        break;
      }
    // Leaves before the drag, since scrolling could move the chosen row or reuse it for another
    // card.
    if (spare) break;
    const auto box = chooser->list()->listPanel->getBounds(nullptr);
    world.driver.dragAt(box.x + box.width / 2, box.y + box.height - 40, 0, -300, 10);
    world.driver.runFrames(90);
  }
  if (spare) {
    // Id and name are copied now, because the row may show something else or be gone once the hero
    // has been put in.
    const double chosen = spare->card()->id;
    const std::string chosenName = spare->card()->cardName;
    ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(spare->itemPanel, "played_btn"))) << "上阵";
    // The size is tested before the index is used, and a non-null card in the slot marks success.
    // For slot 5 the list must hold at least 5 entries and entry 4 must have a card.
    ASSERT_TRUE(world.driver.runUntil([&] { return lineUp() && lineUp()->entries().size() >= static_cast<std::size_t>(empty) &&
                                                   lineUp()->entries()[static_cast<std::size_t>(empty - 1)].card; },
                                      600, 10))
        << "the hero takes the slot; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
    world.driver.runFrames(30);
    EXPECT_EQ(lineUp()->entries()[static_cast<std::size_t>(empty - 1)].card->id, chosen);
    EXPECT_EQ(AppModelList::getInstance().cdataModel().getCard(chosen)->teamIndex, empty);
    auto shownName = world.driver.findAs<TText>("TeamListPopuoView/name_txt");
    ASSERT_TRUE(shownName);
    EXPECT_EQ(shownName->text(), chosenName) << "the slot's detail names the new hero";
  } else {
    // Every spare is of a kind the line-up holds already (the draws are random): the game refuses
    // it with its prompt, and the player goes on.
    std::shared_ptr<TeamCardListItemClass> same;
    std::string seen;
    // Works on the rows visible after the last scroll. It collects their names for the failure
    // message and keeps the first card that can be put in, whose name is bound to be in the
    // line-up already, as no other kind was found.
    for (const auto& r : chooser->list()->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<TeamCardListItemClass>(r); row && row->card()) {
        seen += " " + row->card()->cardName;
        if (!same && row->showsPutIn()) same = row;
      }
    ASSERT_TRUE(same) << "a spare hero to put in; the list shows" << seen;
    std::fprintf(stderr, "[journey] every spare is of a kind in the line-up:%s\n", seen.c_str());
    const std::size_t promptsBefore = prompts.seen.size();
    ASSERT_TRUE(world.driver.tap(engine::TestDriver::findIn(same->itemPanel, "played_btn"))) << "上阵";
    ASSERT_TRUE(world.driver.runUntil([&] { return prompts.seen.size() > promptsBefore; }, 300, 10)) << "the refusal";
    EXPECT_EQ(prompts.seen.back().content, TeamCardListPopuoView::kSameCard);
    world.driver.runFrames(30);
    // The refusal may still be on screen; it is dismissed so that it doesn't cover the bottom
    // bar's shop button.
    if (testing::HallEntryWalk::shown() == "prompt") {
      ASSERT_TRUE(walker.goBack("prompt"));
    }
  }
  world.driver.runFrames(30);

  // The shop from the bottom bar: a draw of the first draw goods, then an item bought for silver.
  auto shopBtn = bottomButton("mainShop_btn");
  ASSERT_TRUE(shopBtn);
  ASSERT_TRUE(world.driver.tap(shopBtn));
  // Treats a shop without its panel as not there yet, so waits on shopView() end when the view can
  // be used, not merely when it exists.
  const auto shopView = [&] {
    auto v = world.driver.findAs<ShopListPopuoView>("ShopListPopuoView");
    return v && v->panel() ? v : nullptr;
  };
  ASSERT_TRUE(world.driver.runUntil([&] { return shopView() != nullptr; }, 900, 15)) << "the shop";
  world.driver.runFrames(30);
  // Every tab of the shop as it shows, then back to the draws.
  for (int tab = 0; tab < shopView()->tabBar()->numTabs(); ++tab) {
    ASSERT_TRUE(world.driver.tap(shopView()->tabBar()->tabAt(tab))) << "shop tab " << tab;
    world.driver.runFrames(30);
    // The result isn't asserted, because this is just a pause for a tab that loads from the
    // server. The frames before it give a request time to start, and those after it let the answer
    // be laid out.
    world.driver.runUntil([] { return !GameConfig::getInstance().isRequestServer; }, 600, 10);
    world.driver.runFrames(30);
    expectReadable("shop tab " + std::to_string(tab), shopView());
  }
  // The loop ends on the last tab, and the draw button tapped below belongs to tab 0.
  ASSERT_TRUE(world.driver.tap(shopView()->tabBar()->tabAt(0)));
  world.driver.runFrames(30);
  // A missing text yields "<no path>" with the path filled in, so the comparison fails and names
  // the control instead of reading through a null pointer.
  const auto shopText = [&](const std::string& path) {
    auto t = world.driver.findAs<TText>(path);
    return t ? t->text() : "<no " + path + ">";
  };
  // The numbers in the names are crossed: money1_txt shows money2, the silver, and money2_txt
  // shows money1, the ingots. Matching them by number would swap the two currencies.
  EXPECT_EQ(shopText("ShopListPopuoView/money1_txt"), std::to_string(player()->money2)) << "silver in the shop";
  EXPECT_EQ(shopText("ShopListPopuoView/money2_txt"), std::to_string(player()->money1)) << "ingots in the shop";
  const std::size_t cardsBeforeDraw = cards.size();
  const long long silverBeforeDraw = player()->money2, ingotsBeforeDraw = player()->money1;
  ASSERT_TRUE(world.driver.tap(world.driver.find("ShopListPopuoView/card1_btn"))) << "the first draw";
  std::shared_ptr<ShopChouPopuoView> drawn;
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return (drawn = world.driver.findAs<ShopChouPopuoView>("ShopChouPopuoView")) && drawn->items(); }, 900, 15))
      << "the draw's result; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  // The result view exists before it may be left, so the test waits for returnAllowed() before it
  // reads the card and later taps return_btn.
  ASSERT_TRUE(world.driver.runUntil([&] { return drawn->returnAllowed(); }, 1200, 30));
  ASSERT_EQ(drawn->items()->numChildren(), 1);
  auto one = std::dynamic_pointer_cast<ShopOneCardView>(drawn->items()->getChildAt(0));
  ASSERT_TRUE(one && one->card());
  EXPECT_EQ(one->nameText()->text(), one->card()->cardName) << "the drawn card's name";
  EXPECT_EQ(cards.size(), cardsBeforeDraw + 1) << "the drawn card is in the bag";
  EXPECT_EQ(player()->money1, ingotsBeforeDraw) << "the silver draw costs no ingots";
  // Two outcomes are accepted: unchanged silver for a free draw, or 8000 less, which is 10000
  // times 0.8. From 20000 that leaves 20000 or 12000.
  EXPECT_TRUE(player()->money2 == silverBeforeDraw || player()->money2 == silverBeforeDraw - 8000)
      << "a free draw, or 10000 silver at 80 %: " << silverBeforeDraw << " -> " << player()->money2;
  EXPECT_EQ(shopText("ShopChouPopuoView/money1_txt"), std::to_string(player()->money2)) << "silver after the draw";
  {
    // The top edge of the bottom bar is the limit for both buttons, again with half a unit for
    // rounding. A button reaching below it would be partly covered by the bar.
    const float barTop = BottomManager::getInstance().getBounds(nullptr).y;
    for (const char* b : {"return_btn", "two_btn"}) {
      auto button = world.driver.find(std::string("ShopChouPopuoView/") + b);
      ASSERT_TRUE(button) << b;
      const auto box = button->getBounds(nullptr);
      EXPECT_LE(box.y + box.height, barTop + 0.5f) << b << " rests above the bottom bar";
    }
  }
  ASSERT_TRUE(world.driver.tap(world.driver.find("ShopChouPopuoView/return_btn")));
  // The outcome is stored instead of asserted directly, so that a screenshot can be saved before
  // the test stops.
  const bool backInShop = world.driver.runUntil([&] { return shopView() != nullptr; }, 900, 15);
  if (!backInShop) world.driver.screenshot((std::filesystem::temp_directory_path() / "dorvane-journey-shop.png").string());
  ASSERT_TRUE(backInShop) << "back in the shop";
  world.driver.runFrames(30);

  // The items tab: 910101 sells one 501001 for 1000 silver at 90 %.
  ASSERT_TRUE(world.driver.tap(shopView()->tabBar()->tabAt(2))) << "the items tab";
  ASSERT_TRUE(world.driver.runUntil([&] { return shopView()->itemView() && shopView()->itemView()->loaded(); }, 600, 10));
  world.driver.runFrames(30);
  std::shared_ptr<ShopListItemClass> goodsRow;
  // The goods are found by id among the visible rows, so the test doesn't depend on their position
  // in the tab.
  for (const auto& r : shopView()->itemView()->list()->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<ShopListItemClass>(r); row && row->goods() && row->goods()->goodsId == 910101) goodsRow = row;
  ASSERT_TRUE(goodsRow && goodsRow->buyButton() && goodsRow->buyButton()->visible()) << "the row of 910101 with its buy button";
  const long long silverBeforeBuy = player()->money2, ingotsBeforeBuy = player()->money1;
  const auto& model = AppModelList::getInstance().cdataModel();
  // getItem gives null for an item that isn't owned, which counts as 0 here, so the later
  // ownedBefore + 1 holds for a first purchase as well as for a further one.
  const int ownedBefore = model.getItem(501001) ? model.getItem(501001)->num : 0;
  ASSERT_TRUE(world.driver.tap(goodsRow->buyButton()));
  // The wait looks for a change in silver, not for the exact price. A wrong charge then shows up
  // in the comparison below, while a refused purchase fails here with the last prompt's text.
  ASSERT_TRUE(world.driver.runUntil([&] { return player()->money2 != silverBeforeBuy; }, 600, 10))
      << "the purchase; last prompt: " << (prompts.seen.empty() ? "" : prompts.seen.back().content);
  world.driver.runFrames(30);
  // 1000 times 0.9 is 900, so 5000 silver before the purchase must leave 4100.
  EXPECT_EQ(player()->money2, silverBeforeBuy - 900) << "1000 silver at 90 %";
  EXPECT_EQ(player()->money1, ingotsBeforeBuy) << "no ingots";
  // The item must exist before its num is read on the next line, so this is a fatal check.
  ASSERT_TRUE(model.getItem(501001)) << "the bought item is in the bag";
  EXPECT_EQ(model.getItem(501001)->num, ownedBefore + 1);
  EXPECT_EQ(shopText("ShopListPopuoView/money1_txt"), std::to_string(player()->money2)) << "silver after the purchase";
  EXPECT_EQ(shopText("ShopListPopuoView/money2_txt"), std::to_string(player()->money1)) << "ingots after the purchase";
  ASSERT_NO_FATAL_FAILURE(handOver("level-five"));
}

}  // namespace
}  // namespace dorvane::journey
