// AudioClip: a sound loaded by file name from content/sounds (WAV here; the mixer decodes OGG too).
// Clips are loaded once per run and shared.
#pragma once
#include <string>
#include <string_view>

namespace tw {

struct AudioClip {
  std::string name;     // file name, e.g. "click.wav"
  std::string path;
  double length = 0;    // seconds; 0 when the file could not be read

  // The clip for `name`, or null (reported once) when the file is missing or not a sound.
  static const AudioClip* load(std::string_view name);
};

}  // namespace tw
