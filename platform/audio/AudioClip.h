// AudioClip: a sound loaded by file name from content/sounds (WAV or OGG; the mixer decodes both).
// Clips are loaded once per run and shared. The length comes from the file's header (WAV) or its Ogg
// stream (OGG); for other formats the mixer fills it in when it decodes the file.
#pragma once
#include <string>
#include <string_view>

namespace tw {

struct AudioClip {
  std::string name;     // file name, e.g. "click.wav"
  std::string path;
  double length = 0;    // seconds; 0 while unknown (such a clip plays until stopped)

  // The clip for `name`, or null (reported once) when the file is missing or not a sound.
  static const AudioClip* load(std::string_view name);
  // Records a length measured by decoding (a clip whose length was unknown).
  static void setMeasuredLength(std::string_view name, double seconds);
};

}  // namespace tw
