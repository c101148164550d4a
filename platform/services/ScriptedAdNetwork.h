// The scripted ad networks for scenarios and tests: nothing loads, opens, pays or ends until the script says so.
// Each script operation raises its event at once, on the caller's (main-loop) turn, and returns an error
// sentence when there is nothing for it to act on ("" on success).
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdNetwork.h"

namespace tw::ads {

// The four primary ad kinds a script names: smart-banner, big-banner, interstitial, rewarded.
enum class AdKind { SmartBanner, BigBanner, Interstitial, Rewarded };
constexpr int kAdKinds = 4;
const char* adKindName(AdKind kind);
std::optional<AdKind> parseAdKind(std::string_view name);

class ScriptedAdNetwork : public AdNetworkSet {
 public:
  ScriptedAdNetwork();
  ~ScriptedAdNetwork() override;
  PrimaryAdNetwork& primary() override;
  SecondaryAdNetwork& secondary() override;

  // Primary network. "The latest KIND" is the handle most recently created for that kind.
  std::string fill(AdKind kind);                                  // its pending load succeeds
  std::string fail(AdKind kind, const std::string& message);      // its pending load fails
  std::string open(AdKind kind);                                  // it opens (a tap, a full-screen cover)
  std::string leave(AdKind kind);                                 // it leaves the app (not rewarded ads)
  std::string close(AdKind kind);                                 // the shown full-screen ad (or the banner) closes
  std::string earn(double amount, const std::string& type);      // the rewarded ad being shown pays
  std::string failShow(const std::string& message);              // the rewarded ad being shown fails to show

  // Secondary network.
  void setSupported(bool supported);                              // before the network is asked
  void setReady(const std::string& placement, bool ready);
  std::string result(ShowResult result);                          // the earliest placement still showing ends

  // What the game did.
  std::optional<std::string> unit(AdKind kind) const;             // the unit the latest KIND was created with
  std::optional<bool> visible(AdKind kind) const;                 // the latest banner of KIND is showing
  int loads(AdKind kind) const;                                   // loads of KIND requested so far
  const std::string& lastShown() const;                           // "primary/interstitial", "secondary/video"... or "none"
  struct SecondaryInit {
    std::string gameId;
    bool testMode = false;
  };
  const std::optional<SecondaryInit>& secondaryInit() const;
  bool pauseOnBackground() const;

  struct Ledger;
  struct Networks;

 private:
  std::shared_ptr<Ledger> ledger_;
  std::unique_ptr<Networks> networks_;
};

}  // namespace tw::ads
