/*
 * Stores values by key and tells the listeners of a key when setData changes it, using the key as
 * the event type.
 */
#include "system/libraries/mvc/ModelData.h"

namespace dorvane {

void ModelData::sendEvent(const std::string& key, std::any data) {
  ModelEvent event(key, std::move(data));
  dispatchEvent(event);
}

engine::Connection ModelData::addDataListener(const std::string& key, Listener listener, bool fireNow) {
  engine::Connection c = addEventListener(key, [listener = std::move(listener)](engine::Event& e) {
    // An event of another class sent under the same name is ignored.
    if (auto* m = dynamic_cast<ModelEvent*>(&e)) listener(*m);
  });
  if (fireNow) {
    const std::any& value = getData(key);
    // A key stored with an empty value counts as having nothing to send.
    if (value.has_value()) sendEvent(key, value);
  }
  return c;
}

const std::any& ModelData::setData(const std::string& key, std::any value) {
  std::any& slot = data_[key];
  slot = std::move(value);
  // Stored first, so a listener that calls getData sees the new value; the event carries its own
  // copy.
  sendEvent(key, slot);
  return data_[key];
}

const std::any& ModelData::insertData(const std::string& key, std::any value) {
  std::any& slot = data_[key];
  slot = std::move(value);
  return slot;
}

const std::any& ModelData::getData(const std::string& key) const {
  // Gives a missing key something to refer to without adding it to the map.
  static const std::any kNone;
  auto it = data_.find(key);
  return it == data_.end() ? kNone : it->second;
}

}  // namespace dorvane
