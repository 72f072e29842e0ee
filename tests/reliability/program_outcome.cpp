/*
 * Runs one program entry and gathers its exit codes, boxes and stderr in a ProgramOutcome. Stderr
 * is caught by pointing this process's own descriptor 2 at a temporary file, which the started
 * programs inherit, so the capture must begin before the first start and be read before it is
 * destroyed. Command-line programs simply run to their end, while programs with a screen are
 * driven box by box. Both ways end in Record, which alone decides what counts as a crash.
 */
#include "tests/reliability/program_outcome.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/win/machine.h"
#include "tests/support/running_program.h"

namespace zorvtest {

namespace {

using nlohmann::json;

// Sends this process's stderr, and so that of the programs it starts, to a file while it lives.
class StderrToFile {
public:
    StderrToFile() : file_(std::tmpfile()), saved_(::dup(2)) {
        // Flushed first, so that text this process wrote earlier goes to the old stderr and not
        // into the capture.
        std::fflush(stderr);
        ::dup2(::fileno(file_), 2);
    }
    ~StderrToFile() {
        ::dup2(saved_, 2);
        ::close(saved_);
        std::fclose(file_);
    }
    std::string Text() {
        // Programs that inherited the descriptor share its file position, so this is for when they
        // are done: after the rewind, their output could land over the start.
        std::fflush(stderr);
        std::rewind(file_);
        std::string text;
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += char(c);
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

void Record(ProgramOutcome& outcome, int exitCode) {
    outcome.exitCodes.push_back(exitCode);
    // The flag sticks: exit codes 0, -1, 0 still leave crashed true.
    outcome.crashed |= exitCode == -1;
}

void RunToTheEnd(ProgramOutcome& outcome, const std::vector<std::string>& argv) {
    Record(outcome, RunToEnd(argv));
}

// Answers each box the program opens with the button answer(box) chooses, until done(program) holds
// or the program ends.
void AnswerBoxes(RunningProgram& program, ProgramOutcome& outcome,
                 const std::function<std::string(const json& box)>& answer,
                 const std::function<bool()>& done) {
    for (;;) {
        json box;
        bool finished = false;
        // The condition also hands its findings out through box and finished. done is asked only
        // while no box is open, so an open box is answered before the run can count as finished.
        bool running = program.WaitUntil([&] {
            json open = program.OpenBoxes();
            box = open.empty() ? json() : open.back();
            finished = box.is_null() && done();
            return !box.is_null() || finished;
        });
        if (!running || finished)
            return;
        outcome.boxes.push_back(box["caption"].get<std::string>() + ": " + box["text"].get<std::string>());
        program.Answer(answer(box));
    }
}

void RunScreenProgram(ProgramOutcome& outcome, const std::string& name) {
    RunningProgram program(name);
    if (name == "zorv795") {
        AnswerBoxes(
            program, outcome, [](const json&) { return "ok"; },
            [&] {
                json tray = program.Ask({{"cmd", "tray"}});
                return tray.is_object() && !tray.value("tray", json::array()).empty();
            });
    } else {
        AnswerBoxes(
            program, outcome,
            [](const json& box) {
                // A box with a "yes" button gets "yes" only under the caption "Warning" and "no"
                // under another; a box without that button gets "ok".
                bool removing = box["caption"] == "Warning";
                json buttons = box["buttons"];
                bool asks = std::find(buttons.begin(), buttons.end(), "yes") != buttons.end();
                return asks ? (removing ? "yes" : "no") : "ok";
            },
            [] { return false; });
    }
    // Still running is sound for the manager (it lives in the tray); it is ended with the test's kill.
    Record(outcome, program.Running() ? 0 : program.WaitForExit());
}

} // namespace

bool ProgramOutcome::Says(const std::string& part) const {
    if (stderrText.find(part) != std::string::npos)
        return true;
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const std::string& box) { return box.find(part) != std::string::npos; });
}

ProgramOutcome RunProgramEntry(const std::string& name) {
    ProgramOutcome outcome;
    // Made before any program starts. The screen program's object is gone by the time Text is
    // called, since RunScreenProgram has returned.
    StderrToFile capture;
    if (name == "zorvctl") {
        std::string exported = (win::MachineRoot() / "exported.reg").string();
        for (std::vector<std::string> arguments :
             {std::vector<std::string>{"card", "show"},
              {"card", "set", "1.rate=48000"},
              {"reg", "export", "HKEY_LOCAL_MACHINE\\Software", exported}}) {
            arguments.insert(arguments.begin(), BuildProgram("zorvctl"));
            RunToTheEnd(outcome, arguments);
        }
    } else if (name == "rundll") {
        RunToTheEnd(outcome, {BuildProgram("rundll"), kDriverConfigCall});
    } else {
        RunScreenProgram(outcome, name);
    }
    outcome.stderrText = capture.Text();
    return outcome;
}

} // namespace zorvtest
