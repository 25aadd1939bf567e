// Steps that a test runs one after another from inside whatever message loop
// is dispatching (a pop-up menu's, a dialog's): one step per posted message.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace segtest {

class Script {
  public:
    // A step returns false when what it waits for has not happened yet; it is
    // tried again at the next dispatch, a bounded number of times.
    void add(std::string name, std::function<bool()> step);
    void start();
    bool finished() const { return next_ == steps_.size(); }

  private:
    struct Step {
        std::string name;
        std::function<bool()> run;
    };
    void schedule();
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int tries_ = 0;
};

} // namespace segtest
