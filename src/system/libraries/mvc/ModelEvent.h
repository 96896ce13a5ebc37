#pragma once
// A change of one key of a ModelData: the type is the key, data the value. Never bubbles.

#include <any>
#include <string>

#include "engine/event/Event.h"

namespace dorvane {

class ModelEvent : public engine::Event {
 public:
  ModelEvent(std::string key, std::any data) : engine::Event(std::move(key), false, {}, false), data_(std::move(data)) {}

  const std::any& data() const { return data_; }
  void setData(std::any data) { data_ = std::move(data); }

 private:
  std::any data_;
};

}  // namespace dorvane
