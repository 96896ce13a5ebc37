/*
 * Turns the rows of the instance table into JSON records keyed by id and hands out copies of them.
 * Reads go through mantedDic(), which first loads a table waiting in TableKeeper, so rows can
 * arrive after the singleton exists. getManted() copies one row, and recordOf() lays the server's
 * object over that copy, leaving the shared map unchanged.
 */
#include "application/model/WantedProxy.h"

#include "application/controller/resources/TableKeeper.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

enum class Kind { Int, Real, Text };
struct Column {
  const char* name;
  Kind kind;
};

// An attribute missing from a row still yields its key, as 0, 0.0 or "". Real columns are doubles,
// which hold whole numbers beyond the range of int.
constexpr Column kColumns[] = {
    {"instanceId", Kind::Int},  {"stepNum", Kind::Int},       {"costVit", Kind::Int},
    {"boss", Kind::Text},       {"bossWords", Kind::Text},    {"resetCost", Kind::Real},
    {"monster", Kind::Text},    {"monsterWords", Kind::Text}, {"getMoney", Kind::Text},
    {"getVit", Kind::Text},     {"getCard", Kind::Text},      {"cardWords", Kind::Text},
    {"fallingCard", Kind::Text}, {"fallingMax", Kind::Int},   {"rankRate", Kind::Text},
    {"rankFallingAdd", Kind::Text}, {"eventRate", Kind::Text}, {"state", Kind::Int},
    {"ctime", Kind::Real},      {"utime", Kind::Real},
};

}  // namespace

WantedProxy& WantedProxy::getInstance() {
  static WantedProxy instance;
  return instance;
}

void WantedProxy::setMantedList(std::shared_ptr<const engine::XmlDocument> doc) {
  // A table handed over directly wins over one the loader kept.
  TableKeeper::getInstance().take("instancexml");
  if (doc && doc->ok()) load(*doc);
}

void WantedProxy::load(const engine::XmlDocument& doc) const {
  pugi::xml_node first = doc.root().child("instances");
  // Returning before the clear keeps the old table when the document has no rows.
  if (!first) return;
  mantedDic_.clear();
  for (pugi::xml_node row = first; row; row = row.next_sibling("instances")) {
    json record = json::object();
    for (const Column& c : kColumns) {
      const pugi::xml_attribute a = row.attribute(c.name);
      switch (c.kind) {
        case Kind::Int: record[c.name] = a.as_int(0); break;
        case Kind::Real: record[c.name] = a.as_double(0); break;
        case Kind::Text: record[c.name] = a.as_string(""); break;
      }
    }
    // The id is read before the record is moved away. When two rows share an id, the later one
    // wins.
    const int id = record["instanceId"].get<int>();
    mantedDic_[id] = std::move(record);
  }
}

void WantedProxy::takeKept() const {
  if (auto kept = TableKeeper::getInstance().take("instancexml"); kept && kept->xml && kept->xml->ok())
    load(*kept->xml);
}

const std::map<int, WantedProxy::json>& WantedProxy::mantedDic() const {
  takeKept();
  return mantedDic_;
}

WantedPtr WantedProxy::getManted(int instanceId) const {
  const auto& dic = mantedDic();
  auto it = dic.find(instanceId);
  // Both branches yield a fresh json value, so changes to the returned object never reach the
  // table.
  return std::make_shared<WantedObject>(it == dic.end() ? json::object() : it->second);
}

WantedPtr WantedProxy::recordOf(const json& wanted) const {
  auto record = getManted(engine::readInt(wanted, "instanceId", 0));
  record->setObject(wanted);
  return record;
}

}  // namespace dorvane
