/*
 * Passes the slider's value to the background music each frame, using the slider that onStart
 * finds on its own object.
 */
#include "flow/VolumeAdjust.h"

#include "flow/BGMusicHandler.h"
#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(VolumeAdjust) { b.state("mySlider", &VolumeAdjust::mySlider); }

void VolumeAdjust::onStart() { mySlider = object().getComponent<Slider>(); }

void VolumeAdjust::onFrame() {
  Slider* slider = need(mySlider, "mySlider");
  // Fetched anew each frame, so the music object may appear after the slider.
  BGMusicHandler* music = BGMusicHandler::Instance();
  // Without the music object the slider changes nothing.
  if (!slider || !music || !music->source()) return;
  music->source()->volume = slider->value();
}

}  // namespace tw
