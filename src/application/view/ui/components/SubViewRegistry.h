#pragma once
// Which class a feature scene builds for a sub-view: a factory per (folder, class), registered
// by the feature that owns the view. A name nobody registered gets the scene's stand-in host.
//
//   SubViewRegistry::add("shop", "ShopListPopuoView", [](const std::string& name,
//       std::weak_ptr<BaseMediator> host, const Payload& args) {
//     return std::make_shared<ShopListPopuoView>(name, std::move(host), args);
//   });

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "application/view/ui/components/FeatureSubView.h"

namespace dorvane {

class SubViewRegistry {
 public:
  // `name` is the scene's module name, `host` the scene, `args` what the scene hands the view.
  using Factory =
      std::function<FeatureSubViewPtr(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)>;

  static SubViewRegistry& getInstance();
  SubViewRegistry(const SubViewRegistry&) = delete;
  SubViewRegistry& operator=(const SubViewRegistry&) = delete;

  // `folder` is the view's package below application.view.ui.components ("team", "shop", …).
  // A second registration of a name replaces the first.
  static void add(const std::string& folder, const std::string& cls, Factory factory);
  static void remove(const std::string& folder, const std::string& cls);

  bool has(const std::string& folder, const std::string& cls) const;
  // Null when nothing is registered under that name, or its factory made nothing.
  FeatureSubViewPtr build(const std::string& folder, const std::string& cls, const std::string& name,
                          std::weak_ptr<BaseMediator> host, const Payload& args) const;

 private:
  SubViewRegistry() = default;
  std::map<std::pair<std::string, std::string>, Factory> factories_;
};

}  // namespace dorvane
