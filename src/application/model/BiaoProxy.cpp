/*
 * Turns the rows of the cart table into JSON records and shared objects, and builds carts for
 * reply lists from them. The table comes in through setBiaocheList or from TableKeeper, which the
 * lookups ask on each call before they read the rows. Both reply helpers resolve a type through
 * getBiaoche, so they depend on the table being there. The send methods only start a controller,
 * and dispose resets the player's fields while the table stays.
 */
#include "application/model/BiaoProxy.h"

#include "application/controller/resources/TableKeeper.h"
#include "application/controller/result/express/AcceptExpressController.h"
#include "application/controller/result/express/AddRobNumController.h"
#include "application/controller/result/express/SelectAcceptExpressListController.h"
#include "application/controller/result/express/SelectExpressInfoController.h"
#include "application/controller/result/express/SelectExpressListController.h"
#include "application/controller/result/express/SelectRobListController.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// Picks the attribute conversion in load and with it the JSON type of the value; cost, for
// instance, is Text and stays a string in the record.
enum class Kind { Int, Real, Text };
// The XML name and the record name differ in two rows: expressId becomes expressTId, and name
// becomes expressName.
struct Column {
  const char* attribute;
  const char* key;
  Kind kind;
};

// The table's attributes in file order, with the record key each becomes.
constexpr Column kColumns[] = {
    {"expressId", "expressTId", Kind::Int},     {"name", "expressName", Kind::Text},
    {"expressPrestige", "expressPrestige", Kind::Int}, {"expressDesc", "expressDesc", Kind::Text},
    {"descSub", "descSub", Kind::Text},         {"expressType", "expressType", Kind::Int},
    {"goodsType", "goodsType", Kind::Int},      {"cost", "cost", Kind::Text},
    {"starDate", "starDate", Kind::Text},       {"endDate", "endDate", Kind::Text},
    {"expressDate", "expressDate", Kind::Int},  {"awardMoney", "awardMoney", Kind::Int},
    {"awardExp", "awardExp", Kind::Int},        {"awardPrestige", "awardPrestige", Kind::Int},
    {"awardChip", "awardChip", Kind::Int},      {"awardOther", "awardOther", Kind::Text},
    {"awardRobNum", "awardRobNum", Kind::Int},  {"awardCardNum", "awardCardNum", Kind::Int},
    {"awardCard", "awardCard", Kind::Text},     {"awardRound", "awardRound", Kind::Text},
    {"robAward", "robAward", Kind::Text},       {"robAwardLevel", "robAwardLevel", Kind::Real},
    {"robPrestige", "robPrestige", Kind::Int},  {"robCardRate", "robCardRate", Kind::Real},
    {"robCardRateCoef", "robCardRateCoef", Kind::Real}, {"robCard", "robCard", Kind::Text},
};

}  // namespace

BiaoProxy& BiaoProxy::getInstance() {
  static BiaoProxy instance;
  return instance;
}

void BiaoProxy::setBiaocheList(std::shared_ptr<const engine::XmlDocument> doc) {
  if (doc && doc->ok()) load(*doc);
}

// Const so that the const lookups can reach it through takeKept; it writes only the two mutable
// vectors.
void BiaoProxy::load(const engine::XmlDocument& doc) const {
  pugi::xml_node first = doc.root().child("pvpExpressGoods");
  // Tested before the clears, so that a document without rows leaves the earlier table standing.
  if (!first) return;
  records_.clear();
  objects_.clear();
  for (pugi::xml_node row = first; row; row = row.next_sibling("pvpExpressGoods")) {
    json record = json::object();
    for (const Column& c : kColumns) {
      const pugi::xml_attribute a = row.attribute(c.attribute);
      switch (c.kind) {
        // An absent attribute still writes its key, with 0 or an empty text, so the records share
        // one full set of keys.
        case Kind::Int: record[c.key] = a.as_int(0); break;
        case Kind::Real: record[c.key] = a.as_double(0); break;
        case Kind::Text: record[c.key] = a.as_string(""); break;
      }
    }
    // The object has to be built before the record is moved away.
    objects_.push_back(std::make_shared<BiaocheObject>(record));
    records_.push_back(std::move(record));
  }
}

// A rebuild refills the vector that getBiaocheList returns by reference, so callers must not hold
// iterators into it across another lookup.
void BiaoProxy::takeKept() const {
  if (auto kept = TableKeeper::getInstance().take("expressGoodsxml"); kept && kept->xml && kept->xml->ok())
    load(*kept->xml);
}

const std::vector<BiaoProxy::CartPtr>& BiaoProxy::getBiaocheList() const {
  takeKept();
  return objects_;
}

// The result is separate from the entries of objects_, so runningCartsOf can lay reply data over
// it without changing the table's own object.
BiaoProxy::CartPtr BiaoProxy::getBiaoche(int expressTId) const {
  takeKept();
  for (const json& record : records_)
    if (engine::readInt(record, "expressTId", 0) == expressTId) return std::make_shared<BiaocheObject>(record);
  return nullptr;
}

// Skips entries that are no object, have no type or name a type without a row, so the result may
// be shorter than the list and positions need not match.
std::vector<BiaoProxy::CartPtr> BiaoProxy::runningCartsOf(const json& list) const {
  std::vector<CartPtr> out;
  if (!list.is_array()) return out;
  for (const json& entry : list) {
    if (!entry.is_object()) continue;
    const int type = engine::readInt(entry, "expressTId", 0);
    if (type == 0) continue;
    CartPtr cart = getBiaoche(type);
    if (!cart) continue;
    cart->setObject(entry);
    out.push_back(std::move(cart));
  }
  return out;
}

// Here the entries are bare type numbers. With rows for types 1 and 2, the list [2, 0, 9, 1] gives
// carts 2 and 1: 0 is not positive and 9 has no row.
std::vector<BiaoProxy::CartPtr> BiaoProxy::cartTypesOf(const json& list) const {
  std::vector<CartPtr> out;
  if (!list.is_array()) return out;
  for (const json& entry : list) {
    const int type = engine::asInt(entry, 0);
    if (type <= 0) continue;
    if (CartPtr cart = getBiaoche(type)) out.push_back(std::move(cart));
  }
  return out;
}

// The shared pointer ends with the statement, so the proxy keeps no handle on a running request.
void BiaoProxy::sendSelectRobList() { std::make_shared<SelectRobListController>()->start(); }
void BiaoProxy::sendAddJiebiaoFightNum(const Payload& data) { std::make_shared<AddRobNumController>()->start(data); }
void BiaoProxy::sendSelectExpressList() { std::make_shared<SelectExpressListController>()->start(); }
void BiaoProxy::sendSelectAcceptExpressList() { std::make_shared<SelectAcceptExpressListController>()->start(); }
void BiaoProxy::sendAcceptExpress(const Payload& data) { std::make_shared<AcceptExpressController>()->start(data); }
void BiaoProxy::sendSelectExpressInfoInfo() { std::make_shared<SelectExpressInfoController>()->start(); }

// The lists become absent, not empty, which is the state before a reply. With jiebiaoBuyNum at 0,
// raidPrice is again (0 + 1) * 20 = 20.
void BiaoProxy::dispose() {
  jiebiaoArr.reset();
  jiebiaoBuyNum = 0;
  jiebiaoNum = 0;
  tuobiaoArr.reset();
  thenDartArr.reset();
  thenDartNum = 0;
  biaoReportArr.reset();
}

}  // namespace dorvane
