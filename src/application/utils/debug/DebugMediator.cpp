/*
 * Connects the debug signal to the console's two parts, the button and the panel. onRegister
 * builds both on the host layer; after that each request arrives in onDebug, which toggles the
 * panel, appends a line or runs a statement. The host is held weakly, so it is looked up again at
 * each use and may be gone.
 */
#include "application/utils/debug/DebugMediator.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/utils/debug/DebugConst.h"
#include "application/utils/debug/DebugStatement.h"

namespace dorvane {

DebugMediator::DebugMediator(std::weak_ptr<engine::Sprite> host) : host_(std::move(host)) {
  signal_ = GameSignals::dubugSignal.add([this](const Payload& p) { onDebug(p); });
}

DebugMediator::~DebugMediator() = default;

void DebugMediator::onRegister() {
  auto layer = host();
  // A second call while the button exists does nothing, so the panel and its lines are kept.
  if (!layer || callBtn_) return;
  callBtn_ = std::make_unique<DebugCallBtn>(*layer);
  callBtn_->btn()->setX(static_cast<float>(GameConfig::getInstance().stageFullWidth) - DebugCallBtn::kWidth);
  callBtn_->btn()->setY(0);
  mainUI_ = DebugMainUI::create();
}

void DebugMediator::showOrHideDebugMainUI() {
  if (!mainUI_) return;
  auto layer = host();
  if (!mainUI_->parent()) {
    if (layer) layer->addChild(mainUI_);
  } else {
    mainUI_->removeFromParent();
  }
}

void DebugMediator::onRemove() {
  if (mainUI_) mainUI_->removeFromParent();
  if (callBtn_) callBtn_->dispose();
  // Lets onRegister build again, then with a new, empty panel. Until then mainUI_ stays and still
  // takes lines.
  callBtn_.reset();
}

void DebugMediator::onDebug(const Payload& payload) {
  const std::string name = payload.name();
  if (name == DebugConst::SHOW_DEBUG_MAIN_UI) {
    showOrHideDebugMainUI();
  } else if (name == DebugConst::APPEND_DEBUG_INFO) {
    const DebugInfoVO* line = payload.get<DebugInfoVO>("data");
    if (mainUI_ && line) mainUI_->appendDebugInfo(*line);
  } else if (name == DebugConst::DEBUG_STATEMENT_EXECUTE) {
    const auto& statement = payload.value("data");
    if (!mainUI_ || !statement.is_string()) return;
    // Echoed before it runs, so lines the command itself logs appear below it.
    mainUI_->appendDebugInfo(DebugInfoVO("> " + statement.get<std::string>(), "#AAAAAA"));
    const std::string result = DebugStatement::getInstance().execute(statement.get<std::string>());
    if (!result.empty()) mainUI_->appendDebugInfo(DebugInfoVO(result, "#7FFF7F"));
  }
}

}  // namespace dorvane
