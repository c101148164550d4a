/*
 * Opens one of two configured links on click, chosen by the button's kind: kinds 0 to 2 share
 * socialPageLink, and kind 3 takes privacyPolicyLink.
 */
#include "ads/SocialButton.h"

#include "platform/services/LinkOpener.h"

namespace tw {

TW_BIND(SocialButton) {
  b.field("_socialButtons", &SocialButton::_socialButtons);
  b.field("socialPageLink", &SocialButton::socialPageLink);
  b.field("privacyPolicyLink", &SocialButton::privacyPolicyLink);
  b.method("OnClick", &SocialButton::OnClick);
}

void SocialButton::OnClick() {
  switch (_socialButtons) {
    case socialButtons::facebook:
    case socialButtons::youTube:
    case socialButtons::instaGram: links::open(socialPageLink); break;
    case socialButtons::privacyPolicy: links::open(privacyPolicyLink); break;
  }
}

}  // namespace tw
