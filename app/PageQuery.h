// PageQuery: what a page's test asks the running game, by one text question, so that a browser test taps
// where a widget really is and checks what really changed (it never moves anything itself):
//   "scene"          the running scene's name
//   "frames"         how many frames the engine has run
//   "store KEY"      the stored integer under KEY, or "" when none is stored
//   "centre PATH"    the screen pixel "x y" (origin top left) at the centre of the active widget PATH
//   "position TAG"   the world position "x y z" of the first active object tagged TAG
//   "prompt"         "1" while the walking rider is within reach of a vehicle to get in, else "0"
//   "towards TAG"    the stick push "x y" (right, up) that walks the rider towards the object tagged TAG
//   "driving"        "1" while the rider sits in the active vehicle, else "0"
// Anything else, or a widget or object not found, answers "". In a page it is exported as tw_page_query.
#pragma once
#include <string>
#include <string_view>

namespace tw {

std::string pageQuery(std::string_view question);

}  // namespace tw
