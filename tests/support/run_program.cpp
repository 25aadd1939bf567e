/*
 * Starts child programs with fork and exec, and for runProgram waits for the end and returns the
 * output. Both entry points go through spawn, which prepares arguments and environment and
 * connects the standard streams. Output travels through temporary files, so a child that writes a
 * lot never blocks on a full pipe while the parent is only polling.
 */
#include "support/run_program.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::string drain(int fd) {
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        s.append(buf, static_cast<std::size_t>(n));
    return s;
}

// Names in extra replace inherited ones: "TZ=UTC" drops the current TZ and is appended below. An
// entry without '=', such as "TZ", drops the variable and adds nothing, so it unsets it for the
// child.
std::vector<std::string> mergedEnv(const std::vector<std::string>& extra) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& x : extra)
            replaced |= x.substr(0, x.find('=')) == name;
        if (!replaced) out.push_back(entry);
    }
    for (const auto& x : extra)
        if (x.find('=') != std::string::npos) out.push_back(x);
    return out;
}

// Everything the child needs, built before the fork: after it the child only
// calls what is safe between fork and exec.
pid_t spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& env, int outFd, int errFd) {
    // The pointers in envp and argv point into these strings and the caller's, which must
    // therefore live until after the fork.
    std::vector<std::string> envStrings = mergedEnv(env);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The child has its own copy of the memory, so the parent may free the vectors on return. If
    // exec fails, the child exits with 127, which runProgram reports as the exit code.
    pid_t pid = ::fork();
    if (pid == 0) {
        // A negative descriptor selects /dev/null for that stream; standard input always gets it.
        int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 0);
        ::dup2(outFd < 0 ? devnull : outFd, 1);
        ::dup2(errFd < 0 ? devnull : errFd, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

} // namespace

pid_t startProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env) {
    return spawn(program, args, env, -1, -1);
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, int timeoutS) {
    ProgramResult r;
    char outName[] = "/tmp/runprog-out-XXXXXX";
    char errName[] = "/tmp/runprog-err-XXXXXX";
    int outFd = ::mkstemp(outName), errFd = ::mkstemp(errName);
    pid_t pid = spawn(program, args, env, outFd, errFd);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutS);
    // WNOHANG makes waitpid return 0 while the child still runs. After a timeout kill, a second,
    // blocking waitpid collects the child and fills in status.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal, the timeout's SIGKILL included, keeps the default -1.
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    // The child shares these files' offsets, which its writes left at the end, hence the rewind
    // before reading.
    r.out = drain(outFd);
    r.err = drain(errFd);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    return r;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
