/*
 * Filters outbound links by character and scheme, keeps the accepted ones in a process-wide list,
 * and hands them to the system's opener when an engine with a display is running.
 */
#include "platform/services/LinkOpener.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw::links {
namespace {
std::vector<std::string>& record() {
  static std::vector<std::string> links;
  return links;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

bool isAllowed(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  static constexpr std::string_view kSchemes[] = {"https://", "http://", "market://", "itms-apps://"};
  for (std::string_view scheme : kSchemes)
    if (startsWith(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

bool open(std::string_view url) {
  if (!isAllowed(url)) {
    log::warning("Link refused (only http, https and store links open): " + std::string(url));
    return false;
  }
  record().emplace_back(url);
  // SDL starts the desktop's opener directly (no shell) with the link as one argument.
  if (Engine::exists() && !Engine::get().app().headless) SDL_OpenURL(std::string(url).c_str());
  return true;
}

const std::vector<std::string>& opened() { return record(); }
void clearOpened() { record().clear(); }

std::string encodeQueryValue(std::string_view value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      // One byte becomes three characters: '/' is 0x2F, so its high four bits pick '2' and its low
      // four pick 'F', giving "%2F". A multi-byte UTF-8 character is encoded byte by byte.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace tw::links
