/*
 * Builds the registration form when the view first reaches the stage, checks it and sends it to
 * the server. build binds the controls first, because showHints and listen skip an input that was
 * not found. The first focus of an input swaps its hint styling for typing styling. Each focus
 * loss and the register button go through validate, which runs checkForm and writes the two error
 * lines. submit sends a form that passed, and refusal ids come back through errorFun to the same
 * lines. Once delPanel has set closed_, validate and errorFun do nothing.
 */
#include "application/view/ui/components/login/RegisterPopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/LoaderProxy.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "engine/event/Event.h"
#include "engine/ui/Utf8.h"

namespace dorvane {

namespace {

constexpr std::uint32_t kHintColor = 0x999999;
constexpr int kHintSize = 29;
constexpr std::uint32_t kTextColor = 0xFFFFFF;
constexpr int kTextSize = 40;
// Hints sit a little lower than typed text, which is larger.
constexpr float kHintDrop = 7;

void setLine(const TTextPtr& line, const std::string& text) {
  if (line) line->setText(text);
}

}  // namespace

RegisterPopuoView::RegisterPopuoView(std::function<void()> closeFun)
    : BaseMediator("RegisterPopuoView"), closeFun_(std::move(closeFun)) {
  setName("RegisterPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

// Stops at the first failure, so at most one line carries text. "abc" fails as a name with 3 < 6;
// "player1" with "secret" and "secreT" passes the name and length tests, then fails as a mismatch.
// No upper limit is tested here; firstFocus sets it on the input.
RegisterPopuoView::Check RegisterPopuoView::checkForm(const std::string& name, const std::string& pwd,
                                                      const std::string& repwd) {
  Check c;
  if (name.empty()) {
    c.nameLine = "用户名不能为空";
    return c;
  }
  if (engine::Utf8::length(name) < LoginPopuoView::kMinChars) {
    c.nameLine = "用户名不能小于6个字节";
    return c;
  }
  c.nameOk = true;
  if (pwd.empty()) c.passwordLine = "密码不能为空";
  else if (engine::Utf8::length(pwd) < LoginPopuoView::kMinChars) c.passwordLine = "密码不能小于6个字节";
  else if (pwd != repwd) c.passwordLine = "两次输入的密码不一致，请重新输入";
  else c.valid = true;
  return c;
}

void RegisterPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("register_panel");
  if (panel_) {
    addChild(panel_);
    EntryViewSupport::fitCentred(*panel_);
  }
  bindControls();
  showHints();
  listen();
}

void RegisterPopuoView::bindControls() {
  name_.input = ui_.need<TInputText>(panel_, "name_txt");
  pwd_.input = ui_.need<TInputText>(panel_, "password1_txt");
  repwd_.input = ui_.need<TInputText>(panel_, "password2_txt");
  nameError_ = ui_.need<TText>(panel_, "nameError_txt");
  passwordError_ = ui_.need<TText>(panel_, "passwordError_txt");
  registerBtn_ = ui_.need<TButton>(panel_, "register_btn");
  closeBtn_ = ui_.need<TButton>(panel_, "close_btn");
  // These point at the members themselves. Both password fields share one line, so the first focus
  // of either clears it.
  name_.errorLine = &nameError_;
  pwd_.errorLine = &passwordError_;
  repwd_.errorLine = &passwordError_;
  pwd_.password = repwd_.password = true;
}

void RegisterPopuoView::showHints() {
  const std::pair<Field*, const char*> hints[] = {
      {&name_, "6-16个字符，英文数字皆可"}, {&pwd_, "6-16个字符，英文数字皆可"}, {&repwd_, "请再一次输入密码"}};
  for (const auto& [field, hint] : hints) {
    if (!field->input) continue;
    field->input->setPrompt(hint);
    field->input->setPromptColor(kHintColor);
    field->input->setFontSize(kHintSize);
    // firstFocus takes the same amount off again: an input at y 100 waits at 107 and returns to
    // 100.
    field->input->setY(field->input->y() + kHintDrop);
  }
}

void RegisterPopuoView::listen() {
  for (Field* field : {&name_, &pwd_, &repwd_}) {
    if (!field->input) continue;
    // Kept in the field and not in conns_, so that firstFocus can cut this one connection and
    // leave the others.
    field->firstFocus = field->input->focusInSignal.add([this, field] { firstFocus(*field); });
    conns_.push_back(field->input->focusOutSignal.add([this] { validate(); }));
    conns_.push_back(EntryViewSupport::endEditingOnEnter(field->input));
  }
  if (registerBtn_) conns_.push_back(registerBtn_->triggeredSignal.add([this] { submit(); }));
  if (closeBtn_) conns_.push_back(closeBtn_->triggeredSignal.add([this] { backToLogin(); }));
}

// Runs once per input. It disconnects itself first, since a second run would raise the input by
// another 7 points and wipe what the player typed.
void RegisterPopuoView::firstFocus(Field& field) {
  field.firstFocus.disconnect();
  TInputText& in = *field.input;
  in.setY(in.y() - kHintDrop);
  in.setPrompt("");
  in.setText("");
  if (field.errorLine) setLine(*field.errorLine, "");
  in.setMaxChars(LoginPopuoView::kMaxChars);
  in.setRestrict(LoginPopuoView::kRestrict);
  in.setDisplayAsPassword(field.password);
  in.setColor(kTextColor);
  in.setFontSize(kTextSize);
}

bool RegisterPopuoView::validate() {
  if (closed_) return false;
  auto text = [](const Field& f) { return f.input ? f.input->text() : std::string(); };
  const Check c = checkForm(text(name_), text(pwd_), text(repwd_));
  setLine(nameError_, c.nameLine);
  // With a bad name the passwords were not judged, so their line keeps its earlier text.
  if (c.nameOk) setLine(passwordError_, c.passwordLine);
  return c.valid;
}

void RegisterPopuoView::delPanel() {
  if (closed_) return;
  // Set before clearFocus below, so a focus loss that still reaches validate changes nothing.
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  for (Field* field : {&name_, &pwd_, &repwd_}) {
    field->firstFocus.disconnect();
    if (field->input) field->input->clearFocus();
  }
  removeChildren(0, -1, true);
  panel_.reset();
}

void RegisterPopuoView::submit() {
  if (!validate()) return;
  setLine(nameError_, "");
  setLine(passwordError_, "");
  // The reply may come after the view is gone; the weak pointer turns it into a no-op and does not
  // keep the view alive.
  std::weak_ptr<RegisterPopuoView> weak = std::static_pointer_cast<RegisterPopuoView>(shared_from_this());
  std::function<void(const std::vector<int>&)> onError = [weak](const std::vector<int>& ids) {
    if (auto self = weak.lock()) self->errorFun(ids);
  };
  // The inputs are not null here: validate reads a missing one as empty, and an empty name, an
  // empty password or an unequal repeat fails.
  LoaderProxy::getInstance().registerServer(Payload()
                                                .with("type", 2)
                                                .with("name", name_.input->text())
                                                .with("pwd", pwd_.input->text())
                                                .with("repwd", repwd_.input->text())
                                                .withAny("errorFun", onError));
}

// Ids outside the four below are skipped. A later id overwrites an earlier one on the same line:
// 100001 followed by 100004 leaves the text of 100004.
void RegisterPopuoView::errorFun(const std::vector<int>& ids) {
  if (closed_) return;
  for (int id : ids) {
    TTextPtr* line = nullptr;
    if (id == 100001 || id == 100004) line = &nameError_;
    else if (id == 100002 || id == 100003) line = &passwordError_;
    if (!line) continue;
    const auto error = GameConfig::getInstance().getErrorObj(id);
    // A table without the id still tells the player something went wrong, and which field.
    setLine(*line, error ? error->msg : "注册失败（" + std::to_string(id) + "）");
  }
}

std::string RegisterPopuoView::nameLine() const { return nameError_ ? nameError_->text() : ""; }
std::string RegisterPopuoView::passwordLine() const { return passwordError_ ? passwordError_->text() : ""; }

// LoginSceneManager's switchView answers this by showing LoginPopuoView; nothing is closed here.
void RegisterPopuoView::backToLogin() {
  GameSignals::loginViewSignal.dispatch(Payload::named("login_scenes_login_view"));
}

}  // namespace dorvane
