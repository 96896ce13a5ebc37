#pragma once
// A key-value store that announces a change per key. An empty std::any stands for a null value.

#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/event/EventDispatcher.h"
#include "system/libraries/mvc/IModelData.h"
#include "system/libraries/mvc/ModelEvent.h"

namespace dorvane {

class ModelData : public engine::EventDispatcher, public IModelData {
 public:
  using Listener = std::function<void(ModelEvent&)>;

  ModelData() = default;

  void sendEvent(const std::string& key, std::any data);
  // The registration lives as long as the returned handle, so it keeps no owner alive. With
  // fireNow and a value stored under the key, that value is sent at once to every listener of the
  // key, the new one included.
  [[nodiscard]] engine::Connection addDataListener(const std::string& key, Listener listener, bool fireNow = false);
  void removeDataListener(engine::Connection& registration) { registration.disconnect(); }

  // Stores and announces the value, also when it did not change.
  const std::any& setData(const std::string& key, std::any value);
  // Stores without an announcement.
  const std::any& insertData(const std::string& key, std::any value);
  // The stored value, or an empty one.
  const std::any& getData(const std::string& key) const;
  // Also true for a key stored with an empty value.
  bool hasData(const std::string& key) const { return data_.count(key) > 0; }

 private:
  std::map<std::string, std::any> data_;
};

}  // namespace dorvane
