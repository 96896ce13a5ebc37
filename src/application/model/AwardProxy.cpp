/*
 * Plays rewards as a chain of callbacks: start shows the first popup, and the record's complete
 * calls next, which shows the following id or runs the completion. Each callback carries the
 * number of its sequence, and a new sequence, a message or logout raises that number, so late
 * callbacks do nothing.
 */
#include "application/model/AwardProxy.h"

#include "application/event/GameSignals.h"
#include "application/utils/connection/FontAward.h"
#include "engine/data/TextConvert.h"

namespace dorvane {

AwardProxy& AwardProxy::getInstance() {
  static AwardProxy instance;
  return instance;
}

AwardProxy::AwardProxy() : award_(std::make_shared<AwardObject>()) {}

void AwardProxy::setAward(double exp, double silver, std::vector<double> ids, Fun complete) {
  start(exp, silver, std::move(ids), std::move(complete));
}

void AwardProxy::setAward(double exp, double silver, std::vector<double> ids, DataFun complete, std::any data) {
  Fun done;
  // An empty completion is not wrapped, since calling it later would throw.
  if (complete) done = [complete = std::move(complete), data = std::move(data)] { complete(data); };
  start(exp, silver, std::move(ids), std::move(done));
}

void AwardProxy::start(double exp, double silver, std::vector<double> ids, Fun done) {
  ++sequence_;
  ids_ = std::move(ids);
  index_ = 0;
  done_ = std::move(done);
  // The fraction is cut off, so an experience of 0.5 becomes 0 and is treated as none.
  award_->exp = static_cast<int>(exp);
  award_->gold = static_cast<int>(silver);
  if (award_->exp != 0) {
    show(1, 0);
    return;
  }
  // No experience: the silver is not shown either; the first id opens the sequence.
  index_ = 1;
  // For ids {7, 9}, 7 is shown here and next continues with ids_[1], which is 9. An empty list
  // still shows one popup, with card id 0.
  show(2, ids_.empty() ? 0 : ids_.front());
}

void AwardProxy::show(int type, double cardId) {
  award_->type = type;
  award_->cardId = cardId;
  const unsigned sequence = sequence_;
  award_->complete = [this, sequence] { next(sequence); };
  GameSignals::AwardSignal.dispatch(award_);
}

void AwardProxy::next(unsigned sequence) {
  if (sequence != sequence_) return;
  if (!ids_.empty() && ids_.front() != 0 && index_ < ids_.size()) {
    const double id = ids_[index_++];
    show(2, id);
    return;
  }
  // The sequence is over: it can run its completion only once.
  ++sequence_;
  // Moved out first, because the completion may start a new sequence that fills done_ again.
  Fun done = std::move(done_);
  done_ = nullptr;
  if (done) done();
}

void AwardProxy::messageAward(const std::string& title, const std::string& msg) {
  // The message replaces any popup on screen, and with it a running sequence.
  ++sequence_;
  done_ = nullptr;
  award_->type = 4;
  award_->title = title;
  award_->msg = msg;
  GameSignals::AwardSignal.dispatch(award_);
}

void AwardProxy::fontAward(double silver, double ingots, double exp, const std::vector<double>& ids, double delay) {
  FloatSink sink = floatSink_;
  // Both functions must be set, or both are replaced by the defaults, in this copy only.
  if (!sink.msg || !sink.item) {
    sink.msg = [](const std::string& text, double d) { FontAward::getInstance().msg(text, d); };
    sink.item = [](double id, int count, double d) {
      FontAward::getInstance().item(static_cast<long long>(id), count, d);
    };
  }
  if (exp > 0) sink.msg("经验X" + engine::numberToText(exp), delay);
  if (silver > 0) sink.msg("银币X" + engine::numberToText(silver), 2 * delay);
  if (ingots > 0) sink.msg("元宝X" + engine::numberToText(ingots), 2 * delay);
  // With a delay of 0.3, experience comes at 0.3, silver and ingots at 0.6, and the ids at 0.9,
  // 1.2 and so on.
  for (std::size_t i = 0; i < ids.size(); ++i) sink.item(ids[i], 1, delay * static_cast<double>(i + 3));
}

void AwardProxy::dispose() {
  ++sequence_;
  ids_.clear();
  index_ = 0;
  done_ = nullptr;
}

}  // namespace dorvane
