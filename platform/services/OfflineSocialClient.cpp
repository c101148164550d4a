/*
 * Plays a social network locally: answers are queued in due_ with their callbacks and delivered by
 * update(), while a login request raises a screen drawn by drawGui(). The pending callback in
 * login_ doubles as the sign that the screen is up. Keys read in update() and clicks or touches
 * taken in handleWindowEvent() both end in finishLogin(), which moves that callback to the queue.
 * The logged-in flag and the name live in the engine's settings store, not in this object.
 */
#include "platform/services/OfflineSocialClient.h"

#include <pwd.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/WindowEvents.h"
#include "platform/input/Input.h"
#include "platform/ui/Gui.h"

namespace tw::social {

std::string localFirstName() {
  std::string name;
  if (const passwd* pw = getpwuid(getuid())) {
    std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
    // The account's full-name field is cut at the first space or comma, so "Ada Example,Room 2"
    // gives "Ada". An empty field falls back to the account name.
    name = gecos.substr(0, gecos.find_first_of(" ,"));
    if (name.empty() && pw->pw_name) name = pw->pw_name;
  }
  // Control bytes go before the length and emptiness tests, so a name made only of them ends up as
  // "Rider".
  name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }), name.end());
  if (name.size() > 24) name.resize(24);
  if (name.empty()) return "Rider";
  name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

Texture profilePicture(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a: the same name always gets the same picture
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // Six bits of the hash (0 to 63) are added to a floor, so the background's red lies in 40..103,
  // green in 60..123 and blue in 80..143. The front colour, derived from it, stays much lighter:
  // red 40 gives 255 - 13 = 242.
  auto channel = [&](int shift, int lo) { return uint8_t(lo + int((hash >> shift) & 0x3f)); };
  const uint8_t back[3] = {channel(0, 40), channel(6, 60), channel(12, 80)};
  const uint8_t front[3] = {uint8_t(255 - back[0] / 3), uint8_t(255 - back[1] / 4), uint8_t(235)};
  Texture t;
  t.width = t.height = 128;
  t.rgba.resize(128 * 128 * 4);
  // Five cells of 20 and two margins of 14 make exactly 128.
  constexpr int kMargin = 14, kCell = 20;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      int cx = (x - kMargin) / kCell, cy = (y - kMargin) / kCell;
      // The tests against kMargin are needed because integer division rounds toward zero: x = 0
      // gives cx = -14 / 20 = 0, which would otherwise count as the first column.
      bool inGrid = x >= kMargin && y >= kMargin && cx < 5 && cy < 5;
      int col = cx < 3 ? cx : 4 - cx;  // mirrored about the middle column
      // cy * 3 + col runs from 0 to 14. The remainder keeps the shift within 18..31, inside the
      // 32-bit hash; the last cell (14) therefore reuses the first cell's bit.
      bool on = inGrid && ((hash >> (18 + (cy * 3 + col) % 14)) & 1);
      const uint8_t* c = on ? front : back;
      uint8_t* p = &t.rgba[size_t(y * 128 + x) * 4];
      p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    }
  return t;
}

OfflineSocialClient::OfflineSocialClient() {
  // With the full-screen ads, ahead of the immediate-mode GUI (0): the login screen covers everything.
  windowHandler_ = window_events::add(-1, [this](const void* e) { return handleWindowEvent(e); });
}

// The handler captured this object, so it must be gone before the object is.
OfflineSocialClient::~OfflineSocialClient() { window_events::remove(windowHandler_); }

void OfflineSocialClient::init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  onInit_ = std::move(onInitComplete);
  onHide_ = std::move(onHideGame);
  // Nothing is called from here; the completion runs in the next update().
  initPending_ = true;
}

bool OfflineSocialClient::isLoggedIn() const { return Engine::get().store().getInt(kLoggedInKey) == 1; }

void OfflineSocialClient::logInWithReadPermissions(const std::vector<std::string>&, ResultCallback callback) {
  // One login screen at a time: a newer request takes it over.
  if (login_) due_.push_back({std::move(login_), Result{"A newer login took over", nlohmann::json::object(), std::nullopt}});
  // covering_ is left as it is, so a takeover of a screen already up does not report the game
  // hidden a second time.
  login_ = std::move(callback);
}

void OfflineSocialClient::acceptLogin() { finishLogin(true); }
void OfflineSocialClient::cancelLogin() { finishLogin(false); }

// Both outcomes queue the same default Result, so the caller learns which it was from
// isLoggedIn(). Cancelling writes nothing to the store.
void OfflineSocialClient::finishLogin(bool accepted) {
  if (!login_) return;
  if (accepted) {
    SettingsStore& store = Engine::get().store();
    store.setInt(kLoggedInKey, 1);
    if (store.getText(kFirstNameKey).empty()) store.setText(kFirstNameKey, localFirstName());
  }
  due_.push_back({std::move(login_), Result{}});
  // A moved-from std::function has no guaranteed state; the explicit null is what takes the screen
  // down.
  login_ = nullptr;
  // A login finished before update() hid the game has nothing to undo, so the callback is skipped.
  if (!covering_) return;
  covering_ = false;
  if (auto hide = onHide_) hide(true);
}

Result OfflineSocialClient::answer(const std::string& query) const {
  Result r;
  if (!isLoggedIn()) {
    r.error = "Not logged in";
    return r;
  }
  std::string name = Engine::get().store().getText(kFirstNameKey);
  if (name.empty()) name = localFirstName();
  if (query == kFirstNamePath) r.fields["first_name"] = name;
  else if (query.rfind("/me/picture", 0) == 0) r.texture = profilePicture(name);
  else r.error = "Unknown graph path " + query;
  return r;
}

void OfflineSocialClient::api(const std::string& query, HttpMethod, ResultCallback callback) {
  // The answer is worked out now and only delivered later, so a login that completes in between
  // does not change it.
  due_.push_back({std::move(callback), answer(query)});
}

void OfflineSocialClient::update() {
  // The update that first covers the game reads no keys, so the key press that led to the login
  // cannot also answer it.
  if (login_ && !covering_) {
    covering_ = true;
    if (auto hide = onHide_) hide(false);
  } else if (login_) {
    if (Input::get().keyDown("Return")) acceptLogin();
    else if (Input::get().keyDown("Escape")) cancelLogin();
  }
  if (initPending_) {
    initPending_ = false;
    // Set before the callback, which may already ask isInitialized().
    initialized_ = true;
    if (auto done = onInit_) done();
  }
  std::vector<Due> now;
  // Callbacks may queue further requests; those land in the emptied due_ and wait for the next
  // update, leaving this loop's list untouched. A login answered by key above is delivered in this
  // same pass.
  now.swap(due_);
  for (Due& d : now)
    if (d.callback) d.callback(d.result);
}

namespace {
gui::Style loginStyle(int fontSize, Color background) {
  gui::Style s = gui::defaultBoxStyle();
  s.fontSize = fontSize;
  s.alignment = TextAnchor::MiddleCenter;
  s.background = background;
  s.textColor = {1, 1, 1, 1};
  s.rounding = 8;
  return s;
}
Rect panelRect() {
  const AppState& app = Engine::get().app();
  // On a 1280 x 720 screen this gives min(900, 1152) = 900 by min(560, 432) = 432, placed at (190,
  // 144).
  float w = std::min(900.0f, float(app.screenWidth) * 0.9f), h = std::min(560.0f, float(app.screenHeight) * 0.6f);
  return {(float(app.screenWidth) - w) / 2, (float(app.screenHeight) - h) / 2, w, h};
}
}  // namespace

// Drawing and hit testing both use this rectangle, so they cannot drift apart. Across the panel
// the margins and the gap are 8% each and the two boxes 38% each.
Rect OfflineSocialClient::acceptBox() const {
  Rect p = panelRect();
  return {p.x + p.width * 0.08f, p.y + p.height * 0.68f, p.width * 0.38f, p.height * 0.22f};
}

Rect OfflineSocialClient::cancelBox() const {
  Rect p = panelRect();
  return {p.x + p.width * 0.54f, p.y + p.height * 0.68f, p.width * 0.38f, p.height * 0.22f};
}

void OfflineSocialClient::drawGui() {
  if (!login_) return;
  const AppState& app = Engine::get().app();
  gui::box({0, 0, float(app.screenWidth), float(app.screenHeight)}, "", loginStyle(16, {0, 0, 0, 0.75f}));
  Rect p = panelRect();
  int font = std::max(20, int(p.height / 12));
  std::string name = Engine::get().store().getText(kFirstNameKey);
  gui::Style panel = loginStyle(font, {0.13f, 0.25f, 0.5f, 0.98f});
  panel.alignment = TextAnchor::UpperCenter;
  panel.wordWrap = true;
  panel.padding = {p.width * 0.05f, p.height * 0.08f};
  // Shows the name that accepting would store or keep.
  gui::box(p, "Log in\n\nContinue as " + (name.empty() ? localFirstName() : name) + "?\nTarnwick will see your first name and picture.",
           panel);
  Rect a = acceptBox(), c = cancelBox();
  gui::box(a, "Log in", loginStyle(font, {0.2f, 0.55f, 0.25f, 1}));
  gui::box(c, "Cancel", loginStyle(font, {0.45f, 0.45f, 0.48f, 1}));
}

bool OfflineSocialClient::handleWindowEvent(const void* sdlEvent) {
  if (!login_) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  const AppState& app = Engine::get().app();
  Vec2 at;
  switch (e.type) {
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report a touch as a mouse event. That copy is swallowed without acting,
      // because SDL_FINGERUP handles the tap.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      at = {float(e.button.x), float(e.button.y)};
      if (SDL_Window* w = SDL_GetWindowFromID(e.button.windowID)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // Mouse positions are in window units, which can differ from screen pixels: with a
        // 640-wide window and a 1280-wide screen, x = 100 becomes 200.
        if (ww > 0 && wh > 0) at = {at.x * float(app.screenWidth) / float(ww), at.y * float(app.screenHeight) / float(wh)};
      }
      break;
    }
    // SDL gives finger positions as fractions of the window, so they are scaled by the screen size
    // directly.
    case SDL_FINGERUP: at = {e.tfinger.x * float(app.screenWidth), e.tfinger.y * float(app.screenHeight)}; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_MOUSEWHEEL: return true;
    // Other events, keys included, pass on; update() reads Return and Escape through Input.
    default: return false;
  }
  auto inside = [&](const Rect& r) { return at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height; };
  if (inside(acceptBox())) acceptLogin();
  else if (inside(cancelBox())) cancelLogin();
  // A release outside both boxes is taken too, so it does not reach the game below.
  return true;
}

}  // namespace tw::social
