// A desktop file of the list may use xcb.
#include <xcb/xcb.h>
