#pragma once
// A benchmark program's main that runs its benchmarks as usual and then
// prints one line per ratio, "ratio NAME VALUE": the time per iteration of
// a benchmark against its floor, measured in the same run. The floor is
// another benchmark of the program or a fixed time (a frame of 33 ms). A
// ratio may also set two counters of one benchmark against each other
// (Ratio::Counters: bytes held beside bytes read). With repetitions the
// fastest repetition of each side counts (for counters: the last).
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
    // Counter `num` of benchmark `bench` over its counter `den`.
    static Ratio Counters(std::string n, std::string bench, std::string num, std::string den) {
        Ratio r(std::move(n), std::move(bench), std::move(num));
        r.counterDenominator = std::move(den);
        return r;
    }
    std::string name;
    std::string numerator;    // a benchmark's full name, "BM_X" or "BM_X/10"
    std::string denominator;  // empty: floorNs is the floor; a counter's name for Counters
    double floorNs = 0.0;
    std::string counterDenominator;  // set for Counters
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
            for (const auto& c : run.counters) counters_[run.benchmark_name() + "#" + c.first] = c.second.value;
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    // Nanoseconds per iteration, or a negative value when it did not run.
    double NsOf(const std::string& name) const {
        auto it = best_.find(name);
        return it == best_.end() ? -1.0 : it->second;
    }

    // A counter's value, or a negative value when it was not reported.
    double CounterOf(const std::string& name, const std::string& counter) const {
        auto it = counters_.find(name + "#" + counter);
        return it == counters_.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> best_;
    std::map<std::string, double> counters_;
};

inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    for (const Ratio& r : ratios) {
        const bool counters = !r.counterDenominator.empty();
        const double num = counters ? recorder.CounterOf(r.numerator, r.denominator) : recorder.NsOf(r.numerator);
        const double den = counters ? recorder.CounterOf(r.numerator, r.counterDenominator)
                                    : r.denominator.empty() ? r.floorNs : recorder.NsOf(r.denominator);
        // A ratio whose sides did not both run (a filter) is left out.
        if (num < 0.0 || den <= 0.0) continue;
        std::printf("ratio %s %.4g\n", r.name.c_str(), num / den);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace benchratio
