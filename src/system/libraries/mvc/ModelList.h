#pragma once
// The base of the model root.

namespace dorvane {

class ModelList {
 public:
  virtual ~ModelList() = default;
};

}  // namespace dorvane
