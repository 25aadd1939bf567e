// An X server of the test's own: Xvfb started on a display it picks itself
// (-displayfd), told to die with the test (PR_SET_PDEATHSIG) and stopped at
// the end of the program. DISPLAY names it, and Qt is told to use X11.
#pragma once

#include <string>

namespace pmtest {

// Starts the server once per program; false (with the reason in `why`) when
// there is none to start. `withoutExtension` names an extension the server
// leaves out (nullptr: none), for a program that tests life without it.
bool startOwnXvfb(std::string* why, const char* withoutExtension = nullptr);

} // namespace pmtest
