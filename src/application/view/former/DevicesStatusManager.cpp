/*
 * Connects to the device's signals once the sprite is on the stage and routes each to the sound
 * switches, the channel adapter or the exit prompt, depending on the login type. Leaving the game
 * runs from the back key through the prompt to closeGame, except on channels that bring their own
 * exit. Activation and deactivation mirror each other, with the settings file as the source of the
 * sound state on return.
 */
#include "application/view/former/DevicesStatusManager.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelTable.h"
#include "application/utils/connection/MusicDataFile.h"
#include "application/utils/sound/WispSound.h"
#include "application/vo/object/PromptObject.h"
#include "engine/device/Device.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

constexpr int kCode91 = 4;
constexpr int kCodeDownJoy = 6;
constexpr int kCodeBaidu = 7;
constexpr int kCodeUc = 11;

const char* statusName(engine::NetworkStatus s) {
  switch (s) {
    case engine::NetworkStatus::Available: return "available";
    case engine::NetworkStatus::Unavailable: return "unavailable";
    default: return "unknown";
  }
}

ChannelAdapter* buildAdapter() { return ChannelTable::getInstance().adapter(); }

}  // namespace

std::shared_ptr<DevicesStatusManager> DevicesStatusManager::create() { return std::make_shared<DevicesStatusManager>(); }

DevicesStatusManager::DevicesStatusManager() {
  setName("DevicesStatusManager");
  added_ = addEventListenerOnce(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { addedToStage(); });
}

void DevicesStatusManager::addedToStage() {
  engine::Device& device = engine::Device::getInstance();
  // Escape is the back key on a desktop; the device consumes it, so it never leaves the game.
  back_ = device.backSignal.add([this] { backKey(); });
  activate_ = device.activateSignal.add([this] { activate(); });
  deactivate_ = device.deactivateSignal.add([this] { deactivate(); });
  network_ = device.networkStatusSignal.add([](engine::NetworkStatus status) {
    std::fprintf(stderr, "[network] %s is %s\n", GameConfig::getInstance().apiMainPath.c_str(), statusName(status));
  });
  // The monitor is started after its listener is connected, so a status reported right at the
  // start still reaches the trace. One that is already running is left alone.
  if (!device.networkMonitorRunning()) device.startNetworkMonitor();
}

// Login types 4 and 11 hand the key to the channel adapter and return, so the game's own prompt
// does not appear on top of the channel's exit.
void DevicesStatusManager::backKey() {
  const int code = GameConfig::getInstance().loginType;
  if (code == kCode91 || code == kCodeUc) {
    if (ChannelAdapter* adapter = buildAdapter()) adapter->doSdkExit();
    return;
  }
  exitGameFun();
}

void DevicesStatusManager::exitGameFun() {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  // StartupPromptView looks for "ok" and "no" inside this string, so "okno" gives both buttons.
  // noFun stays unset: refusing just closes the prompt.
  prompt->type = "okno";
  prompt->content = EXIT_TEXT;
  // closeGame is static and the lambda captures nothing, so the prompt may outlive this manager.
  prompt->okFun = [] { closeGame(); };
  GameSignals::promptSignal.dispatch(prompt);
}

void DevicesStatusManager::closeGame() {
  // The channel's release call has to come before quit, which ends the run.
  if (GameConfig::getInstance().loginType == kCodeBaidu)
    if (ChannelAdapter* adapter = buildAdapter()) adapter->doSdkDKReleaseResourceFunction();
  engine::Device::getInstance().quit();
}

void DevicesStatusManager::activate() {
  // A missing or broken settings file brings both switches back on.
  const MusicDataFile::Switches saved = MusicDataFile::read();
  WispSound::setPlaySound(saved.sound);
  WispSound::setPlayBgSound(saved.bgSound);
  if (GameConfig::getInstance().loginType == kCodeDownJoy)
    if (ChannelAdapter* adapter = buildAdapter()) adapter->doSdkResumeOrRause(true);
}

// The adapter is told of the pause before the sound goes off; activate goes the other way, sound
// first and then the adapter.
void DevicesStatusManager::deactivate() {
  if (GameConfig::getInstance().loginType == kCodeDownJoy)
    if (ChannelAdapter* adapter = buildAdapter()) adapter->doSdkResumeOrRause(false);
  WispSound::setPlaySound(false);
  WispSound::setPlayBgSound(false);
}

}  // namespace dorvane
