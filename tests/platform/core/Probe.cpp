/*
 * Holds the one journal that probes write to, and binds TestProbe's members under the names scene
 * data uses.
 */
#include "Probe.h"

namespace tw::test {

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

}  // namespace tw::test

namespace tw::test {
TW_BIND(TestProbe) {
  b.field("label", &TestProbe::label);
  b.field("items", &TestProbe::items);
  b.state("count", &TestProbe::count);
  b.method("Ping", &TestProbe::Ping);
  b.method("Add", &TestProbe::Add);
}
}  // namespace tw::test
