// Runs a program to the end and collects its exit status and output.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramResult {
    int exitCode = -1; // -1: killed by a signal or not started
    std::string out;
    std::string err;
};

// Arguments without the program name; env entries "NAME=value" are added to
// (or replace in) the current environment. A watchdog kills it after timeoutS.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, int timeoutS = 60);

// Starts it in the background, standard streams on /dev/null; env as above.
// The caller waits for it (waitpid).
pid_t startProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {});

std::string readWholeFile(const std::string& path);
