/*
 * Collects benchmark results as they are printed and, after the last one, checks them against
 * fixed limits. ReportRuns splits each run's name into scene and figure and stores its CPU time,
 * in nanoseconds, with its counters. Finalize then goes through the scenes in the order they first
 * ran and prints a verdict for each target whose figures are there. Verdicts are only text: a
 * missed target does not change the exit status.
 */
#include "bench/render/TargetSummary.h"

#include <algorithm>
#include <cstdio>

namespace dorvane::bench {

namespace {

constexpr double kMaxWalkOverFloor = 2.0;
// The battle scene, whose clips change every frame, is held to a closer bound.
constexpr double kMaxBattleWalkOverFloor = 1.5;
constexpr double kMaxBattleWalkNs = 1e6;
constexpr double kMaxTextLayoutNs = 20e6;
// All limits are in nanoseconds, like Figure::cpuNs; Finalize divides them for printing, so 20e6
// shows as 20 ms.
constexpr double kMaxNsPerObject = 500.0;

double toNs(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return value;
    case benchmark::kMicrosecond: return value * 1e3;
    case benchmark::kMillisecond: return value * 1e6;
    case benchmark::kSecond: return value * 1e9;
  }
  return value;
}

// A template because Figure is a private type of TargetSummary: a free function cannot name it,
// but can deduce it. A missing counter reads as 0.
template <typename Figure>
double counter(const Figure& f, const std::string& name) {
  auto it = f.counters.find(name);
  return it == f.counters.end() ? 0.0 : it->second;
}

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

}  // namespace

void TargetSummary::ReportRuns(const std::vector<Run>& reports) {
  // The base prints every run, including those skipped below.
  ConsoleReporter::ReportRuns(reports);
  for (const Run& run : reports) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate;
    // Of the aggregates, mean, deviation and the like are dropped.
    if (median && run.aggregate_name != "median") continue;
    const std::string& full = run.run_name.function_name;
    // "battle/walk" gives scene "battle" and figure "walk"; a name without a slash belongs to no
    // target.
    const auto slash = full.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string scene = full.substr(0, slash), figure = full.substr(slash + 1);
    Figure& f = figures_[scene][figure];
    // A median, once there is one, wins over the single repetitions.
    if (f.fromMedian && !median) continue;
    f.cpuNs = toNs(run.GetAdjustedCPUTime(), run.time_unit);
    f.fromMedian = median;
    // Time and counters are replaced together, so they come from the same run; without a median
    // the last repetition stands.
    f.counters.clear();
    for (const auto& [name, c] : run.counters) f.counters[name] = c.value;
    // figures_ sorts by name, so the running order is kept separately.
    if (std::find(sceneOrder_.begin(), sceneOrder_.end(), scene) == sceneOrder_.end()) sceneOrder_.push_back(scene);
  }
}

void TargetSummary::Finalize() {
  ConsoleReporter::Finalize();
  if (sceneOrder_.empty()) return;
  std::FILE* out = stdout;
  std::fprintf(out, "\nTargets (CPU time per frame)\n");
  for (const std::string& scene : sceneOrder_) {
    auto& figs = figures_[scene];
    // A benchmark filter or a failed run can leave any of these out, hence the checks against
    // end().
    auto walk = figs.find("walk"), floor = figs.find("floor"), frame = figs.find("frame");
    std::fprintf(out, "%s\n", scene.c_str());
    if (walk != figs.end()) {
      const Figure& w = walk->second;
      const double objects = counter(w, "objects");
      const double perObject = objects > 0 ? w.cpuNs / objects : 0;
      std::fprintf(out, "  walk %.1f us, %.0f display objects, %.0f draw calls\n", w.cpuNs / 1e3, objects,
                   counter(w, "draw_calls"));
      std::fprintf(out, "  walk per display object %.1f ns <= %.0f ns: %s\n", perObject, kMaxNsPerObject,
                   verdict(perObject <= kMaxNsPerObject));
      if (floor != figs.end() && floor->second.cpuNs > 0) {
        const double ratio = w.cpuNs / floor->second.cpuNs;
        // With a walk of 150 us and a floor of 100 us the ratio is 1.50, which still meets the
        // battle bound.
        const double most = scene == "battle" ? kMaxBattleWalkOverFloor : kMaxWalkOverFloor;
        std::fprintf(out, "  walk / floor = %.3f / %.3f us = %.2f <= %.1f: %s\n", w.cpuNs / 1e3,
                     floor->second.cpuNs / 1e3, ratio, most, verdict(ratio <= most));
      }
      const double allocs = counter(w, "heap_allocs_per_frame");
      // Compared exactly: one allocation in the 16 counted frames gives 0.0625, printed as 0.06
      // and not met.
      std::fprintf(out, "  heap allocations per steady frame (walk) %.2f == 0: %s\n", allocs, verdict(allocs == 0));
      const double calls = counter(w, "draw_calls"), runs = counter(w, "texture_runs");
      // A negative run count drops this line.
      if (runs >= 0)
        std::fprintf(out, "  one draw call per run of one texture (%.0f calls, %.0f runs): %s\n", calls, runs,
                     verdict(calls == runs));
      if (scene == "battle")
        std::fprintf(out, "  walk with the clips' animation %.1f us <= %.0f us: %s\n", w.cpuNs / 1e3,
                     kMaxBattleWalkNs / 1e3, verdict(w.cpuNs <= kMaxBattleWalkNs));
    }
    if (frame != figs.end())
      std::fprintf(out, "  frame (software renderer, for information) %.1f us, %.2f heap allocations per frame\n",
                   frame->second.cpuNs / 1e3, counter(frame->second, "heap_allocs_per_frame"));
    // Here each figure is a layout variant, such as "wrapped_cold", and all share one limit.
    if (scene == "text_layout_1600")
      for (const auto& [name, f] : figs)
        std::fprintf(out, "  %s %.2f ms <= %.0f ms: %s\n", name.c_str(), f.cpuNs / 1e6, kMaxTextLayoutNs / 1e6,
                     verdict(f.cpuNs <= kMaxTextLayoutNs));
  }
  std::fflush(out);
}

}  // namespace dorvane::bench
