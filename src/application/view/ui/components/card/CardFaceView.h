#pragma once
// What the hero and equipment faces share: the face's element built into the host and stretched
// over it, the particle of a high rank, the tap that opens the detail, and the closing.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace engine {
class ParticleSystem;
}

namespace dorvane {

class CardFaceParts;

class CardFaceView : public engine::Sprite {
 public:
  using HostPtr = std::shared_ptr<engine::DisplayObjectContainer>;

  ~CardFaceView() override;

  // Redraws every value from the record.
  virtual void commoneData() = 0;
  // Takes the tap listener off the element, disposes it, removes it and forgets it.
  void delPanel();
  // Ends the particle, then delPanel(), then removes and disposes every remaining child.
  void dispose() override;

  // The face's drawing; owners may move, fade, filter or re-parent it.
  TPanelPtr cardImg_Panel;
  std::weak_ptr<engine::DisplayObjectContainer> parentPanel;

  bool hasParticle() const { return particle_ != nullptr; }

  // Puts the face, drawing and all, into another host and stretches the drawing over it.
  void moveToHost(const HostPtr& host);

 protected:
  explicit CardFaceView(const HostPtr& parent);

  // Builds the element into the host and this face into the host; false, and nothing built,
  // without a host or without the element.
  bool showElement(const std::string& element);
  void startParticle();
  void listenForTap(std::function<void()> onTap);
  // Ends the particle and delPanel(): the face is empty, ready to be built again.
  void dropElement();

  std::unique_ptr<CardFaceParts> parts_;

 private:
  std::shared_ptr<engine::ParticleSystem> particle_;
  engine::Connection tap_;
};

}  // namespace dorvane
