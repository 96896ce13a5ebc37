#pragma once
// The console's panel: a read-only text area of coloured log lines, a clear button and a
// statement line with its run button (Enter runs it too), scaled to cover the device by the
// design size.

#include <memory>

#include "application/utils/debug/DebugInfoVO.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/TextInput.h"

namespace dorvane {

class DebugMainUI : public engine::Sprite {
 public:
  DebugMainUI();
  static std::shared_ptr<DebugMainUI> create();
  ~DebugMainUI() override;

  // A paragraph in the line's colour and size. The text is escaped: log lines can carry what
  // the server sent.
  void appendDebugInfo(const DebugInfoVO& line);
  void clear();

  bool isShow() const { return isShow_; }
  const engine::ScrollTextPtr& textArea() const { return text_; }
  const engine::ButtonPtr& clearButton() const { return clearBtn_; }
  const engine::TextInputPtr& statementInput() const { return statement_; }
  const engine::ButtonPtr& runButton() const { return runBtn_; }
  // Asks the console to run the typed statement and empties the line.
  void runStatement();

 private:
  void build();

  engine::ScrollTextPtr text_;
  engine::ButtonPtr clearBtn_;
  engine::TextInputPtr statement_;
  engine::ButtonPtr runBtn_;
  bool isShow_ = false;
  engine::Connection added_, removed_, clearConn_, runConn_, enterConn_;
};

using DebugMainUIPtr = std::shared_ptr<DebugMainUI>;

}  // namespace dorvane
