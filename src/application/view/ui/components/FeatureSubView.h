#pragma once
// What a feature scene asks of the sub-views it shows: the stand-in host and every real view
// answer to this, so the scene does not care which one the registry gave it.

#include <memory>
#include <optional>
#include <string>

#include "application/view/BaseMediator.h"

namespace dorvane {

class FeatureSubView : public BaseMediator {
 public:
  using BaseMediator::BaseMediator;

  // The view wires its side controls.
  virtual void initCommon() = 0;
  // The level activity fits its list to the space above the bottom bar.
  virtual void initLevel() = 0;
  // The view closes itself, as its own close control does.
  virtual void close() = 0;
  // The class name without its package.
  virtual std::string shortName() const = 0;

  // The arguments the scene handed over; empty when it gave none.
  const Payload& args() const;
};

using FeatureSubViewPtr = std::shared_ptr<FeatureSubView>;

}  // namespace dorvane
