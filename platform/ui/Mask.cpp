/*
 * Binds the switch for drawing the mask's own image by name.
 */
#include "platform/ui/Mask.h"

namespace tw {

TW_BIND(Mask) { b.field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace tw
