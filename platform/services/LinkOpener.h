// Opens outbound links (store page, more games, social page, privacy policy).
// Only http, https and store links are accepted, and only links that read as what they open; a link is never
// passed through a shell. Headless runs only
// record what was asked for, so scenarios can check it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::links {
// True when the link was accepted (and, with a display, handed to the system's opener).
bool open(std::string_view url);
// Accepted links so far, oldest first.
const std::vector<std::string>& opened();
void clearOpened();
bool isAllowed(std::string_view url);
// Why `url` is not opened, "" when it is: at most 2,048 characters of well-formed UTF-8, no spaces, control
// characters or characters that reorder text, and an http, https or store scheme.
std::string whyRefused(std::string_view url);
// Percent-encodes a query value (RFC 3986 unreserved characters stay).
std::string encodeQueryValue(std::string_view value);
}  // namespace tw::links
