#pragma once

// A console reporter that keeps every benchmark's time, so that a benchmark
// program can print ratios against their anchors after the table. With
// repetitions, the median stands for the benchmark.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vemlor::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            const std::string median = "_median";
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") continue;
                if (name.size() > median.size() && name.compare(name.size() - median.size(), median.size(), median) == 0) {
                    name.resize(name.size() - median.size());
                }
            }
            times_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    [[nodiscard]] std::optional<double> time(const std::string& name) const {
        const auto at = times_.find(name);
        if (at == times_.end()) return std::nullopt;
        return at->second;
    }

    static void print_heading() { std::printf("\n%-56s %8s %8s\n", "ratio", "measured", "goal"); }

    // measured / anchor; a goal of 0 is none.
    void print_ratio(const std::string& label, const std::string& measured, const std::string& anchor,
                     double goal) const {
        const auto m = time(measured);
        const auto a = time(anchor);
        if (!m || !a) return;
        if (goal > 0) {
            std::printf("%-56s %8.2f %8.2f\n", label.c_str(), *m / *a, goal);
        } else {
            std::printf("%-56s %8.2f %8s\n", label.c_str(), *m / *a, "-");
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace vemlor::bench
