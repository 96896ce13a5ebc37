/*
 * Runs the login screen in one of two ways, chosen by the configured loginType. With own accounts
 * the player fills in the form, checkForm tests it and LoaderProxy sends it; with a channel the
 * form is hidden and the login goes through the channel's adapter. The view builds itself when it
 * first reaches the stage, and choosing the way is the last step because it may start a channel
 * login at once. After delPanel the view is finished and is not built again.
 */
#include "application/view/ui/components/login/LoginPopuoView.h"

#include <memory>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/LoaderProxy.h"
#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelTable.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/LoginDataFile.h"
#include "engine/event/Event.h"
#include "engine/ui/Utf8.h"

namespace dorvane {

namespace {

constexpr float kEnterButtonLift = 100;

// These types log in with the name and password form; openForChannel hides the form for all
// others.
bool ownAccounts(int loginType) { return loginType == 0 || loginType == 1 || loginType == 5; }

}  // namespace

LoginPopuoView::LoginPopuoView(std::function<void()> closeFun)
    : BaseMediator("LoginPopuoView"), closeFun_(std::move(closeFun)) {
  setName("LoginPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

// Returns the message of the first rule broken, or an empty string when the form may be sent. The
// name is tested fully before the password, so with both empty the player reads about the name.
std::string LoginPopuoView::checkForm(const std::string& name, const std::string& pwd) {
  if (name.empty()) return "用户名不能为空";
  if (engine::Utf8::length(name) < kMinChars) return "用户名不能小于6个字节";
  if (pwd.empty()) return "密码不能为空";
  if (engine::Utf8::length(pwd) < kMinChars) return "密码不能小于6个字节";
  return "";
}

void LoginPopuoView::build() {
  built_ = true;
  added_.disconnect();
  // From here on a network failure asks the player to log in again.
  GameConfig::getInstance().isStartGame = true;
  panel_ = ui_.needPart<TPanel>("login_panel");
  if (panel_) {
    addChild(panel_);
    EntryViewSupport::fitCentred(*panel_);
  }
  enterBtn_ = ui_.needPart<TButton>("jinruyouxi_btn");
  if (enterBtn_) {
    addChild(enterBtn_);
    // The button is scaled before its width and height are read for the position, and the lift
    // grows by the same factor. With a screen height of 960, scale 1 and a button 80 high, y is
    // 960 - 100 - 80 = 780.
    const double s = StaticFunctionClass::adaptive(*enterBtn_, 2);
    const GameConfig& c = GameConfig::getInstance();
    enterBtn_->setPosition(static_cast<float>((c.stageFullWidth - enterBtn_->width()) / 2),
                           static_cast<float>(c.stageFullHeight - kEnterButtonLift * s - enterBtn_->height()));
    // Hidden until openForChannel shows it, which it does for type 7 only.
    enterBtn_->setVisible(false);
  }
  // The order matters: the controls must be found before they are set up and listened to, and
  // openForChannel needs them for the prefill.
  bindControls();
  setUpInputs();
  listen();
  openForChannel();
}

void LoginPopuoView::bindControls() {
  nameTxt_ = ui_.need<TInputText>(panel_, "name_txt");
  pwdTxt_ = ui_.need<TInputText>(panel_, "password_txt");
  loginBtn_ = ui_.need<TButton>(panel_, "loginGame_btn");
  registerBtn_ = ui_.need<TButton>(panel_, "register_btn");
}

void LoginPopuoView::setUpInputs() {
  for (const auto& input : {nameTxt_, pwdTxt_}) {
    if (!input) continue;
    input->setMaxChars(kMaxChars);
    input->setRestrict(kRestrict);
  }
  if (pwdTxt_) pwdTxt_->setDisplayAsPassword(true);
}

void LoginPopuoView::listen() {
  if (loginBtn_) conns_.push_back(loginBtn_->triggeredSignal.add([this] { submitLogin(); }));
  if (registerBtn_) conns_.push_back(registerBtn_->triggeredSignal.add([this] { openRegistration(); }));
  if (enterBtn_) conns_.push_back(enterBtn_->triggeredSignal.add([this] { channelLogin(); }));
  // The first focus of each input clears it, so a prefilled field is typed afresh.
  auto clearOnFirstFocus = [this](const TInputTextPtr& input, bool& focused) {
    if (!input) return;
    // focused refers to a flag that is a member of this view, so the handler must not outlive the
    // view; delPanel drops it with conns_. The input is held weakly because the handler sits in
    // its own signal.
    conns_.push_back(input->focusInSignal.add([input = std::weak_ptr<TInputText>(input), &focused] {
      if (focused) return;
      focused = true;
      if (auto in = input.lock()) in->setText("");
    }));
    conns_.push_back(EntryViewSupport::endEditingOnEnter(input));
  };
  clearOnFirstFocus(nameTxt_, nameFocused_);
  clearOnFirstFocus(pwdTxt_, pwdFocused_);
}

void LoginPopuoView::openForChannel() {
  const int type = GameConfig::getInstance().loginType;
  if (ownAccounts(type)) {
    prefill();
    return;
  }
  if (panel_) panel_->setVisible(false);
  ChannelAdapter* adapter = ChannelTable::getInstance().adapter(type);
  switch (type) {
    case 2: case 3: case 4: case 6: case 10: {
      std::weak_ptr<LoginPopuoView> weak = std::static_pointer_cast<LoginPopuoView>(shared_from_this());
      // The result handler is set before channelLogin, so that an answer given during the call is
      // not lost. It is weak, as the adapter may answer after this view is gone.
      if (adapter) adapter->setLoginFunc([weak](bool ok) {
        if (auto self = weak.lock()) self->loginFun(ok);
      });
      channelLogin();
      break;
    }
    // This type waits for the player: the enter button starts channelLogin when tapped.
    case 7:
      if (enterBtn_) enterBtn_->setVisible(true);
      break;
    // These types start the login at once too, but register no result handler here, so loginFun is
    // not called for them through this view.
    case 8: case 11:
      channelLogin();
      break;
    default:
      break;
  }
}

void LoginPopuoView::prefill() {
  const LoginDataFile::Login login = LoginDataFile::rememberedLogin();
  // An empty name means there is no login to restore, and both fields are left alone.
  if (login.name.empty()) return;
  if (nameTxt_) nameTxt_->setText(login.name);
  if (pwdTxt_) pwdTxt_->setText(login.pwd);
}

void LoginPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  // Connections go first, so no handler of this view runs while focus is cleared and the children
  // are removed. The closed_ check makes a second call harmless.
  conns_.clear();
  added_.disconnect();
  if (nameTxt_) nameTxt_->clearFocus();
  if (pwdTxt_) pwdTxt_->clearFocus();
  removeChildren(0, -1, true);
  panel_.reset();
  enterBtn_.reset();
}

void LoginPopuoView::submitLogin() {
  // A missing input reads as empty text, so checkForm stops the login with a message instead of
  // the code touching a null control.
  const std::string name = nameTxt_ ? nameTxt_->text() : "";
  const std::string pwd = pwdTxt_ ? pwdTxt_->text() : "";
  const std::string failure = checkForm(name, pwd);
  if (!failure.empty()) {
    StaticFunctionClass::promptMsg(failure, 1, "ok");
    return;
  }
  LoaderProxy::getInstance().loginServer(Payload().with("name", name).with("pwd", pwd));
}

void LoginPopuoView::openRegistration() {
  GameSignals::loginViewSignal.dispatch(Payload::named("login_scenes_register_view"));
}

void LoginPopuoView::channelLogin() {
  const int type = GameConfig::getInstance().loginType;
  ChannelAdapter* adapter = ChannelTable::getInstance().adapter(type);
  if (!adapter) return;
  // Type 4 enters through the adapter's doSdkInit, the others through doSdkLogin. The first try,
  // the enter button and the retry after a failure all pass here, so they take the same route.
  if (type == 4) adapter->doSdkInit(nullptr);
  else adapter->doSdkLogin();
}

void LoginPopuoView::loginFun(bool ok) {
  // Only a failure on a view still open needs an answer here; success leaves the screen as it is.
  if (ok || closed_) return;
  std::weak_ptr<LoginPopuoView> weak = std::static_pointer_cast<LoginPopuoView>(shared_from_this());
  // The same box as the form's messages, without the dimmed background.
  StaticFunctionClass::promptMsg(
      "请重新登陆", 1, "ok",
      [weak] {
        if (auto self = weak.lock()) self->channelLogin();
      },
      nullptr, nullptr, false, true);
}

}  // namespace dorvane
