#pragma once
// Console output plus, at the end, one line per target: the figures it rests on and whether it
// is met. Medians are used when the run has repetitions.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace dorvane::bench {

class TargetSummary : public benchmark::ConsoleReporter {
 public:
  // Counters inline (name=value): the three figures of a scene carry different counters, and a
  // table would repeat its header for each. Colour only on a terminal.
  explicit TargetSummary(bool color) : ConsoleReporter(color ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& reports) override;
  void Finalize() override;

 private:
  struct Figure {
    double cpuNs = 0;  // per frame
    std::map<std::string, double> counters;
    bool fromMedian = false;
  };
  // scene name -> figure name (walk, floor, frame) -> figure
  std::map<std::string, std::map<std::string, Figure>> figures_;
  std::vector<std::string> sceneOrder_;
};

}  // namespace dorvane::bench
