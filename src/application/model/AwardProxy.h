#pragma once
// Turns gains into reward popups and floating texts. A fight's gains play as a sequence: the
// silver and experience first, then one popup per card or piece of equipment, each after the
// player has dismissed the one before; then the caller's completion runs once. One award record
// is reused for every popup the proxy asks for.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/LogoutReset.h"
#include "application/vo/object/AwardObject.h"

namespace dorvane {

class AwardProxy {
 public:
  using Fun = std::function<void()>;
  using DataFun = std::function<void(const std::any&)>;
  // Where floating texts go: a text after a delay in seconds, and a card or equipment id with a
  // count after a delay. Unset, they go to the floating reward text layer.
  struct FloatSink {
    std::function<void(const std::string& text, double delay)> msg;
    std::function<void(double id, int count, double delay)> item;
  };

  static AwardProxy& getInstance();
  AwardProxy(const AwardProxy&) = delete;
  AwardProxy& operator=(const AwardProxy&) = delete;

  // Starts a popup sequence: with experience, the silver and experience popup first; then each
  // id of the list (a first id of 0 counts as none). The completion runs once at the end.
  void setAward(double exp, double silver, std::vector<double> ids = {}, Fun complete = nullptr);
  // The same, with a completion that receives the caller's data.
  void setAward(double exp, double silver, std::vector<double> ids, DataFun complete, std::any data);
  // One titled message (HTML); it calls no completion.
  void messageAward(const std::string& title, const std::string& msg);
  // Floating texts: experience after `delay`, silver and ingots after twice that, and the id at
  // position i after delay × (i + 3).
  void fontAward(double silver = 0, double ingots = 0, double exp = 0, const std::vector<double>& ids = {},
                 double delay = 0.3);

  void setFloatSink(FloatSink sink) { floatSink_ = std::move(sink); }
  // The record every popup of the proxy uses.
  const std::shared_ptr<AwardObject>& award() const { return award_; }
  // Logout: a running sequence stops and its completion is dropped.
  void dispose();

 private:
  AwardProxy();
  void start(double exp, double silver, std::vector<double> ids, Fun done);
  void show(int type, double cardId);
  void next(unsigned sequence);

  std::shared_ptr<AwardObject> award_;
  std::vector<double> ids_;
  std::size_t index_ = 0;
  Fun done_;
  // Counts sequences, so that a step of a sequence already replaced cannot drive the new one.
  unsigned sequence_ = 0;
  FloatSink floatSink_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
