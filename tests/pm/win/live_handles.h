// A session with a live handle of every kind: a window with a presentation
// space drawing on its recording surface, and a loaded module (besides the
// fixture's anchor block and queue). The tests hand these to calls that
// expect another kind and then check that nothing happened to them.
#pragma once

#include "core_fixture.h"

#include "pm/bsedos.h"
#include "pm/pmgpi.h"

struct LiveHandles {
    HWND hwnd = NULLHANDLE;
    HPS hps = NULLHANDLE;
    HMODULE hmod = NULLHANDLE;
};

class LiveHandlesTest : public CoreTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The window, its PS (colour CLR_RED, position (3, 4), nothing drawn) and
    // the module are as SetUp left them; the anchor block is still valid.
    void expectLiveHandlesUntouched();

    LiveHandles live;
};
