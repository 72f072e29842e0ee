/*
 * Starts programs with fork and execve, connects their standard input and output to the test
 * through pipes, and collects their exit status. Running and Wait share the stored status and the
 * ended flag, so a process is collected once and both can be called again afterwards.
 * RunInChildren forks the test itself instead of starting a program.
 */
#include "tests/support/child_process.h"

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorvtest {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        throw std::runtime_error("pipe");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> args, envp;
    // The pointers lead into the strings of argv and env, so env must be complete before they are
    // taken: growing it could move its strings.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork");
    if (pid_ == 0) {
        // A test that dies (a sanitizer abort) takes its programs with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        // If the child kept in[1], it would never see the end of its own input.
        for (int fd : {in[0], in[1], out[0], out[1]})
            ::close(fd);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // Only the test's own ends stay open here; with out[1] still open, ReadLine would never meet
    // the end of the output.
    input_ = in[1];
    output_ = out[0];
}

ChildProcess::~ChildProcess() {
    if (!ended_ && Running())
        ::kill(pid_, SIGKILL);
    Wait();
    if (input_ >= 0)
        ::close(input_);
    ::close(output_);
}

std::string ChildProcess::ReadLine() {
    std::string line;
    char c;
    // Reads byte by byte so that nothing after the line end is taken from the pipe.
    while (::read(output_, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void ChildProcess::CloseInput() {
    if (input_ >= 0)
        ::close(input_);
    // Keeps the destructor from closing the same number twice.
    input_ = -1;
}

bool ChildProcess::Running() {
    if (ended_)
        return false;
    // With WNOHANG this returns 0 while the program runs; once it has ended, the call also
    // collects it.
    if (::waitpid(pid_, &status_, WNOHANG) == pid_)
        ended_ = true;
    return !ended_;
}

int ChildProcess::Wait() {
    if (!ended_ && ::waitpid(pid_, &status_, 0) == pid_)
        ended_ = true;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int RunToEnd(const std::vector<std::string>& argv) {
    ChildProcess child(argv);
    // A program that reads its input to the end would otherwise wait forever.
    child.CloseInput();
    return child.Wait();
}

bool RunInChildren(int count, const std::function<void(int index)>& work) {
    std::vector<pid_t> children;
    for (int index = 0; index < count; ++index) {
        pid_t pid = ::fork();
        if (pid == 0) {
            work(index);
            ::_exit(0); // no destructors: what the work left unfinished stays so
        }
        children.push_back(pid);
    }
    bool allEnded = true;
    for (pid_t pid : children) {
        int status = 0;
        // The wait stands first in the condition, so each child is collected even after an earlier
        // one failed.
        allEnded = ::waitpid(pid, &status, 0) == pid && status == 0 && allEnded;
    }
    return allEnded;
}

} // namespace zorvtest
