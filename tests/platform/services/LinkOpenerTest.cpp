// Which links open: only http, https and store links that read as what they open, and none too long for the
// system's opener.
#include "platform/services/LinkOpener.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace tw::links {
namespace {

TEST(LinkOpener, LinksThatDoNotReadAsWhatTheyOpenAreRefused) {
  const std::string page = "https://example.com/";
  struct Case {
    std::string url;
    const char* why;  // "" when it opens
  };
  const Case cases[] = {
      {page + "privacy", ""},
      {page + "caf\xC3\xA9", ""},
      {page + std::string(2048 - page.size(), 'a'), ""},
      {page + std::string(2049 - page.size(), 'a'), "longer than 2048 characters"},
      {page + "\xE2\x80\xAEgpj.exe", "reorders text"},     // right-to-left override
      {page + "\xE2\x81\xA6x\xE2\x81\xA9", "reorders text"},  // isolates
      {page + "\xE2\x80\x8F", "reorders text"},              // right-to-left mark
      {page + "\xD8\x9C", "reorders text"},                  // Arabic letter mark
      {page + "\xC2\x85", "control character"},              // next line, a C1 control
      {page + "\xC3", "not well-formed UTF-8"},
      {page + "\xC0\xAF", "not well-formed UTF-8"},  // an overlong "/"
      {"file:///etc/passwd", "only http, https and store links open"},
  };
  log::setEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    clearOpened();
    log::clear();
    const bool opens = !*c.why;
    EXPECT_EQ(open(c.url), opens);
    EXPECT_EQ(opened().size(), opens ? 1u : 0u);
    if (!opens) {
      EXPECT_NE(whyRefused(c.url).find(c.why), std::string::npos) << whyRefused(c.url);
      EXPECT_EQ(log::lines().size(), 1u);
    }
  }
  clearOpened();
  log::setEcho(true);
}

}  // namespace
}  // namespace tw::links
