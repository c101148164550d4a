// Two classes behind PlainItem, defined out of sight of the benchmarks that call them.
#include "support/PlainCalls.h"

namespace tw::bench {
namespace {
int gSink = 0;

struct Adder : PlainItem {
  int n = 0;
  void onFrame() override { gSink += ++n; }
};
struct Doubler : PlainItem {
  int n = 1;
  void onFrame() override { gSink += (n *= 3) & 7; }
};
}  // namespace

PlainItem::~PlainItem() = default;

std::vector<std::unique_ptr<PlainItem>> makePlainItems(int count) {
  std::vector<std::unique_ptr<PlainItem>> items;
  items.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    if (i % 2) items.push_back(std::make_unique<Doubler>());
    else items.push_back(std::make_unique<Adder>());
  }
  return items;
}

int plainSink() { return gSink; }

}  // namespace tw::bench
