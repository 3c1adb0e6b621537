#include "support/classic_locale.h"

namespace {

// The classic locale, made once. Should it fail to be made, the null locale
// leaves the thread's own in place.
locale_t classic_locale() noexcept {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

ClassicLocaleScope::ClassicLocaleScope() noexcept : previous_(uselocale(classic_locale())) {}

ClassicLocaleScope::~ClassicLocaleScope() {
    if (previous_ != static_cast<locale_t>(nullptr)) uselocale(previous_);
}
