#pragma once
// Google Benchmark runs for the report of bench/figures.h: every benchmark of the program repeated
// (five times unless the command line asks otherwise) in turns with the others, the console
// showing their aggregates, and each benchmark's CPU time per iteration in every repetition
// handed back, in the order of the rounds.

#include <map>
#include <string>
#include <vector>

namespace bench {

// Nanoseconds per iteration, by benchmark name, one value per repetition. Empty when the command
// line was refused.
std::map<std::string, std::vector<double>> RunBenchmarks(int argc, char** argv);

}  // namespace bench
