/*
 * Turns a message number into text by a linear search of a fixed table, with the number in hex as
 * the fallback. The result is a new string each time, so callers share no buffer.
 */
#include "support/message_names.h"

#include "pm/pm.h"

#include <cstdio>
#include <utility>

namespace pmtest {

namespace {
// The first row with the wanted value wins, so if two names share a number, the earlier row
// decides which is shown. A message left out still prints, as its number.
const std::pair<ULONG, const char*> kNames[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SHOW, "WM_SHOW"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_HELP, "WM_HELP"},
    {WM_PAINT, "WM_PAINT"},
    {WM_TIMER, "WM_TIMER"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_CONTROL, "WM_CONTROL"},
    {WM_INITMENU, "WM_INITMENU"},
    {WM_MENUSELECT, "WM_MENUSELECT"},
    {WM_MENUEND, "WM_MENUEND"},
    {WM_QUERYDLGCODE, "WM_QUERYDLGCODE"},
    {WM_INITDLG, "WM_INITDLG"},
    {WM_MATCHMNEMONIC, "WM_MATCHMNEMONIC"},
    {WM_FOCUSCHANGE, "WM_FOCUSCHANGE"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"},
    {WM_BUTTON1UP, "WM_BUTTON1UP"},
    {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"},
    {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"},
    {WM_BUTTON2UP, "WM_BUTTON2UP"},
    {WM_BUTTON2DBLCLK, "WM_BUTTON2DBLCLK"},
    {WM_BUTTON3DOWN, "WM_BUTTON3DOWN"},
    {WM_BUTTON3UP, "WM_BUTTON3UP"},
    {WM_BUTTON3DBLCLK, "WM_BUTTON3DBLCLK"},
    {WM_CHAR, "WM_CHAR"},
    {WM_BUTTON1CLICK, "WM_BUTTON1CLICK"},
    {WM_BUTTON2CLICK, "WM_BUTTON2CLICK"},
    {WM_BUTTON3CLICK, "WM_BUTTON3CLICK"},
};
} // namespace

std::string messageName(ULONG msg) {
    for (const auto& [value, name] : kNames)
        if (value == msg) return name;
    char buf[16];
    // Four digits are a minimum: 0x2f prints as 0x002f and larger numbers simply grow. The longest
    // 32-bit result, 0xffffffff, takes 11 bytes with its terminator and fits the buffer.
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(msg));
    return buf;
}

} // namespace pmtest
