/*
 * Passes on the driver's dialog units, asked afresh on every call.
 */
#include "win/dialog_units.h"

#include "driver/driver.h"

namespace pm {

DialogUnits systemDialogUnits() {
    return driver().dialogUnits();
}

} // namespace pm
