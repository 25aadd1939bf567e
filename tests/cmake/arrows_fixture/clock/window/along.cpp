// Along the arrows: its own header, the PM API, the contract.
#include "clock_class.h"
#include "clock_contract/clock_block.h"
#include "pm/pmwin.h"
