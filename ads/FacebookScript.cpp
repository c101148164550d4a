#include "ads/FacebookScript.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Pictures.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(FacebookScript) {
  b.field("FB_userName", &FacebookScript::FB_userName);
  b.field("FB_useerDp", &FacebookScript::FB_useerDp);
  b.field("loginBtn", &FacebookScript::loginBtn);
  b.method("FBLogin", &FacebookScript::FBLogin);
  b.method("SetInit", &FacebookScript::SetInit);
  b.method("onHidenApp", &FacebookScript::onHidenApp);
}

social::SocialClient& FacebookScript::client() { return social::SocialNetwork::get().client(); }

template <class... A>
auto FacebookScript::bound(void (FacebookScript::*handler)(A...)) {
  // The lambda holds a Ref instead of this and looks the panel up when called, so a late answer
  // does not reach a destroyed object.
  Ref<FacebookScript> self(this);
  return [self, handler](A... args) {
    if (FacebookScript* live = self.get()) (live->*handler)(args...);
  };
}

void FacebookScript::onCreated() { client().init(bound(&FacebookScript::SetInit), bound(&FacebookScript::onHidenApp)); }

void FacebookScript::onHidenApp(bool isGameShown) { Engine::get().clock().setTimeScale(isGameShown ? 1 : 0); }

void FacebookScript::showLoginButton(bool on) {
  if (SceneObject* button = need(loginBtn, "loginBtn")) button->SetActive(on);
}

void FacebookScript::SetInit() {
  if (client().isLoggedIn()) {
    log::info("Facebook is Login!");
    showLoginButton(false);
  } else {
    log::info("Facebook is not Logged in!");
    showLoginButton(true);
  }
  DealWithFbMenus(client().isLoggedIn());
}

void FacebookScript::FBLogin() {
  client().logInWithReadPermissions({"public_profile"}, bound<const social::Result&>(&FacebookScript::AuthCallBack));
}

void FacebookScript::AuthCallBack(const social::Result& result) {
  if (!result.error.empty()) {
    log::info(result.error);
    showLoginButton(true);
    return;
  }
  if (client().isLoggedIn()) {
    log::info("Facebook is Login!");
    Engine::get().store().setInt(keys::FaceBook, 1);
    showLoginButton(false);
  } else {
    // Neither an error nor a login: the login button is left as it was.
    log::info("Facebook is not Logged in!");
  }
  DealWithFbMenus(client().isLoggedIn());
}

void FacebookScript::DealWithFbMenus(bool isLoggedIn) {
  if (!isLoggedIn) {
    log::info("Facebook is not Login");
    return;
  }
  // The two requests are separate, so one can fail without holding back the other.
  client().api(social::kFirstNamePath, social::HttpMethod::GET, bound<const social::Result&>(&FacebookScript::DisplayUsername));
  client().api(social::kPicturePath, social::HttpMethod::GET, bound<const social::Result&>(&FacebookScript::DisplayProfilePic));
}

namespace {
std::string fieldText(const nlohmann::json& v) {
  // A JSON null gives an empty name. A string is taken out directly, since dump would put quotes
  // round it; a number such as 5 becomes "5".
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}
}  // namespace

void FacebookScript::DisplayUsername(const social::Result& result) {
  if (!result.error.empty()) {
    log::info(result.error);
    return;
  }
  auto it = result.fields.find("first_name");
  if (it == result.fields.end()) {
    // An answer without the field keeps what the label showed.
    log::warning(object().path() + " FacebookScript: the profile answer has no \"first_name\"");
    return;
  }
  std::string name = fieldText(*it);
  if (Text* label = need(FB_userName, "FB_userName")) label->text = name;
  log::info(name);
}

void FacebookScript::DisplayProfilePic(const social::Result& result) {
  if (!result.texture) {
    log::info(result.error);
    return;
  }
  log::info("Profile Pic");
  // The sprite covers 128 x 128 pixels from the picture's lower-left corner; a smaller picture is shown whole.
  const social::Texture& t = *result.texture;
  const int w = std::min(t.width, 128), h = std::min(t.height, 128);
  // The size test keeps the copy below inside rgba, at four bytes a pixel. w and h are tested
  // first because a negative size would turn huge when cast to size_t.
  if (w <= 0 || h <= 0 || t.rgba.size() != size_t(t.width) * size_t(t.height) * 4) {
    log::warning(object().path() + " FacebookScript: the profile picture is empty or its size does not match its pixels");
    return;
  }
  std::vector<uint8_t> pixels;
  pixels.reserve(size_t(w) * size_t(h) * 4);
  // A 200 x 200 picture gives w = h = 128 and copies rows 72 to 199, taking the first 512 bytes of
  // each 800-byte row.
  for (int row = t.height - h; row < t.height; ++row) {  // rows top first: the lower rows are the last ones
    auto start = t.rgba.begin() + std::ptrdiff_t(size_t(row) * size_t(t.width) * 4);
    pixels.insert(pixels.end(), start, start + std::ptrdiff_t(w) * 4);
  }
  if (Image* image = need(FB_useerDp, "FB_useerDp")) {
    image->sprite = render::addPicture("profile", w, h, std::move(pixels));
    image->color = {1, 1, 1, 1};
  }
}

}  // namespace tw
