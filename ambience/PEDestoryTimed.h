// PEDestoryTimed: an empty marker that older effect templates carry; it has no fields and does nothing.
#pragma once
#include "platform/core/Component.h"

namespace tw {

class PEDestoryTimed : public Behaviour {
  TW_CLASS(PEDestoryTimed, Behaviour)
};

}  // namespace tw
