// How `barhost --open` reaches the bar that runs on the same settings: a
// local socket of the abstract namespace (no file to leave behind), named
// after the settings' lock file and the user, which the bar listens on while
// it runs. One request a connection, one line of answer: "ok", or what was
// wrong. Only a process of the bar's own user is heard.
#pragma once

#include <optional>
#include <string>

namespace barhost {

// The socket's name for this lock file and user (without the leading NUL).
std::string openChannelName(const std::string& lockPath, unsigned uid);

class OpenListener {
  public:
    OpenListener() = default;
    ~OpenListener();
    OpenListener(const OpenListener&) = delete;
    OpenListener& operator=(const OpenListener&) = delete;

    // false, with the system's reason, when it cannot listen.
    bool listen(const std::string& lockPath, std::string* reason);
    int fd() const { return fd_; }

    // A request taken from the socket: its text and the line to answer it with.
    struct Call {
        int fd = -1;
        std::string text;
    };
    // The next waiting request of the bar's own user; nullopt when none waits.
    std::optional<Call> take();
    // Sends the answer and ends the call.
    static void answer(Call& call, const std::string& line);

  private:
    int fd_ = -1;
};

// Sends `request` to the bar listening for `lockPath` and returns its answer;
// nullopt, with the reason, when no bar answered.
std::optional<std::string> askRunningBar(const std::string& lockPath, const std::string& request,
                                         std::string* reason);

} // namespace barhost
