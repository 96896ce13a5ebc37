#include "application/model/LoaderProxy.h"

namespace dorvane {

LoaderProxy& LoaderProxy::getInstance() {
  static LoaderProxy instance;
  return instance;
}

void LoaderProxy::mainLoad(LoadedFun fun) {
  ++calls_;
  GameEvent complete(GameEvent::COMPLETE);
  if (fun) fun(complete);
}

}  // namespace dorvane
