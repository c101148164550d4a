// FacebookScript: the social login on a menu panel. When created it starts the social-network client; while
// logged out it shows the login button, once logged in it hides it and fills in the player's first name and
// profile picture from two graph requests. While the client covers the game (its login screen) the game clock
// stands still. A successful login also writes "FaceBook" = 1.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {

class FacebookScript : public Behaviour {
  TW_CLASS(FacebookScript, Behaviour)
 public:
  Ref<Text> FB_userName;   // = none  shows the first name
  Ref<Image> FB_useerDp;   // = none  shows the profile picture
  ObjectRef loginBtn;      // = none  the login button, shown while logged out

  void FBLogin();
  void SetInit();
  void onHidenApp(bool isGameShown);
  void AuthCallBack(const social::Result& result);
  void DealWithFbMenus(bool isLoggedIn);
  void DisplayUsername(const social::Result& result);
  void DisplayProfilePic(const social::Result& result);

  void onCreated() override;

 private:
  static social::SocialClient& client();
  // A client callback that does nothing once this panel is gone.
  template <class... A>
  auto bound(void (FacebookScript::*handler)(A...));
  void showLoginButton(bool on);
};

}  // namespace tw
