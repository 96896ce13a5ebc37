#pragma once
// The chat panel over the main hall: the tabs all, world and private over the chat proxy's lists,
// the private target (a tap on another player's name or head), and the input of at most 60
// characters. Built once when first added, then hidden until openChat; closing shrinks it away
// and keeps it listening to the proxy.
//
// A typed line beginning "/comm:" is the game's own command form and never goes out from here.

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TInputText.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ChatNotify;

class ChatPopuoView : public BaseMediator {
 public:
  static constexpr int kMaxChars = 60;
  static constexpr const char* kTargetHint = "点击头像私聊";
  static constexpr const char* kInputHint = "点击这里输入";
  static constexpr const char* kCommandPrefix = "/comm:";
  static constexpr std::uint32_t kHintColor = 0x999999;
  static constexpr std::uint32_t kTargetColor = 0xFF3399;

  ChatPopuoView(std::string name = "ChatPopuoView", std::weak_ptr<BaseMediator> host = {},
                std::optional<Payload> data = std::nullopt);

  void openChat();
  void closeChat();
  void delPanel() override;

  void changeTab(int index);
  void sendLine();
  void chooseTarget(int playerId, const std::string& playerName);
  void updateList(const std::vector<std::shared_ptr<ChatNotify>>& lines);

  bool built() const { return built_; }
  int targetId() const { return targetId_; }
  const std::string& targetName() const { return targetName_; }
  const TListPtr& list() const { return list_; }
  const TInputTextPtr& input() const { return msgTxt_; }
  const TTextPtr& targetLabel() const { return privateName_; }
  const TTabBarPtr& tabBar() const { return tabBar_; }
  const TPanelPtr& panel() const { return panel_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void resetInput();
  void placeClosed();

  EntryViewSupport ui_{"chat"};
  TPanelPtr panel_;
  TListPtr list_;
  TTextPtr privateName_;
  TInputTextPtr msgTxt_;
  TTabBarPtr tabBar_;
  TButtonPtr shrinkBtn_, sendBtn_;
  float openX_ = 0, openY_ = 0, scale_ = 1;
  int targetId_ = 0;
  std::string targetName_;
  std::vector<std::shared_ptr<ChatNotify>> lines_;
  bool clearOnFocus_ = false;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
