// The test dialog: a frame with a title bar and a system menu, and items of
// the recording class in two groups:
//   11 "~Alpha"  WS_TABSTOP | WS_GROUP      14 "~Delta"  WS_TABSTOP, disabled
//   12 "~Beta"   WS_TABSTOP                 15 "~Echo"   WS_TABSTOP | WS_GROUP
//   13 "~Gamma"  (no tab stop)              16 "~Foxtrot" WS_TABSTOP
#pragma once

#include "dialog_builder.h"

inline constexpr ULONG kTestDialogId = 100;
inline constexpr char kItemClass[] = "pmtest.Recorder";

pmres::DialogSpec testDialogSpec();
