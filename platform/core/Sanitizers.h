// Sanitizers: TW_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer and 0 otherwise, under GCC (its
// __SANITIZE_ADDRESS__) and clang (its feature test; clang 14 defines no macro), so what steps aside for the
// sanitizer does so in the test build and the clang-built fuzzers alike.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TW_ADDRESS_SANITIZER
#define TW_ADDRESS_SANITIZER 0
#endif
