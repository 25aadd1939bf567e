#include "ctl/standard_controls.h"

namespace pm {

void registerStandardControls() {
    registerButtonClass();
    registerStaticClass();
    registerEntryFieldClass();
    registerComboBoxClass();
    registerSliderClass();
}

} // namespace pm
