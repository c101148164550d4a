// The offline social-network client shipped in the game: a local profile (a first name from the device's
// account, and a 128 x 128 picture made from that name) behind a login screen the game draws itself.
// The login screen covers the game (the hide-game callback says so) until the player accepts it (its
// "Log in" box, or Return) or cancels it ("Cancel", or Escape). A login is remembered across runs in the
// settings store under "SocialLoggedIn" (1) and "SocialFirstName". Graph requests answer from the profile in
// the next input phase; while logged out they answer with an error.
#pragma once
#include <string>
#include <vector>

#include "platform/services/SocialClient.h"
#include "platform/ui/RectTransform.h"

namespace tw::social {

inline constexpr const char* kLoggedInKey = "SocialLoggedIn";
inline constexpr const char* kFirstNameKey = "SocialFirstName";

// The device account's first name ("Ada"), else "Rider".
std::string localFirstName();
// A 128 x 128 picture drawn from `name`: a coloured square with a mirrored five-by-five pattern.
Texture profilePicture(const std::string& name);

class OfflineSocialClient : public SocialClient {
 public:
  OfflineSocialClient();
  ~OfflineSocialClient() override;
  void init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  bool isInitialized() const override { return initialized_; }
  bool isLoggedIn() const override;
  void logInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
  void api(const std::string& query, HttpMethod method, ResultCallback callback) override;
  std::string appId() const override { return "tarnwick-offline"; }
  void update() override;
  void drawGui() override;

  // The login screen.
  bool loginScreenShown() const { return bool(login_); }
  void acceptLogin();
  void cancelLogin();
  // Its two boxes, in screen pixels with the origin at the top left.
  Rect acceptBox() const;
  Rect cancelBox() const;

 private:
  struct Due {
    ResultCallback callback;
    Result result;
  };
  void finishLogin(bool accepted);
  Result answer(const std::string& query) const;
  bool handleWindowEvent(const void* sdlEvent);

  std::function<void()> onInit_;
  std::function<void(bool)> onHide_;
  bool initPending_ = false;
  bool initialized_ = false;
  ResultCallback login_;
  bool covering_ = false;  // the login screen is up and the game was told it is hidden
  std::vector<Due> due_;
  int windowHandler_ = 0;
};

}  // namespace tw::social
