/*
 * Stands in for the social network by holding the game's callbacks until a later frame or a script
 * line releases them. init's completion waits for update, while logins wait in login_ and requests
 * in pending_. Each answer takes its callback out of storage before running it, so the callback
 * may start another login or request. sent_ keeps answered requests too, for later checks.
 */
#include "platform/services/ScriptedSocialClient.h"

namespace tw::social {

void ScriptedSocialClient::init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  onInit_ = std::move(onInitComplete);
  onHide_ = std::move(onHideGame);
  initAskedFrame_ = Engine::get().clock().frameCount();
  initPending_ = true;
  // Copied only here, so changing remembered_ later leaves the current login state alone until the
  // next init.
  loggedIn_ = remembered_;
}

void ScriptedSocialClient::update() {
  // Strictly later: asked in frame 10, it completes at the first update in frame 11 or after.
  if (!initPending_ || Engine::get().clock().frameCount() <= initAskedFrame_) return;
  initPending_ = false;
  initialized_ = true;
  if (auto done = onInit_) done();
}

void ScriptedSocialClient::logInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) {
  permissions_ = permissions;
  login_ = std::move(callback);
}

void ScriptedSocialClient::api(const std::string& query, HttpMethod, ResultCallback callback) {
  sent_.push_back(query);
  pending_.push_back({query, std::move(callback)});
}

std::string ScriptedSocialClient::answerLogin(LoginAnswer answer, const std::string& error) {
  if (!login_) return "no login is waiting";
  ResultCallback callback = std::move(login_);
  login_ = nullptr;
  Result result;
  if (answer == LoginAnswer::Ok) loggedIn_ = remembered_ = true;
  if (answer == LoginAnswer::Error) result.error = error.empty() ? "error" : error;
  callback(result);
  return {};
}

std::string ScriptedSocialClient::answerRequest(const std::string& pathPrefix, const Result& result) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->path.rfind(pathPrefix, 0) != 0) continue;
    ResultCallback callback = std::move(it->callback);
    // Erased before the call because the callback may push a new request, which would invalidate
    // the iterator.
    pending_.erase(it);
    if (callback) callback(result);
    return {};
  }
  return "no request for " + pathPrefix + " is waiting";
}

std::string ScriptedSocialClient::showGame(bool shown) {
  if (!onHide_) return "the client was never initialised";
  auto hide = onHide_;
  hide(shown);
  return {};
}

}  // namespace tw::social
