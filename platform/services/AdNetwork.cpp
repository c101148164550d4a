#include "platform/services/AdNetwork.h"

#include "platform/services/HouseAdNetwork.h"
#include "platform/services/ScriptedAdNetwork.h"

namespace tw::ads {
namespace {
AdNetworkKind gDefaultKind = AdNetworkKind::House;
}  // namespace

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string word) {
  request_.keywords.push_back(std::move(word));
  return *this;
}
AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string device) {
  request_.testDevices.push_back(std::move(device));
  return *this;
}
AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
  request_.extras[std::move(key)] = std::move(value);
  return *this;
}

void setDefaultAdNetworkKind(AdNetworkKind kind) { gDefaultKind = kind; }

AdNetworks::AdNetworks() { install(gDefaultKind); }

void AdNetworks::install(std::unique_ptr<AdNetworkSet> set) {
  // Read before the move empties `set`. The cast gives null for another implementation, so
  // scripted_ is replaced together with the pair it points to.
  scripted_ = dynamic_cast<ScriptedAdNetwork*>(set.get());
  set_ = std::move(set);
}

void AdNetworks::install(AdNetworkKind kind) {
  if (kind == AdNetworkKind::Scripted) install(std::make_unique<ScriptedAdNetwork>());
  else install(std::make_unique<HouseAdNetwork>());
}

}  // namespace tw::ads
