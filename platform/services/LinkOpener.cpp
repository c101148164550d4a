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

// Longer links are refused: no store or web page needs one, and a browser or store app may not take it.
constexpr size_t kMaxLinkLength = 2048;

// The code point starting at `at` (moved past it), or -1 for a byte that does not start a well-formed one.
long nextCodePoint(std::string_view s, size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  const size_t extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 0;
  if (extra == 0 || at + extra > s.size()) return -1;
  long cp = lead & (0x3F >> extra);
  for (size_t k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(s[at++]);
    if ((next >> 6) != 2) return -1;
    cp = cp << 6 | (next & 0x3F);
  }
  static constexpr long kLeast[] = {0, 0x80, 0x800, 0x10000};
  return cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? -1 : cp;
}

// Characters that change how the rest of a text is shown: the link would not read as what it opens.
bool reordersText(long cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}
}  // namespace

std::string whyRefused(std::string_view url) {
  if (url.size() > kMaxLinkLength) return "longer than " + std::to_string(kMaxLinkLength) + " characters";
  for (size_t at = 0; at < url.size();) {
    const long cp = nextCodePoint(url, at);
    if (cp < 0) return "not well-formed UTF-8";
    if (cp <= 0x20 || (cp >= 0x7F && cp <= 0x9F)) return "it holds a space or a control character";
    if (reordersText(cp)) return "it holds a character that reorders text (right-to-left and the like)";
  }
  static constexpr std::string_view kSchemes[] = {"https://", "http://", "market://", "itms-apps://"};
  for (std::string_view scheme : kSchemes)
    if (startsWith(url, scheme) && url.size() > scheme.size()) return {};
  return "only http, https and store links open";
}

bool isAllowed(std::string_view url) { return whyRefused(url).empty(); }

bool open(std::string_view url) {
  if (std::string why = whyRefused(url); !why.empty()) {
    log::warning("Link refused (" + why + "): " + std::string(url.substr(0, kMaxLinkLength)));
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
