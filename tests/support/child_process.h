// A program started by a test, with this process's environment (so on the test's machine) plus some
// variables; its standard input and output are pipes to the test. Ended and waited for when it goes.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zorvtest {

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output without the line end; "" at its end.
    std::string ReadLine();
    void CloseInput();
    bool Running();
    // Its exit code (-1 when a signal ended it).
    int Wait();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// Runs a program to its end; its exit code.
int RunToEnd(const std::vector<std::string>& argv);

// Forks count processes that each run work(index) and end; true when every one ended with exit code 0.
bool RunInChildren(int count, const std::function<void(int index)>& work);

} // namespace zorvtest
