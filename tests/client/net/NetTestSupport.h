#pragma once
// What the link suites share: a quiet link and model at the start of each test, the game tables
// the update reads, a small error table, and recorders of the prompts and the spinner.

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/UpdateOwners.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/ItemProxy.h"
#include "application/model/ServerProxy.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "engine/data/XmlDocument.h"
#include "tests/client/support/ClientTestSupport.h"

namespace dorvane::testing {

// The messages the link shows in these tests, under the ids the server sends.
inline std::shared_ptr<const engine::XmlDocument> linkErrorTable() {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<errors>
  <error eid="990" message="用户tid验证错误"/>
  <error eid="998" message="请求校验失败"/>
  <error eid="100005" message="用户名或密码不正确"/>
  <error eid="300003" message="查找好友名字不能为空"/>
  <error eid="700006" message="背包已满，奖励放于礼包奖励中"/>
</errors>)"));
}

// Loads the shipped card, equipment, prop, per-level and rules tables.
inline void loadShippedTables() {
  CardProxy::getInstance().setCardList(shippedTable("bsxml"));
  EquipProxy::getInstance().setCardList(shippedTable("zbxml"));
  ItemProxy::getInstance().setItemList(shippedTable("propxml"));
  auto& config = GameConfig::getInstance();
  config.setUserConfigXml(shippedTable("numxml"));
  config.setSystem(shippedTable("configxml"));
  config.setSystemSever(8001);
}

// A fresh model, an idle link and fresh keeping hooks for the parts not built yet.
inline UpdateOwners& resetLink() {
  ConnectionQueue::getInstance().cancelAll();
  AppModelList::getInstance().cdataModel().bowOut();
  auto& config = GameConfig::getInstance();
  config.isRequestServer = false;
  config.isStartGame = false;
  config.loadFight = false;
  config.loadFightErrorFun = nullptr;
  config.tid.clear();
  config.initActivity = nlohmann::json::object();
  config.setErrorXml(linkErrorTable());
  ServerProxy::getInstance().clear();
  return UpdateController::getInstance().resetOwners();
}

// The prompts dispatched while it lives, as their texts and button sets at dispatch time.
struct PromptLog {
  struct Entry {
    std::string content;
    std::string type;
    int uitype = 0;
    std::shared_ptr<PromptObject> record;
  };
  std::vector<Entry> entries;
  engine::Connection c = GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) {
    entries.push_back({p->content, p->type, p->uitype, p});
  });
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.content);
    return out;
  }
};

struct SpinnerLog {
  int shows = 0;
  int hides = 0;
  engine::Connection s = GameSignals::showLoadingSignal.add([this] { ++shows; });
  engine::Connection h = GameSignals::hideLoadingSignal.add([this] { ++hides; });
};

inline constexpr const char* kReLoginText = "您与服务器断开连接，是否重新登录？";
inline constexpr const char* kBusyText = "这次请求没有结束之前，服务器不接受新的请求！";

}  // namespace dorvane::testing
