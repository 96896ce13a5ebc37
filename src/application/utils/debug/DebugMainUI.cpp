/*
 * Builds the panel's controls and turns what they receive into markup or signals. Log lines come
 * in through appendDebugInfo and pile up as HTML in one scroll text until clear empties it. A
 * typed statement goes out on the debug signal from runStatement, and its answer comes back as
 * further lines from DebugMediator. Objects must come from create, since the constructor makes no
 * controls and the methods use them unchecked.
 */
#include "application/utils/debug/DebugMainUI.h"

#include <algorithm>
#include <cctype>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/StyleName.h"
#include "application/utils/debug/DebugConst.h"
#include "engine/display/Quad.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/TScrollText.h"

namespace dorvane {

namespace {

// Only "#rrggbb" reaches the markup; anything else is white.
std::string safeColour(const std::string& c) {
  // Seven characters are the hash and six digits: "#7FFF7F" passes, while "#FFF" and "red" turn
  // white. The colour goes into a quoted attribute unescaped, so this check is what keeps a quote
  // or a tag out of it.
  if (c.size() != 7 || c[0] != '#') return "#FFFFFF";
  for (std::size_t i = 1; i < c.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(c[i]))) return "#FFFFFF";
  return c;
}

}  // namespace

DebugMainUI::DebugMainUI() {
  // The flag follows the stage, not the parent: a panel added to a container that is itself off
  // the stage is not yet shown.
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { isShow_ = true; });
  removed_ = addEventListener(engine::Event::REMOVED_FROM_STAGE, [this](engine::Event&) { isShow_ = false; });
}

std::shared_ptr<DebugMainUI> DebugMainUI::create() {
  auto ui = std::make_shared<DebugMainUI>();
  ui->build();
  return ui;
}

DebugMainUI::~DebugMainUI() = default;

void DebugMainUI::build() {
  text_ = engine::ScrollText::create();
  text_->setHtml(true);
  text_->setSize(400, 600);
  text_->setBackgroundSkin(engine::Quad::create(400, 600, 0x000000));
  addChild(text_);

  clearBtn_ = std::make_shared<engine::Button>();
  clearBtn_->setName(StyleName::DEFAULT_BUTTON);
  clearBtn_->setUpSkin(engine::Quad::create(160, 60, 0x444444));
  clearBtn_->setDownSkin(engine::Quad::create(160, 60, 0x222222));
  clearBtn_->setSize(160, 60);
  clearBtn_->setLabel("清 空");
  clearBtn_->setX(120);
  clearBtn_->setY(606);
  addChild(clearBtn_);
  clearConn_ = clearBtn_->triggeredSignal.add([this] { clear(); });

  statement_ = engine::TextInput::create();
  statement_->setName("statement_txt");
  statement_->setSize(300, 50);
  statement_->setBackgroundSkin(engine::Quad::create(300, 50, 0x202020));
  statement_->setColor(0xFFFFFF);
  statement_->setFontSize(20);
  statement_->setPrompt("open scenes_main_view / fight 9");
  statement_->setPromptColor(0x808080);
  statement_->setY(672);
  addChild(statement_);
  enterConn_ = statement_->enterSignal.add([this] { runStatement(); });

  runBtn_ = std::make_shared<engine::Button>();
  runBtn_->setName(StyleName::DEFAULT_BUTTON);
  runBtn_->setUpSkin(engine::Quad::create(90, 50, 0x444444));
  runBtn_->setDownSkin(engine::Quad::create(90, 50, 0x222222));
  runBtn_->setSize(90, 50);
  runBtn_->setLabel("执 行");
  runBtn_->setX(310);
  runBtn_->setY(672);
  addChild(runBtn_);
  runConn_ = runBtn_->triggeredSignal.add([this] { runStatement(); });

  const GameConfig& config = GameConfig::getInstance();
  // The larger ratio wins, and the casts keep the division from dropping fractions. With a design
  // of 640 by 960 on a device of 1280 by 1600 the ratios are 2 and 1.67, so s is 2, x is (1280 -
  // 800) / 2 = 240 and y is 40.
  const float s = static_cast<float>(std::max(static_cast<double>(config.stageFullWidth) / config.stageWidth,
                                              static_cast<double>(config.stageFullHeight) / config.stageHeight));
  setScaleX(s);
  setScaleY(s);
  setX((static_cast<float>(config.stageFullWidth) - 400 * s) / 2);
  setY(20 * s);
}

void DebugMainUI::appendDebugInfo(const DebugInfoVO& line) {
  // The whole text is set again for each line, so the cost of a line grows with the log.
  text_->setText(text_->text() + "<p><font color=\"" + safeColour(line.color) + "\" size=\"" +
                 std::to_string(line.size) + "\">" + TScrollText::escapeHtml(line.info) + "</font></p>");
}

void DebugMainUI::clear() { text_->setText(""); }

void DebugMainUI::runStatement() {
  // Copied before the field is emptied, as the dispatch below needs it. A line of spaces is not
  // empty and is still sent.
  const std::string statement = statement_->text();
  if (statement.empty()) return;
  statement_->setText("");
  GameSignals::dubugSignal.dispatch(
      Payload::named(DebugConst::DEBUG_STATEMENT_EXECUTE).with("data", statement));
}

}  // namespace dorvane
