#include "ambience/PEDestoryTimed.h"

namespace tw {

TW_BIND(PEDestoryTimed) {}

}  // namespace tw
