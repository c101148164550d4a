// What every fuzz target shares: one quiet engine for the whole run, so each input costs only its own reading.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw::fuzz {

inline Engine& quietEngine() {
  static Engine* engine = [] {
    log::setEcho(false);
    return new Engine();
  }();
  log::clear();
  return *engine;
}

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace tw::fuzz
