/*
 * Maps ids to extensions and follows the contexts opened on them through weak references, so the
 * callers own their contexts and a dropped handle ends one. The first context opened hooks
 * update() to the frame poll; each poll prunes the list and then lets the remaining contexts send
 * the reports that have come due.
 */
#include "engine/native/NativeBridge.h"

#include <algorithm>
#include <cstdio>

#include "engine/native/SampleExtension.h"
#include "engine/time/Time.h"

namespace engine {

NativeBridge& NativeBridge::getInstance() {
  static NativeBridge instance;
  return instance;
}

void NativeBridge::registerExtension(std::string id, std::shared_ptr<NativeExtension> extension) {
  if (!extension) {
    unregisterExtension(id);
    return;
  }
  extensions_[std::move(id)] = std::move(extension);
}

void NativeBridge::unregisterExtension(const std::string& id) { extensions_.erase(id); }

std::shared_ptr<NativeExtension> NativeBridge::extension(const std::string& id) const {
  auto it = extensions_.find(id);
  return it == extensions_.end() ? nullptr : it->second;
}

void NativeBridge::registerStandIns() { registerExtension(SampleExtension::kId, std::make_shared<SampleExtension>()); }

std::shared_ptr<ExtensionContext> NativeBridge::createContext(const std::string& extensionId,
                                                              const std::string& contextType) {
  auto ext = extension(extensionId);
  if (!ext) {
    std::fprintf(stderr, "[native] no extension %s on this device\n", extensionId.c_str());
    return nullptr;
  }
  // The constructor is public so that make_shared can reach it, but it asks for a private Token
  // that only friends such as this class can name.
  auto ctx = std::make_shared<ExtensionContext>(ExtensionContext::Token{}, extensionId, contextType, std::move(ext));
  contexts_.push_back(ctx);
  if (!poll_.connected()) poll_ = Time::getInstance().pollSignal.add([this](double) { update(); });
  return ctx;
}

void NativeBridge::update() {
  // Contexts that expired or were disposed go first, as nothing else takes single entries out of
  // the list.
  contexts_.erase(std::remove_if(contexts_.begin(), contexts_.end(),
                                 [](const std::weak_ptr<ExtensionContext>& w) {
                                   auto c = w.lock();
                                   return !c || c->disposed();
                                 }),
                  contexts_.end());
  const long frame = Time::getInstance().frameCount();
  // Listeners may open or close contexts while reports are delivered.
  std::vector<std::shared_ptr<ExtensionContext>> live;
  // The strong copies keep each context alive through the loop and leave contexts_ free to grow;
  // one opened by a listener waits for the next poll.
  for (const auto& w : contexts_)
    if (auto c = w.lock()) live.push_back(std::move(c));
  for (const auto& c : live) c->deliverDue(frame);
}

void NativeBridge::reset() {
  // Disposing comes before clearing, because a handle the game still holds would otherwise keep
  // its extension and queued reports.
  for (const auto& w : contexts_)
    if (auto c = w.lock()) c->dispose();
  contexts_.clear();
  extensions_.clear();
  poll_.disconnect();
}

}  // namespace engine
