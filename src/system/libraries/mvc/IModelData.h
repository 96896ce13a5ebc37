#pragma once
// The mark of a data model.

namespace dorvane {

class IModelData {
 public:
  virtual ~IModelData() = default;
};

}  // namespace dorvane
