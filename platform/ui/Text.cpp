/*
 * Binds the label's text, size, colour and alignment under their field names.
 */
#include "platform/ui/Text.h"

namespace tw {

TW_BIND(Text) {
  b.field("text", &Text::text);
  b.field("fontSize", &Text::fontSize);
  b.field("color", &Text::color);
  b.field("alignment", &Text::alignment);
}

}  // namespace tw
