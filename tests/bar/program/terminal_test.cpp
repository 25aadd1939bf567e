// The terminal view on a real pseudo-terminal: chosen when the display cannot
// be opened, and given back to the shell on Ctrl+Z and taken again on fg.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kBarhost = BARHOST_PATH;
const std::string kPlugin = SEGCLOCK_PATH;

// What the view writes to take the terminal and to give it back.
const std::string kEnter = "\x1b[?1049h\x1b[?25l\x1b[2J";
const std::string kLeave = "\x1b[0m\x1b[?25h\x1b[?1049l";
const std::string kFirstRow = "\x1b[1;1H";

// A program on the child side of a pseudo-terminal of 80x24.
class Terminal {
  public:
    Terminal(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 24;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            for (const auto& e : env) {
                auto eq = e.find('=');
                if (eq + 1 == e.size())
                    ::unsetenv(e.substr(0, eq).c_str());
                else
                    ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
            std::vector<char*> args;
            for (const auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    ~Terminal() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }

    // Reads until `text` has come after what earlier calls consumed.
    bool expect(const std::string& text, int seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            if (auto at = seen_.find(text, consumed_); at != std::string::npos) {
                consumed_ = at + text.size();
                return true;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0 || !readSome(static_cast<int>(left))) return false;
        }
    }
    // What came since the last expected text, up to `text` (not consumed).
    std::string before(const std::string& text) const {
        auto at = seen_.find(text, consumed_);
        return seen_.substr(consumed_,
                            at == std::string::npos ? std::string::npos : at - consumed_);
    }
    void type(const std::string& keys) {
        [[maybe_unused]] ssize_t n = ::write(master_, keys.data(), keys.size());
    }
    int exitStatus() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& all() const { return seen_; }

  private:
    bool readSome(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return false; // the child side closed
        seen_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string seen_;
    std::size_t consumed_ = 0;
};

std::string printable(const std::string& s) {
    std::string out;
    for (char c : s)
        out += (c == '\x1b') ? std::string("\\e") : std::string(1, c);
    return out;
}

// A stale DISPLAY with a terminal at hand: the bar is shown in the terminal,
// after one line saying why.
TEST(TerminalView, ADisplayThatCannotBeOpenedFallsBackToTheTerminal) {
    QTemporaryDir dir;
    Terminal t({kBarhost, "--plugin", kPlugin, "--config", dir.filePath("a.conf").toStdString()},
               {"DISPLAY=:999", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="});
    ASSERT_TRUE(t.expect(kEnter)) << printable(t.all());
    EXPECT_EQ(t.all().substr(0, t.all().find(kEnter)),
              "barhost: cannot open the display ':999'; showing the bar in this terminal "
              "instead\r\n");
    ASSERT_TRUE(t.expect(kFirstRow)) << "the bar drawn: " << printable(t.all());
    t.type("q");
    EXPECT_TRUE(t.expect(kLeave)) << printable(t.all());
    EXPECT_EQ(t.exitStatus(), 0);
}

// A shell with job control runs the bar: Ctrl+Z must hand back the terminal as
// it was (main screen, cursor shown, line editing on) before the bar stops,
// and fg must take it again and draw the bar whole.
TEST(TerminalView, CtrlZGivesTheTerminalBackAndFgTakesItAgain) {
    QTemporaryDir dir;
    const std::string script =
        "set -m\n"
        "\"$0\" --tty --plugin \"$1\" --config \"$2\"\n"
        "echo \"stopped with $?\"\n"
        "case $(stty -a) in *-icanon*) echo raw ;; *icanon*) echo canonical ;; esac\n"
        "fg >/dev/null\n"
        "echo \"ended with $?\"\n";
    Terminal t({"/bin/bash", "--norc", "--noprofile", "-c", script, kBarhost, kPlugin,
                dir.filePath("a.conf").toStdString()},
               {});
    ASSERT_TRUE(t.expect(kEnter)) << printable(t.all());
    ASSERT_TRUE(t.expect(kFirstRow)) << printable(t.all());
    t.type("\x1a"); // Ctrl+Z
    ASSERT_TRUE(t.expect(kLeave)) << printable(t.all());
    ASSERT_TRUE(t.expect("stopped with 148")) << printable(t.all()); // 128 + SIGTSTP
    ASSERT_TRUE(t.expect("canonical")) << printable(t.all());
    ASSERT_TRUE(t.expect(kEnter)) << "taken again after fg: " << printable(t.all());
    ASSERT_TRUE(t.expect(kFirstRow)) << "and drawn: " << printable(t.all());
    t.type("q");
    ASSERT_TRUE(t.expect(kLeave)) << printable(t.all());
    EXPECT_TRUE(t.expect("ended with 0")) << printable(t.all());
    EXPECT_EQ(t.exitStatus(), 0);
}

} // namespace
