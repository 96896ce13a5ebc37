/*
 * Builds the settings list and acts on its switch rows. build reads the saved settings, lays out
 * the list and gives each row a callback into rowSwitched. That either writes the three switches
 * to the settings file or, for the account row, asks the player and then calls switchAccount,
 * where the steps depend on the login type. A row has already changed its live switch by then, so
 * saving just reads the current values.
 */
#include "application/view/ui/components/setting/SystemSetListPopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/SettingProxy.h"
#include "application/platform/ChannelTable.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/utils/sound/WispSound.h"
#include "application/view/ui/components/setting/SystemSetListItemClass.h"
#include "application/vo/object/PromptObject.h"
#include "engine/device/Device.h"

namespace dorvane {

namespace {

constexpr int kAccountRow = 8;

// Sends a prompt whose OK runs the given function. No action is set here for the other answer.
void ask(const std::string& text, std::function<void()> ok) {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "okno";
  prompt->content = text;
  prompt->okFun = std::move(ok);
  GameSignals::promptSignal.dispatch(prompt);
}

void clearPlayer() { AppModelList::getInstance().cdataModel().bowOut(); }

// Does nothing when the code has no adapter.
void reLogin(int code) {
  if (ChannelAdapter* adapter = ChannelTable::getInstance().adapter(code)) adapter->doSdkReLogin();
}

}  // namespace

SystemSetListPopuoView::SystemSetListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                               std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "setList", nullptr) {
  setName("SystemSetListPopuoView");
}

void SystemSetListPopuoView::build() {
  // A missing or unreadable file starts from an empty object; the first switch writes it.
  settings_ = AnalyzeJson::getInstance().getObject(kSettingsFile);
  const auto& config = GameConfig::getInstance();
  if (auto top = ui_.needPart<engine::DisplayObject>("setTop_Scale3Image")) {
    addChild(top);
    top->setWidth(static_cast<float>(config.stageWidth));
    top->setHeight(kTopHeight);
  }
  const float bgHeight = static_cast<float>(config.stageHeight) - kTopHeight - kBarHeight;
  if (auto bg = ui_.needPart<engine::DisplayObject>("setBg_Scale9Image")) {
    addChild(bg);
    bg->setY(kTopHeight);
    bg->setWidth(static_cast<float>(config.stageWidth));
    bg->setHeight(bgHeight);
  }
  panel_ = ui_.needPart<TPanel>("setList_panel");
  if (!panel_) return;
  addChild(panel_);
  list_ = ui_.need<TList>(panel_, "set_list");
  if (!list_ || !list_->listPanel) return;
  // A copied pugi handle, not the XML itself, so its document must outlive the factory.
  const pugi::xml_node row = list_->itemXml;
  // Weak because the view holds the list and the list holds the factory: a strong pointer would
  // close a circle and keep the view alive.
  std::weak_ptr<SystemSetListPopuoView> weak = std::static_pointer_cast<SystemSetListPopuoView>(shared_from_this());
  list_->listPanel->setSelectable(false);
  list_->listPanel->setItemRendererFactory([row, weak] {
    auto item = std::make_shared<SystemSetListItemClass>(row);
    item->selectFun = [weak](int sid) {
      if (auto self = weak.lock()) self->rowSwitched(sid);
    };
    return item;
  });
  list_->listPanel->setLayout(engine::ListLayout::vertical(SystemSetListItemClass::kRowHeight));
  // With bgHeight 800 and the list at y 20 this is 800 - 20 - 10 = 770. When nothing is left, the
  // list keeps its layout size.
  const float listHeight = bgHeight - list_->y() - 10;
  if (listHeight > 0) {
    list_->hheight = listHeight;
    list_->listPanel->setSize(list_->wwidth, listHeight);
  }
  list_->showList();
  std::vector<nlohmann::json> rows;
  if (const auto& table = SettingProxy::getInstance().getSettingList())
    for (const auto& set : *table)
      rows.push_back({{"sid", set->sid}, {"btn", set->btn}, {"type", set->type}, {"name", set->name}, {"icon", set->icon}});
  list_->listPanel->setData(std::move(rows));
}

void SystemSetListPopuoView::rowSwitched(int sid) {
  // Type 0 rows are the ones that call back here. The account row owns no switch, so a tap flips
  // its button and leads to the question below.
  if (sid != kAccountRow) {
    saveSwitches();
    return;
  }
  // The login type is read when the player agrees, not when asked. The lambda holds no view, so
  // the prompt may outlast this one.
  ask(kSwitchText, [] { switchAccount(GameConfig::getInstance().loginType); });
}

void SystemSetListPopuoView::saveSwitches() {
  // Sets three keys in the object read at build, so other keys from the file survive when it is
  // written back.
  settings_["sound"] = WispSound::isPlaySound();
  settings_["bgSound"] = WispSound::isPlayBgSound();
  settings_["shakeScreen"] = GameConfig::getInstance().isShakeScreen;
  AnalyzeJson::getInstance().writeObject(settings_, kSettingsFile);
}

// The login type decides when the player is cleared. Types 0, 1 and 5 clear and go to the login
// scene; 2, 4 and 6 clear once the adapter reports a verified account; 7, 8, 10 and 11 clear and
// then start the adapter's login. Type 3 asks once more and quits the program. Other values, such
// as 9, do nothing.
void SystemSetListPopuoView::switchAccount(int loginType) {
  switch (loginType) {
    case 0:
    case 1:
    case 5:
      clearPlayer();
      GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view"));
      break;
    case 2:
    case 4:
    case 6:
      if (ChannelAdapter* adapter = ChannelTable::getInstance().adapter(loginType)) {
        // The adapter opens the next screen itself once it has verified the new account.
        adapter->setLoginFunc([](bool verified) {
          // A login that was not verified leaves the current player in place.
          if (verified) clearPlayer();
        });
        // Started after setLoginFunc, so the result finds its callback already set.
        adapter->doSdkReLogin();
      }
      break;
    case 3:
      ask(kXiaomiText, [] { engine::Device::getInstance().quit(); });
      break;
    case 7:
    case 8:
    case 10:
    case 11:
      clearPlayer();
      reLogin(loginType);
      break;
    default:
      break;
  }
}

void SystemSetListPopuoView::clearPanel() {
  list_.reset();
}

}  // namespace dorvane
