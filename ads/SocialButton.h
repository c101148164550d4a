// SocialButton: a menu button that opens one of the game's outbound links: the maker's social page (for the
// facebook, youTube and instaGram buttons alike) or the privacy policy. The links are settings on the button.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

enum class socialButtons { facebook = 0, youTube = 1, instaGram = 2, privacyPolicy = 3 };

class SocialButton : public Behaviour {
  TW_CLASS(SocialButton, Behaviour)
 public:
  socialButtons _socialButtons = socialButtons::facebook;  // = facebook (0)  which link OnClick opens
  std::string socialPageLink = "https://www.facebook.com/TarnwickGames";     // = the maker's social page
  std::string privacyPolicyLink = "https://tarnwick.games/privacy-policy";    // = the maker's privacy policy

  // Opens the link of `_socialButtons`; any other value opens nothing.
  void OnClick();
};

}  // namespace tw
