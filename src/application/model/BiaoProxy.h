#pragma once
// The convoy escort and the cart raid: the cart table, the carts on the road, the carts open to a
// raid, the cart types the player may take on, the raids and acceptances left, the raids bought and
// the escort reports. Only replies write the player's part; logout forgets it, the table stays.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event/Payload.h"
#include "application/model/LogoutReset.h"
#include "application/vo/object/BiaoReportObject.h"
#include "application/vo/object/BiaocheObject.h"
#include "engine/data/XmlDocument.h"

namespace dorvane {

class BiaoProxy {
 public:
  using json = nlohmann::json;
  using CartPtr = std::shared_ptr<BiaocheObject>;
  using ReportPtr = std::shared_ptr<BiaoReportObject>;

  static BiaoProxy& getInstance();
  BiaoProxy(const BiaoProxy&) = delete;
  BiaoProxy& operator=(const BiaoProxy&) = delete;

  // Null: never sent.
  std::optional<std::vector<CartPtr>> jiebiaoArr;
  int jiebiaoBuyNum = 0;
  int jiebiaoNum = 0;
  std::optional<std::vector<CartPtr>> tuobiaoArr;
  std::optional<std::vector<CartPtr>> thenDartArr;
  int thenDartNum = 0;
  std::optional<std::vector<ReportPtr>> biaoReportArr;

  // Rebuilds the cart table from the document's rows; a document without rows changes nothing.
  void setBiaocheList(std::shared_ptr<const engine::XmlDocument> doc);
  // The table's objects, the same array each call (empty before any table).
  const std::vector<CartPtr>& getBiaocheList() const;
  // A fresh object of the first table row of the type, or null.
  CartPtr getBiaoche(int expressTId) const;

  // Ingots the next bought raid costs.
  int raidPrice() const { return (jiebiaoBuyNum + 1) * 20; }

  void sendSelectRobList();
  void sendAddJiebiaoFightNum(const Payload& data);
  void sendSelectExpressList();
  void sendSelectAcceptExpressList();
  void sendAcceptExpress(const Payload& data);
  void sendSelectExpressInfoInfo();

  // Reply handling, shared by the requests.
  std::vector<CartPtr> runningCartsOf(const json& list) const;
  std::vector<CartPtr> cartTypesOf(const json& list) const;

  // Logout.
  void dispose();

 private:
  BiaoProxy() = default;

  // The loader's table is taken on first use, whenever the proxy was made.
  void takeKept() const;
  void load(const engine::XmlDocument& doc) const;

  mutable std::vector<json> records_;
  mutable std::vector<CartPtr> objects_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
