// Everything of the Presentation Manager API that this layer offers.
#pragma once

#include "bsedos.h"
#include "os2def.h"
#include "pmgpi.h"
#include "pmwin.h"
