#pragma once
// The asset stage of the start-up. It hands the start-up configuration's texture lists to the UI
// kit and the texture holders, puts their files and the layout file into the shared asset queue
// (which already holds the table files) and has the store load them. At full progress every
// table goes to its owner, then the loaded assets are handed out, and "complete" is dispatched.
//
// An empty queue completes at once.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/event/EventDispatcher.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class BasisAssetsManager;

class AssetsController : public engine::EventDispatcher {
 public:
  using json = nlohmann::json;
  using ProgressFun = std::function<void(double)>;

  static AssetsController& getInstance();
  AssetsController(const AssetsController&) = delete;
  // Entries of the start-up queue one frame takes: a count on the fixed clock, else real time.
  static constexpr int kStartupEntriesPerFixedFrame = 16;
  static constexpr double kStartupFrameBudgetMs = 8.0;
  AssetsController& operator=(const AssetsController&) = delete;

  // The loading bar's display of the queue's progress, from 0 to 1.
  void setUiComplete(ProgressFun progress) { progress_ = std::move(progress); }
  // Hands out the lists, queues the listed files and loads the queue; nothing for a
  // configuration that is not an object.
  void start(const json& config);
  // start(), with done called once when the stage has completed.
  void runStage(const json& config, std::function<void()> done);
  // Hands the loaded assets out and dispatches "complete".
  void assetOnProgress();

  // The path a local "uiTexture" row is loaded from: its last extension replaced by the build's
  // texture type.
  static std::string localTexturePath(const std::string& texture, const std::string& resType);

  // What the last start() was given.
  const json& nineSliceTexture() const { return nineSliceTexture_; }
  const json& uiXml() const { return uiXml_; }
  bool handedOut() const { return handedOut_; }

 private:
  AssetsController();
  void queueList(BasisAssetsManager& store, const json& rows, bool withXml);
  void queue(BasisAssetsManager& store, const json& row, const char* key);
  void queueProgress(double p);

  ProgressFun progress_;
  json nineSliceTexture_;
  json uiXml_;
  bool handedOut_ = false;
  engine::Connection stageDone_;
};

}  // namespace dorvane
