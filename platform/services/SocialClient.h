// The social-network client the game talks to, as the operations it needs: initialise (with an
// initialisation-complete and a hide-game callback), whether a user is logged in, log in with read
// permissions, and GET graph requests. Every callback reaches the game on the main loop, in the engine's input
// phase or from a script line, never from inside the game's own call into the client.
//
// Which client is installed is a process-wide choice the app makes before the engine starts: the offline one
// (a local profile behind a login screen the game draws) by default, the scripted one for scenario runs.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace tw::social {

// A picture as the client hands it over: straight-alpha RGBA, rows top first.
struct Texture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// What a login or a graph request answers.
struct Result {
  std::string error;                       // "" on success
  nlohmann::json fields = nlohmann::json::object();  // the answer's fields ("first_name": "Ada")
  std::optional<Texture> texture;          // the picture, for a picture request that succeeded
};
using ResultCallback = std::function<void(const Result&)>;

enum class HttpMethod { GET };

class SocialClient {
 public:
  virtual ~SocialClient() = default;
  // `onInitComplete` runs once the client is ready; `onHideGame(isGameShown)` whenever it covers or uncovers
  // the game (its login screen, say).
  virtual void init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool isLoggedIn() const = 0;
  virtual void logInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) = 0;
  // `query` is a graph path with its query ("/me?fields=first_name").
  virtual void api(const std::string& query, HttpMethod method, ResultCallback callback) = 0;
  virtual std::string appId() const = 0;

  virtual void update() {}   // input phase: deliver what is due
  virtual void drawGui() {}  // GUI phase: the client's own screens
};

enum class SocialClientKind { Offline, Scripted };
// The client an engine starts with. Set by the app before the engine starts; Offline by default.
void setDefaultSocialClientKind(SocialClientKind kind);

class ScriptedSocialClient;

// The engine's social-network client. Created on first use with the process's default kind.
class SocialNetwork : public EngineSystem {
 public:
  SocialNetwork();
  ~SocialNetwork() override;
  static SocialNetwork& get() { return Engine::get().system<SocialNetwork>(); }

  SocialClient& client() { return *client_; }
  void install(std::unique_ptr<SocialClient> client);
  // The scripted client when it is the one installed, else null.
  ScriptedSocialClient* scripted() const;

  void input() override { client_->update(); }
  void gui() override { client_->drawGui(); }

 private:
  std::unique_ptr<SocialClient> client_;
};

// The graph paths the game sends.
inline constexpr const char* kFirstNamePath = "/me?fields=first_name";
inline constexpr const char* kPicturePath = "/me/picture?type=square&height=128&width=128";

}  // namespace tw::social
