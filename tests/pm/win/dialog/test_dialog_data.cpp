/*
 * Builds the test dialog's description in memory: the frame is filled in first, then a small table
 * is turned into its child items. Callers get their own copy and may alter it before making
 * template bytes from it. Table order becomes template order, which the tab and arrow tests depend
 * on.
 */
#include "test_dialog_data.h"

#include "pm/pmwin.h"

pmres::DialogSpec testDialogSpec() {
    pmres::DialogSpec spec;
    spec.frame.classId = WC_FRAME_ID;
    spec.frame.text = "Test";
    spec.frame.style = WS_VISIBLE | FS_DLGBORDER;
    spec.frame.x = 10;
    spec.frame.y = 20;
    spec.frame.cx = 120;
    spec.frame.cy = 90;
    spec.frame.id = 1;
    spec.frame.ctlData = pmres::frameCtlData(FCF_TITLEBAR | FCF_SYSMENU);
    struct Item {
        USHORT id;
        const char* text;
        ULONG style;
    };
    const Item items[] = {
        {11, "~Alpha", WS_TABSTOP | WS_GROUP},
        {12, "~Beta", WS_TABSTOP},
        {13, "~Gamma", 0},
        {14, "~Delta", WS_TABSTOP | WS_DISABLED},
        {15, "~Echo", WS_TABSTOP | WS_GROUP},
        {16, "~Foxtrot", WS_TABSTOP},
    };
    // PM's y grows upwards, so counting down from 60 by 10 puts item 11 at the top and item 16 at
    // y 10.
    SHORT y = 60;
    for (const Item& i : items) {
        pmres::DialogItemSpec s;
        s.className = kItemClass;
        s.text = i.text;
        s.style = WS_VISIBLE | i.style;
        s.x = 8;
        s.y = y;
        s.cx = 40;
        s.cy = 8;
        s.id = i.id;
        spec.frame.children.push_back(s);
        y = static_cast<SHORT>(y - 10);
    }
    return spec;
}
