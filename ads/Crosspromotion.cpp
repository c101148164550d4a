/*
 * Binds a menu button's link setting and click operation by name, and opens that link on click.
 */
#include "ads/Crosspromotion.h"

#include "platform/services/LinkOpener.h"

namespace tw {

TW_BIND(Crosspromotion) {
  b.field("promoLink", &Crosspromotion::promoLink);
  b.method("OnCrossPromolink", &Crosspromotion::OnCrossPromolink);
}

void Crosspromotion::OnCrossPromolink() { links::open(promoLink); }

}  // namespace tw
