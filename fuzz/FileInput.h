// What the file-reading fuzz targets share: each input is written to one file of the content folder's kind, so
// it is read through the same path as the game's own files.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Content.h"

namespace tw::fuzz {

// Writes the input as `<a content folder of this process>/<folder>/<name>` and returns the name; the content
// root is moved there on first use.
inline std::string asContentFile(const char* folder, const std::string& name, const uint8_t* data, size_t size) {
  static const std::filesystem::path root = [] {
    auto r = std::filesystem::temp_directory_path() / ("tw-fuzz-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(r);
    content::setRoot(r.string());
    return r;
  }();
  std::filesystem::create_directories(root / folder);
  std::ofstream(root / folder / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return name;
}

}  // namespace tw::fuzz
