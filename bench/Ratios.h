#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Prints what the console reporter prints, then each measured case beside its baseline of the
// same run: time per contact and the ratio that the performance targets are stated in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // pairs of (measured name, baseline name) without the "/N" argument, with the target ratio
    // (0 where there is none)
    void compare(std::string measured, std::string baseline, double target)
    {
        pairs_.push_back({std::move(measured), std::move(baseline), target});
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the case; without, the single run does.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration ? r.repetitions <= 1 : r.aggregate_name == "median")
                seconds_[r.run_name.str()] = r.GetAdjustedRealTime() * timeUnitSeconds(r.time_unit);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %10s %14s %14s %8s %8s\n", "case", "contacts", "ns/contact", "baseline ns/c", "ratio", "target");
        for (const Pair& p : pairs_) {
            for (const auto& [name, secs] : seconds_) {
                const auto slash = name.rfind('/');
                if (slash == std::string::npos || name.substr(0, slash) != p.measured)
                    continue;
                const std::string n = name.substr(slash + 1);
                const auto base = seconds_.find(p.baseline + "/" + n);
                if (base == seconds_.end())
                    continue;
                const double contacts = std::stod(n);
                const std::string target = p.target > 0 ? std::to_string(p.target).substr(0, 3) : "-";
                std::printf("%-34s %10s %14.1f %14.1f %8.2f %8s\n", p.measured.c_str(), n.c_str(), secs * 1e9 / contacts,
                            base->second * 1e9 / contacts, secs / base->second, target.c_str());
            }
        }
    }

    // Time per contact at the large size over that at the small one: 1 is linear. Also with the
    // baseline's time taken off, for what the case adds to it.
    void growth(const std::string& name, const std::string& baseline, int small, int large, double target) const
    {
        const auto at = [&](const std::string& n, int size) {
            const auto it = seconds_.find(n + "/" + std::to_string(size));
            return it == seconds_.end() ? -1.0 : it->second / size;
        };
        const double a = at(name, small), b = at(name, large), baseA = at(baseline, small), baseB = at(baseline, large);
        if (a < 0 || b < 0 || baseA < 0 || baseB < 0)
            return;
        std::printf("%s per contact at %d / at %d: %.2f (target %.1f); %s alone %.2f; %s minus %s %.2f\n", name.c_str(),
                    large, small, b / a, target, baseline.c_str(), baseB / baseA, name.c_str(), baseline.c_str(),
                    (b - baseB) / (a - baseA));
    }

private:
    static double timeUnitSeconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        default: return 1.0;
        }
    }
    struct Pair {
        std::string measured, baseline;
        double target;
    };
    std::vector<Pair> pairs_;
    std::map<std::string, double> seconds_;
};
