// Message names, and the trace that prints every message by name when
// PM_TRACE_MESSAGES is set at WinInitialize.
#include "core_fixture.h"
#include "pm/pmx_messages.h"
#include "support/case_names.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Name {
    ULONG msg;
    const char* name;
};

using testnames::PrintTo; // a case prints as its own words

const Name kNames[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_QUERYWINDOWPARAMS, "WM_QUERYWINDOWPARAMS"},
    {WM_BUTTON2CLICK, "WM_BUTTON2CLICK"},
    {BM_CLICK, "BM_CLICK"},
    {LM_QUERYITEMTEXT, "LM_QUERYITEMTEXT"},
    {MM_ITEMIDFROMPOSITION, "MM_ITEMIDFROMPOSITION"},
    {SLM_SETSLIDERINFO, "SLM_SETSLIDERINFO"},
    {WM_USER, "0x1000"},
    {0x8024, "0x8024"},
};

class MessageName : public ::testing::TestWithParam<Name> {};

TEST_P(MessageName, IsThePlatformsNameOrTheNumber) {
    EXPECT_EQ(pmx::messageName(GetParam().msg), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageName, ::testing::ValuesIn(kNames), testnames::caseName);

class MessageTrace : public CoreTest {
  protected:
    // A new session, so that WinInitialize reads the switch as it is now.
    void restart(const char* value) {
        if (value)
            setenv("PM_TRACE_MESSAGES", value, 1);
        else
            unsetenv("PM_TRACE_MESSAGES");
        WinTerminate(hab);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_TRUE(WinRegisterClass(hab, kRecClass, recProc, 0, kRecWords));
        a = create(HWND_DESKTOP, 1);
        b = create(HWND_DESKTOP, 2);
        // a answers WM_COMMAND by sending b a WM_CONTROL: one level deeper.
        reply([this](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
            if (hwnd == a && msg == WM_COMMAND) WinSendMsg(b, WM_CONTROL, mp(7), MPVOID);
            return std::nullopt;
        });
    }
    void TearDown() override {
        unsetenv("PM_TRACE_MESSAGES");
        CoreTest::TearDown();
    }
    // Sends, posts and dispatches; returns what went to stderr meanwhile.
    std::string traceOfSomeMessages() {
        testing::internal::CaptureStderr();
        WinSendMsg(a, WM_COMMAND, mp(5), mp(6));
        WinPostMsg(a, WM_USER + 2, MPVOID, MPVOID);
        pump();
        return testing::internal::GetCapturedStderr();
    }
    static std::string hex8(HWND h) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(h));
        return buf;
    }
    HWND a = NULLHANDLE, b = NULLHANDLE;
};

TEST_F(MessageTrace, PrintsEveryMessageByNameWithWindowAndParameters) {
    restart("1");
    EXPECT_EQ(traceOfSomeMessages(),
              "pm: sent       WM_COMMAND           hwnd 0x" + hex8(a) + " mp1 0x5 mp2 0x6\n" +
                  "pm:   sent       WM_CONTROL           hwnd 0x" + hex8(b) + " mp1 0x7 mp2 0x0\n" +
                  "pm: posted     0x1002               hwnd 0x" + hex8(a) + " mp1 0x0 mp2 0x0\n" +
                  "pm: dispatched 0x1002               hwnd 0x" + hex8(a) + " mp1 0x0 mp2 0x0\n");
}

TEST_F(MessageTrace, IsOffByDefaultAndForZero) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "0"}) {
        restart(value);
        EXPECT_EQ(traceOfSomeMessages(), "") << (value ? value : "(unset)");
    }
}

} // namespace
