// Dialog units from the real application font.
#pragma once

#include "win/dialog_units.h"

namespace pm::qt {
DialogUnits fontDialogUnits();
}
