/*
 * Collects messages as recording procedures report them, filters them on entry and compares what
 * is left with an expected sequence. Filters act only when a message is added, so changing them
 * later leaves earlier entries alone. The comparison walks both lists once, and a failure prints
 * both through the same describe and trace helpers.
 */
#include "support/message_log.h"

#include "pm/pmx_messages.h"

#include <cstdio>
#include <sstream>

namespace pmtest {

MessageLog& log() {
    static MessageLog instance;
    return instance;
}

// An ignored message is dropped even when its window is on the list of wanted ones.
void MessageLog::add(const LoggedMsg& m) {
    if (ignored_.count(m.msg)) return;
    if (!windows_.empty() && !windows_.count(m.hwnd)) return;
    entries_.push_back(m);
}

namespace {

std::string hex(const void* p) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

std::string how(unsigned flags) {
    if (flags & posted) return "posted";
    if (flags & sent) return "sent";
    return "any";
}

bool same(const ExpectedMsg& e, const LoggedMsg& m) {
    if (e.hwnd != NULLHANDLE && e.hwnd != m.hwnd) return false;
    if (e.msg != m.msg) return false;
    // The way of arrival counts only if the expectation names one. Expecting sent (0x01) against a
    // logged posted (0x02) leaves no common bit and fails; expecting both bits accepts either.
    if ((e.flags & (sent | posted)) && !(e.flags & m.flags & (sent | posted))) return false;
    if (!(e.flags & anyMp1) && e.mp1 != m.mp1) return false;
    if (!(e.flags & anyMp2) && e.mp2 != m.mp2) return false;
    return true;
}

} // namespace

std::string describe(const LoggedMsg& m) {
    std::ostringstream s;
    s << "{hwnd " << hex(reinterpret_cast<void*>(static_cast<std::uintptr_t>(m.hwnd))) << ", "
      << pmx::messageName(m.msg) << ", mp1 " << hex(m.mp1) << ", mp2 " << hex(m.mp2) << ", "
      << how(m.flags) << "}";
    return s.str();
}

std::string describe(const ExpectedMsg& m) {
    std::ostringstream s;
    s << "{hwnd ";
    if (m.hwnd == NULLHANDLE)
        s << "any";
    else
        s << hex(reinterpret_cast<void*>(static_cast<std::uintptr_t>(m.hwnd)));
    s << ", " << pmx::messageName(m.msg) << ", mp1 " << ((m.flags & anyMp1) ? "any" : hex(m.mp1))
      << ", mp2 " << ((m.flags & anyMp2) ? "any" : hex(m.mp2)) << ", " << how(m.flags)
      << ((m.flags & optional) ? ", optional" : "") << "}";
    return s.str();
}

std::string MessageLog::trace() const {
    std::ostringstream s;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        s << "  [" << i << "] " << describe(entries_[i]) << "\n";
    return s.str();
}

::testing::AssertionResult MessageLog::matches(const std::vector<ExpectedMsg>& expected) const {
    // Index of the next log entry not yet matched. It moves only on a match: for optional A then B
    // against a log of just B, A is skipped at 0 and B then matches there. The walk never goes
    // back, so an optional entry takes the first message it fits.
    std::size_t a = 0;
    std::ostringstream why;
    bool ok = true;
    for (std::size_t e = 0; e < expected.size(); ++e) {
        if (a < entries_.size() && same(expected[e], entries_[a])) {
            ++a;
            continue;
        }
        if (expected[e].flags & optional) continue;
        why << "expected [" << e << "] " << describe(expected[e]) << " but got "
            << (a < entries_.size() ? describe(entries_[a]) : std::string("the end of the log"))
            << " at [" << a << "]\n";
        ok = false;
        break;
    }
    // Every expected entry is used up here, so anything left in the log is a failure; an empty
    // expectation matches only an empty log.
    if (ok && a != entries_.size()) {
        why << "unexpected extra " << describe(entries_[a]) << " at [" << a << "]\n";
        ok = false;
    }
    if (ok) return ::testing::AssertionSuccess();
    std::ostringstream all;
    for (std::size_t i = 0; i < expected.size(); ++i)
        all << "  [" << i << "] " << describe(expected[i]) << "\n";
    return ::testing::AssertionFailure() << why.str() << "expected sequence:\n"
                                         << all.str() << "recorded sequence:\n"
                                         << trace();
}

} // namespace pmtest
