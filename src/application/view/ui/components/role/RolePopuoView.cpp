/*
 * Lets the player pick a gender and a name and asks the server to create the role. Construction
 * only waits for the stage; the first arrival there runs build, which binds the controls, places
 * the return button, connects the signals and proposes a name. gender_ decides both the coloured
 * button and the kind of name drawn. createRole sends what passes checkName, and a refusal comes
 * back through errorFun. delPanel sets closed_, after which late refusals are ignored.
 */
#include "application/view/ui/components/role/RolePopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/LoaderProxy.h"
#include "application/model/RoleNameProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "engine/event/Event.h"
#include "engine/ui/Utf8.h"

namespace dorvane {

namespace {

constexpr int kCodeMaxChars = 10;
constexpr float kReturnTop = 20;

}  // namespace

RolePopuoView::RolePopuoView(std::function<void()> closeFun)
    : BaseMediator("RolePopuoView"), closeFun_(std::move(closeFun)) {
  setName("RolePopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // The target test ignores the event when it was raised for another object, and built_ keeps
    // the controls from being built twice.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

// The length is counted in characters, not bytes: "ab" fails with 2, while three Chinese
// characters pass although they take nine bytes. The upper limit is not tested here; the input
// field holds it through setMaxChars.
std::string RolePopuoView::checkName(const std::string& name) {
  if (name.empty()) return "用户名不能为空";
  if (engine::Utf8::length(name) < kMinNameChars) return "用户名不能小于3个字符";
  return "";
}

void RolePopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("character_panel");
  if (panel_) {
    addChild(panel_);
    EntryViewSupport::fitCentred(*panel_);
  }
  bindControls();
  placeReturnButton();
  listen();
  drawName();
}

void RolePopuoView::bindControls() {
  nameTxt_ = ui_.need<TInputText>(panel_, "name_txt");
  message_ = ui_.need<TText>(panel_, "contentError_txt");
  manBtn_ = ui_.need<TButton>(panel_, "man_btn");
  womanBtn_ = ui_.need<TButton>(panel_, "woman_btn");
  randomBtn_ = ui_.need<TButton>(panel_, "random_btn");
  enterBtn_ = ui_.need<TButton>(panel_, "goingame_btn");
  // The invitation code is never asked for: its panel stays hidden.
  if (auto code = ui_.need<TPanel>(panel_, "code_panel")) {
    code->setVisible(false);
    if (auto codeTxt = code->sonDisplayAs<TInputText>("code_txt")) {
      codeTxt->setRestrict("0-9a-zA-Z");
      codeTxt->setMaxChars(kCodeMaxChars);
    }
  }
  if (nameTxt_) nameTxt_->setMaxChars(kMaxNameChars);
  setMessage(kHint);
}

void RolePopuoView::placeReturnButton() {
  returnBtn_ = ui_.needPart<TButton>("return_btn");
  if (!returnBtn_) return;
  addChild(returnBtn_);
  const double s = StaticFunctionClass::adaptive(*returnBtn_, 2);
  // The button sits flush with the right edge: on a stage 1024 wide, a button 100 wide goes to x
  // 924. The top margin grows with the scale, so a scale of 1.5 puts it at y 30.
  returnBtn_->setPosition(static_cast<float>(GameConfig::getInstance().stageFullWidth - returnBtn_->width()),
                          static_cast<float>(kReturnTop * s));
}

void RolePopuoView::listen() {
  if (nameTxt_) {
    // Entering the field brings the hint back, and the change handler below leaves the hint alone
    // while it clears other messages.
    conns_.push_back(nameTxt_->focusInSignal.add([this] { setMessage(kHint); }));
    // An error was about the name it stood under: any other name, typed or drawn, clears it.
    conns_.push_back(nameTxt_->changeSignal.add([this] {
      if (message() != kHint) setMessage("");
    }));
    conns_.push_back(EntryViewSupport::endEditingOnEnter(nameTxt_));
  }
  if (manBtn_) conns_.push_back(manBtn_->triggeredSignal.add([this] { chooseGender(0); }));
  if (womanBtn_) conns_.push_back(womanBtn_->triggeredSignal.add([this] { chooseGender(1); }));
  if (randomBtn_) conns_.push_back(randomBtn_->triggeredSignal.add([this] { drawName(); }));
  if (enterBtn_) conns_.push_back(enterBtn_->triggeredSignal.add([this] { createRole(); }));
  if (returnBtn_) conns_.push_back(returnBtn_->triggeredSignal.add([this] { backToServerList(); }));
}

// The first draw counts as a try, so a library with one name is asked 20 times and the same name
// is then set again. An empty result ends the tries at once and empties the field.
void RolePopuoView::drawName() {
  const TButtonPtr& chosen = gender_ == 0 ? manBtn_ : womanBtn_;
  const TButtonPtr& other = gender_ == 0 ? womanBtn_ : manBtn_;
  if (chosen) GrayScaleFilter::getInstance().delfiltersFun(*chosen);
  if (other) GrayScaleFilter::getInstance().setfiltersFun(*other);
  if (!nameTxt_) return;
  // A redraw that gave the shown name again would look like a dead button; a small library may
  // have only one name, so the tries are bounded.
  const std::string shown = nameTxt_->text();
  std::string name = RoleNameProxy::getInstance().getMathName(gender_);
  for (int tries = 1; tries < kRedrawTries && !name.empty() && name == shown; ++tries)
    name = RoleNameProxy::getInstance().getMathName(gender_);
  nameTxt_->setText(name);
}

void RolePopuoView::chooseGender(int gender) {
  // A tap on the gender already chosen must not redraw, or it would replace a name the player
  // typed.
  if (gender == gender_) return;
  setMessage("");
  // Set before drawName, which reads it for the button colours and for the name.
  gender_ = gender;
  drawName();
}

void RolePopuoView::createRole() {
  const std::string name = nameTxt_ ? nameTxt_->text() : "";
  const std::string failure = checkName(name);
  if (!failure.empty()) {
    setMessage(failure);
    return;
  }
  // The answer can arrive after this view is gone, so the callback holds it weakly instead of
  // keeping it alive.
  std::weak_ptr<RolePopuoView> weak = std::static_pointer_cast<RolePopuoView>(shared_from_this());
  std::function<void(const std::vector<int>&)> onError = [weak](const std::vector<int>& ids) {
    if (auto self = weak.lock()) self->errorFun(ids);
  };
  LoaderProxy::getInstance().roleServer(
      Payload().with("gender", gender_).with("name", name).withAny("errorFun", onError));
}

// The ids overwrite one another in the single message line; an empty list leaves the line as it
// was.
void RolePopuoView::errorFun(const std::vector<int>& ids) {
  if (closed_) return;
  for (int id : ids) {
    const auto error = GameConfig::getInstance().getErrorObj(id);
    // An id the table lacks still tells the player the role was not made.
    setMessage(error ? error->msg : "创建角色失败（" + std::to_string(id) + "）");
  }
}

void RolePopuoView::backToServerList() {
  // This view is taken down first, so its listeners and children are gone when the server list is
  // requested.
  delPanel();
  GameSignals::areaViewSignal.dispatch(Payload::named("area_scenes_list_view"));
}

void RolePopuoView::setMessage(const std::string& text) {
  if (message_) message_->setText(text);
}

std::string RolePopuoView::message() const { return message_ ? message_->text() : ""; }

// A second call does nothing. The connections are dropped before the focus is cleared, so ending
// the input does not run this view's handlers.
void RolePopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  if (nameTxt_) nameTxt_->clearFocus();
  removeChildren(0, -1, true);
  panel_.reset();
  returnBtn_.reset();
}

}  // namespace dorvane
