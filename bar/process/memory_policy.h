// How the bar asks the C library to hold its memory over a long run.
#pragma once

namespace barhost {

// A clock's images are as large as the clock (up to 16384 pixels wide), made
// anew at each change of size. glibc raises the size above which a block gets
// pages of its own to that of the largest block freed, after which the next
// images come from the heap and their pages stay with the process once freed:
// a bar kept for weeks holds what its widest moment needed. The size is fixed
// here at glibc's own starting value, so every large image is given back
// whole when it is freed. Nothing elsewhere (and nothing under a sanitizer,
// whose allocator is its own).
void keepLargeBlocksReturnable();

// Gives the free pages inside the heap back to the system. The heap's end is
// given back by itself, but a block still in use near the end holds every
// free page below it: after the bar was remade at other sizes its memory
// would stay as high as its busiest moment. Called when a change has settled
// (not on the tick): it walks the heap once, well under a millisecond.
void giveBackFreeMemory();

} // namespace barhost
