// The yardstick of the core benchmarks: a plain loop of virtual calls that the compiler cannot see through.
// The objects are made in PlainCalls.cpp, of two derived classes in turn, so at the call site in a benchmark
// the compiler knows neither the dynamic type nor the body: the call stays an indirect `call *` (checked
// with `objdump -d --no-show-raw-insn build-bench/bench/CoreBench | grep -A12 'plainLoop'`, which shows
// the indirect call inside the loop; with the classes in the same file it was inlined to an add).
#pragma once
#include <memory>
#include <vector>

namespace tw::bench {

struct PlainItem {
  virtual ~PlainItem();
  virtual void onFrame() = 0;
};

// `count` items, alternating two classes whose onFrame adds to a counter.
std::vector<std::unique_ptr<PlainItem>> makePlainItems(int count);
int plainSink();

}  // namespace tw::bench
