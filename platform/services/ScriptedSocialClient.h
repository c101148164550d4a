// The scripted social-network client for scenarios and tests. Initialisation completes in the frame after it
// is asked; logins and graph requests wait until the script answers them. Every answer is delivered at once,
// on the caller's (main-loop) turn, and returns an error sentence when there is nothing to answer ("" on success).
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/services/SocialClient.h"

namespace tw::social {

class ScriptedSocialClient : public SocialClient {
 public:
  void init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  bool isInitialized() const override { return initialized_; }
  bool isLoggedIn() const override { return loggedIn_; }
  void logInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
  void api(const std::string& query, HttpMethod method, ResultCallback callback) override;
  std::string appId() const override { return "scripted"; }
  void update() override;

  // Whether a login is remembered: clients initialised afterwards start logged in (or out).
  void setRemembered(bool loggedIn) { remembered_ = loggedIn; }
  enum class LoginAnswer { Ok, Cancel, Error };
  std::string answerLogin(LoginAnswer answer, const std::string& error = {});
  // The oldest pending request whose path starts with `pathPrefix` gets `result`.
  std::string answerRequest(const std::string& pathPrefix, const Result& result);
  // The client covers (false) or uncovers (true) the game.
  std::string showGame(bool shown);

  const std::vector<std::string>& requests() const { return sent_; }
  const std::vector<std::string>& lastPermissions() const { return permissions_; }
  bool loginPending() const { return bool(login_); }

 private:
  struct Pending {
    std::string path;
    ResultCallback callback;
  };
  std::function<void()> onInit_;
  std::function<void(bool)> onHide_;
  uint64_t initAskedFrame_ = 0;
  bool initPending_ = false;
  bool initialized_ = false;
  bool remembered_ = false;
  bool loggedIn_ = false;
  ResultCallback login_;
  std::vector<std::string> permissions_;
  std::deque<Pending> pending_;
  std::vector<std::string> sent_;
};

}  // namespace tw::social
