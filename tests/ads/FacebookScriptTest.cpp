/*
 * Checks how a player's picture and first name reach the social panel, and how the offline client
 * stages a login. The panel tests build a small scene around a scripted client, then answer the
 * picture request or hand a result straight to the panel, and read the sprite or label back. The
 * last test drives the offline client without a panel and calls update() before it looks at what
 * the callbacks recorded.
 */
#include "ads/FacebookScript.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/OfflineSocialClient.h"
#include "platform/services/ScriptedSocialClient.h"
#include "platform/render/Pictures.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A picture whose pixel (x, y) (rows top first) has red x and green y.
social::Texture gradient(int w, int h) {
  social::Texture t;
  t.width = w, t.height = h;
  // With its own coordinates stored in each pixel, a test can read back which source pixel landed
  // where. The cast to 8 bits keeps this unambiguous up to 256 pixels a side; the largest picture
  // used is 200 x 160.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.rgba.insert(t.rgba.end(), {uint8_t(x), uint8_t(y), 0, 255});
  return t;
}

class SocialPanel : public ::testing::Test {
 protected:
  SocialPanel() {
    log::setEcho(false);
    auto client = std::make_unique<social::ScriptedSocialClient>();
    // The raw pointer has to be taken before the move below: afterwards the unique_ptr is empty
    // and the client is reached only through this pointer or the network.
    scripted = client.get();
    scripted->setRemembered(true);
    social::SocialNetwork::get().install(std::move(client));
    SceneObject* o = engine.createObject("Social");
    SceneObject* picture = engine.createObject("Picture", o);
    SceneObject* name = engine.createObject("Name", o);
    SceneObject* login = engine.createObject("Login", o);
    panel = o->addComponent<FacebookScript>();
    panel->FB_useerDp = picture->addComponent<Image>();
    panel->FB_userName = name->addComponent<Text>();
    panel->FB_userName->text = "Guest";
    panel->loginBtn = login;
    // Frames run only once the picture, label and button are wired up. After these two, the tests
    // expect the /me/picture request to be waiting for its answer.
    engine.frame(kFrame);
    engine.frame(kFrame);
  }
  ~SocialPanel() override { log::setEcho(true); }
  const render::Picture* shown() { return render::picture(panel->FB_useerDp->sprite); }
  social::Result pictureResult(int w, int h) {
    social::Result r;
    r.texture = gradient(w, h);
    return r;
  }

  Engine engine;
  social::ScriptedSocialClient* scripted = nullptr;
  FacebookScript* panel = nullptr;
};

TEST_F(SocialPanel, LargePictureShowsItsLowerLeft128Pixels) {
  ASSERT_TRUE(scripted->answerRequest("/me/picture", pictureResult(200, 160)).empty());
  const render::Picture* p = shown();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 128);
  EXPECT_EQ(p->height, 128);
  // Alpha is 255 throughout the gradient, so premultiplying leaves the red and green coordinates
  // as they were.
  const std::vector<uint8_t> rgba = render::pixels(*p, render::PixelLayout::PremultipliedTopFirst);
  ASSERT_EQ(rgba.size(), 128u * 128u * 4u);
  // The top row shown is picture row 160 - 128 = 32; the right column is x 127.
  EXPECT_EQ(rgba[1], 32);
  // Index (127 * 128 + 127) * 4 = 65532 is where the lower right pixel starts: its red is column
  // 127 and its green is picture row 32 + 127 = 159.
  EXPECT_EQ(rgba[(127 * 128 + 127) * 4 + 0], 127);
  EXPECT_EQ(rgba[(127 * 128 + 127) * 4 + 1], 159);
}

TEST_F(SocialPanel, SmallerPictureIsShownAtItsOwnSize) {
  ASSERT_TRUE(scripted->answerRequest("/me/picture", pictureResult(64, 48)).empty());
  const render::Picture* p = shown();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, 64);
  EXPECT_EQ(p->height, 48);
}

TEST_F(SocialPanel, NameAnswersFillTheLabelOrLeaveIt) {
  struct Case {
    nlohmann::json fields;
    const char* error;
    const char* want;
  } cases[] = {
      {{{"first_name", "Ada"}}, "", "Ada"},
      {{{"first_name", nullptr}}, "", ""},       // an empty value is empty text
      {nlohmann::json::object(), "", "Guest"},  // a missing field keeps the label
      {{{"first_name", "Bo"}}, "Name unavailable", "Guest"},
  };
  for (const Case& c : cases) {
    // Reset for each case, since "Guest" afterwards must mean that this answer left the label
    // alone.
    panel->FB_userName->text = "Guest";
    social::Result r;
    r.fields = c.fields;
    // An error outweighs the fields: the last case carries the name "Bo" and still has to leave
    // the label as it was.
    r.error = c.error;
    panel->DisplayUsername(r);
    EXPECT_EQ(panel->FB_userName->text, c.want) << c.fields.dump();
  }
}

TEST(OfflineSocialClient, LoginScreenCoversTheGameAndIsRememberedWhenAccepted) {
  log::setEcho(false);
  Engine engine;
  social::OfflineSocialClient client;
  std::vector<bool> shown;
  int inits = 0;
  client.init([&] { ++inits; }, [&](bool isShown) { shown.push_back(isShown); });
  EXPECT_FALSE(client.isLoggedIn());
  std::vector<std::string> errors;
  client.logInWithReadPermissions({"public_profile"}, [&](const social::Result& r) { errors.push_back(r.error); });
  client.update();
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(client.loginScreenShown());
  EXPECT_EQ(shown, std::vector<bool>{false});
  // Accepting alone is not checked for effects; the callbacks for the login and for the game's
  // return are expected once update() has run.
  client.acceptLogin();
  client.update();
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(errors, std::vector<std::string>{""});
  EXPECT_TRUE(client.isLoggedIn());
  EXPECT_EQ(engine.store().getInt(social::kLoggedInKey), 1);
  EXPECT_FALSE(engine.store().getText(social::kFirstNameKey).empty());
  social::Result picture;
  client.api(social::kPicturePath, social::HttpMethod::GET, [&](const social::Result& r) { picture = r; });
  client.update();
  ASSERT_TRUE(picture.texture);
  EXPECT_EQ(picture.texture->width, 128);
  EXPECT_EQ(picture.texture->rgba.size(), size_t(128 * 128 * 4));
  log::setEcho(true);
}

}  // namespace
}  // namespace tw::test
