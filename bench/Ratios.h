#pragma once
// A benchmark program's main that runs its benchmarks as usual and then
// prints one line per ratio, "ratio NAME VALUE": the time per iteration of
// a benchmark against its floor, measured in the same run. The floor is
// another benchmark of the program or a fixed time (a frame of 33 ms).
// With repetitions the fastest repetition of each side counts.
//
//   int main(int argc, char** argv) {
//       return benchratio::Main(argc, argv, {{"page_vs_frame", "BM_Page", benchratio::kFrameNs}});
//   }
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

// A frame of 33 ms, in nanoseconds.
constexpr double kFrameNs = 33e6;

struct Ratio {
    Ratio(std::string n, std::string num, std::string den) : name(std::move(n)), numerator(std::move(num)),
                                                              denominator(std::move(den)) {}
    Ratio(std::string n, std::string num, double floorNs) : name(std::move(n)), numerator(std::move(num)),
                                                             floorNs(floorNs) {}
    std::string name;
    std::string numerator;    // a benchmark's full name, "BM_X" or "BM_X/10"
    std::string denominator;  // empty: floorNs is the floor
    double floorNs = 0.0;
};

// The console's report, and each benchmark's fastest time per iteration.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
            const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            auto it = best_.find(run.benchmark_name());
            if (it == best_.end() || ns < it->second) best_[run.benchmark_name()] = ns;
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    // Nanoseconds per iteration, or a negative value when it did not run.
    double NsOf(const std::string& name) const {
        auto it = best_.find(name);
        return it == best_.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> best_;
};

inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    for (const Ratio& r : ratios) {
        const double num = recorder.NsOf(r.numerator);
        const double den = r.denominator.empty() ? r.floorNs : recorder.NsOf(r.denominator);
        // A ratio whose sides did not both run (a filter) is left out.
        if (num < 0.0 || den <= 0.0) continue;
        std::printf("ratio %s %.4g\n", r.name.c_str(), num / den);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace benchratio
