#include "engine/display/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Beyond this a surface's bytes or pitch would not fit their types, or the memory of any device.
constexpr long long kMaxSide = 32768;
constexpr long long kMaxPixels = 1LL << 28;

std::uint32_t bigEndian(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

// What the decoding thread and every decoding share; jobs hold it too, so that a decoder that
// outlives the thread (one let go at exit) finds it still.
struct PictureDecoder::Queue {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable finished;
  // Pictures wanted soon first, in the order asked.
  std::deque<std::shared_ptr<Job>> waiting;
  // Decodings under way on the threads.
  int busy = 0;
  bool stopping = false;
  void unqueue(const Job& job) {
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [&](const auto& j) { return j.get() == &job; }),
                  waiting.end());
  }
};

// One picture's decoding, shared by its decoder and, while queued or under way, the thread. Its
// state and result are guarded by the queue's lock.
struct PictureDecoder::Job {
  enum class State { Queued, Running, Done, Taken };
  std::shared_ptr<Queue> queue;
  std::shared_ptr<const std::string> bytes;
  State state = State::Queued;
  bool soon = false;
  Result result;
  ~Job() {
    if (result.surface) SDL_FreeSurface(result.surface);
  }
};

// The decoding threads: SDL_image decodes into surfaces of its own, which nothing else touches
// until they are taken, so a decoding needs nothing of the main thread. The first takes every
// picture in turn; the second only those wanted soon, so that one of them is started at once while
// the first is on a big atlas asked further ahead.
class PictureDecoder::Thread {
 public:
  static Thread& getInstance() {
    static Thread instance;
    return instance;
  }
  ~Thread() {
    {
      std::lock_guard<std::mutex> lock(queue_->mutex);
      queue_->stopping = true;
      // Left queued: whoever takes them decodes them.
      queue_->waiting.clear();
    }
    queue_->wake.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  const std::shared_ptr<Queue>& queue() const { return queue_; }

 private:
  Thread() : queue_(std::make_shared<Queue>()) {
    // SDL_image sets up its png and jpg readers on first use: done here, before the thread can.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    for (const bool soonOnly : {false, true})
      threads_.emplace_back([q = queue_, soonOnly] {
        run(*q, soonOnly);
        // SDL keeps an error text per thread; one it did not start frees it only when told.
        SDL_TLSCleanup();
      });
  }
  static void run(Queue& q, bool soonOnly) {
    std::unique_lock<std::mutex> lock(q.mutex);
    for (;;) {
      q.wake.wait(lock, [&] { return q.stopping || (!q.waiting.empty() && (!soonOnly || q.waiting.front()->soon)); });
      if (q.stopping) return;
      std::shared_ptr<Job> job = std::move(q.waiting.front());
      q.waiting.pop_front();
      job->state = Job::State::Running;
      ++q.busy;
      lock.unlock();
      Result result = decode(*job->bytes);
      result.ahead = true;
      lock.lock();
      job->result = std::move(result);
      job->state = Job::State::Done;
      // A job whose decoder has gone is freed here, its pixels with it, outside the lock.
      lock.unlock();
      job.reset();
      lock.lock();
      --q.busy;
      q.finished.notify_all();
    }
  }
  std::shared_ptr<Queue> queue_;
  std::vector<std::thread> threads_;
};

std::optional<PictureDecoder::Size> PictureDecoder::pngSize(std::string_view bytes) {
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const long long w = bigEndian(p + 16), h = bigEndian(p + 20);
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return std::nullopt;
  return Size{static_cast<int>(w), static_cast<int>(h)};
}

SDL_Surface* PictureDecoder::decodeWhole(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

PictureDecoder::Result PictureDecoder::decode(std::string_view bytes) {
  Result r;
  r.surface = decodeWhole(bytes);
  if (r.surface) r.opaque = opaqueBits(r.surface);
  return r;
}

std::vector<std::uint64_t> PictureDecoder::opaqueBits(const SDL_Surface* s) {
  const int words = (s->w + 63) / 64;
  std::vector<std::uint64_t> bits(static_cast<std::size_t>(words) * s->h, 0);
  for (int y = 0; y < s->h; ++y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint64_t* row = bits.data() + static_cast<std::size_t>(y) * words;
    for (int x = 0; x < s->w; ++x)
      if (p[x * 4 + 3] == 255) row[x >> 6] |= std::uint64_t{1} << (x & 63);
  }
  return bits;
}

PictureDecoder::PictureDecoder(std::shared_ptr<const std::string> bytes, bool soon) : job_(std::make_shared<Job>()) {
  job_->bytes = bytes ? std::move(bytes) : std::make_shared<const std::string>();
  job_->queue = Thread::getInstance().queue();
  {
    std::lock_guard<std::mutex> lock(job_->queue->mutex);
    if (job_->queue->stopping) return;  // at exit: decoded by its taker
    job_->soon = soon;
    auto& waiting = job_->queue->waiting;
    if (soon)
      waiting.insert(std::find_if(waiting.begin(), waiting.end(), [](const auto& j) { return !j->soon; }), job_);
    else waiting.push_back(job_);
  }
  // Each thread takes only what it may.
  job_->queue->wake.notify_all();
}

PictureDecoder::~PictureDecoder() {
  // One not started goes from the queue with its bytes; one under way is freed by the thread.
  std::lock_guard<std::mutex> lock(job_->queue->mutex);
  if (job_->state == Job::State::Queued) job_->queue->unqueue(*job_);
}

bool PictureDecoder::done() const {
  std::lock_guard<std::mutex> lock(job_->queue->mutex);
  return job_->state == Job::State::Done;
}

PictureDecoder::Result PictureDecoder::take() {
  Queue& q = *job_->queue;
  std::unique_lock<std::mutex> lock(q.mutex);
  switch (job_->state) {
    case Job::State::Taken: return {};
    case Job::State::Queued:
      // Not started: decoded here at once rather than after the pictures queued before it.
      q.unqueue(*job_);
      job_->state = Job::State::Taken;
      lock.unlock();
      return decode(*job_->bytes);
    case Job::State::Running:
    case Job::State::Done: break;
  }
  q.finished.wait(lock, [&] { return job_->state == Job::State::Done; });
  job_->state = Job::State::Taken;
  return std::exchange(job_->result, Result{});
}

void PictureDecoder::waitUntilIdle() {
  Queue& q = *Thread::getInstance().queue();
  std::unique_lock<std::mutex> lock(q.mutex);
  q.finished.wait(lock, [&] { return q.stopping || (q.waiting.empty() && q.busy == 0); });
}

}  // namespace engine
