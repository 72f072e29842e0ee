// zorvctl's card and trace verbs, run as the program.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/card_machine.h"
#include "tests/support/sound_file.h"
#include "virtualcard/signal.h"
#include "virtualcard/trace.h"

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

// Error output is merged into the text, so tests can check refusal messages in it. The arguments
// reach the shell as they are, so a value with blanks or special characters needs its own quotes.
// An exit code of -1 means that the program did not start or did not end by itself.
Outcome Zorvctl(const std::string& arguments) {
    std::string command = "'" ZORV_TEST_BIN_DIR "/zorvctl' " + arguments + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    // Long lines arrive in pieces of up to 511 characters and are joined again. Reading to the end
    // before pclose keeps the program from blocking on a full pipe.
    while (out && std::fgets(buffer, sizeof buffer, out))
        text += buffer;
    int status = out ? ::pclose(out) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// A program's automation socket that answers one request and keeps it.
class OneRequestServer {
public:
    explicit OneRequestServer(const std::filesystem::path& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        // Binding and listening happen before the thread starts, so a client can connect as soon
        // as the constructor returns, even if accept has not been reached yet.
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 1), 0);
        thread_ = std::thread([this] {
            int client = ::accept(fd_, nullptr, nullptr);
            char c;
            // A newline ends the request, so the answer goes out without waiting for the client to
            // close its side.
            while (client >= 0 && ::read(client, &c, 1) == 1 && c != '\n')
                request_ += c;
            const char answer[] = "{\"ok\":true,\"answers\":[1]}\n";
            // The size is one less than the array's, so that the terminating zero is not sent.
            if (client >= 0 && ::write(client, answer, sizeof answer - 1) > 0)
                ::close(client);
        });
    }
    ~OneRequestServer() {
        ::shutdown(fd_, SHUT_RDWR); // ends a wait for a connection that never came
        // Request has already joined the thread if a test called it, and joining again would
        // throw.
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }
    // The thread fills request_ without a lock, so it may be read only after the join. This waits
    // until a client has been served and can be called once.
    nlohmann::json Request() {
        thread_.join();
        return nlohmann::json::parse(request_);
    }

private:
    int fd_;
    std::string request_;
    std::thread thread_;
};

TEST(ZorvctlCard, SetChangesWhatShowPrintsAndRefusesBadSettingsWhole) {
    zorvtest::CardMachine machine(1);
    // The settings apply together: cards=3 makes cards 2 and 3 present in the same command that
    // sets them. Keys count cards from 1 and the JSON array from 0, so "3." is card[2] below.
    EXPECT_EQ(Zorvctl("card set cards=3 2.signal.digital_in=5,6 3.routing.analog_in=0x10203").exitCode, 0);
    Outcome shown = Zorvctl("card show");
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    auto json = nlohmann::json::parse(shown.output);
    EXPECT_EQ(json["cards"], 3);
    EXPECT_EQ(json["card"][1]["signal"]["digital_in"], nlohmann::json::array({5, 6}));
    EXPECT_EQ(json["card"][2]["routing"]["analog_in"], 0x10203);
    EXPECT_EQ(json["card"][2]["present"], true);
    EXPECT_EQ(json["card"][3]["present"], false);
    // The first setting is valid and the second is not, so a count that is still 3 afterwards
    // proves that nothing is applied before the whole command has been checked.
    Outcome bad = Zorvctl("card set cards=1 2.volume.digital_in=1");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("2.volume.digital_in"), std::string::npos) << bad.output;
    EXPECT_EQ(machine.State().cards, 3);
}

TEST(ZorvctlCard, PlaysAFileByItsAbsolutePathAndRefusesOneThatCannotPlay) {
    zorvtest::CardMachine machine(1);
    zorvtest::Sound steady;
    steady.background = 4321;
    zorvtest::WriteSound(machine.root() / "steady.wav", steady);
    zorvtest::WriteSound(machine.root() / "vanishing.wav", steady);
    std::ofstream(machine.root() / "text.wav") << "not sound";
    auto previous = std::filesystem::current_path();
    // The program inherits the working directory, which lets the commands name their files by
    // relative paths.
    std::filesystem::current_path(machine.root());
    // The directory is read back because the system may report it with links resolved, and the
    // paths that zorvctl prints are compared with this form.
    auto here = std::filesystem::current_path();
    Outcome set =
        Zorvctl("card set 1.signal.analog_in=file:steady.wav 1.signal.analog_out=file:vanishing.wav");
    auto before = machine.State();
    // The valid 1.rate=0 comes before the bad file in both refused commands, so comparing the
    // states below would catch a rate that was applied anyway.
    Outcome missing = Zorvctl("card set 1.rate=0 1.signal.digital_in=file:missing.flac");
    Outcome text = Zorvctl("card set 1.rate=0 1.signal.digital_in=file:text.wav");
    // The directory is restored before the first ASSERT, which could otherwise end the test early
    // and leave later tests in the wrong place.
    std::filesystem::current_path(previous);

    ASSERT_EQ(set.exitCode, 0) << set.output;
    auto json = nlohmann::json::parse(Zorvctl("card show").output);
    EXPECT_EQ(json["card"][0]["signal"]["analog_in"], "file:" + (here / "steady.wav").string());
    // Two signals were set to files, and each has a start time of its own.
    EXPECT_EQ(json["card"][0]["signal_start"].size(), 2u);
    const std::tuple<const Outcome&, const char*, const char*> refusals[] = {
        {missing, "missing.flac", "No such file"}, {text, "text.wav", "Format not recognised"}};
    for (const auto& [outcome, file, reason] : refusals) {
        SCOPED_TRACE(file);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.output.find((here / file).string() + ": "), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(reason), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("nothing was changed"), std::string::npos) << outcome.output;
    }
    EXPECT_EQ(machine.State(), before);

    // This process has not read either file yet: the one gone by then plays silence.
    std::filesystem::remove(here / "vanishing.wav");
    using Peaks = std::pair<std::uint16_t, std::uint16_t>;
    using virtualcard::Device;
    const auto& signal = before.card[0].signal;
    // The steady file holds 4321 throughout, so its peak is the same on both channels at the very
    // start.
    EXPECT_EQ(virtualcard::PeakPair(signal[int(Device::AnalogIn)], 0, Device::AnalogIn, 0),
              Peaks(4321, 4321));
    EXPECT_EQ(virtualcard::PeakPair(signal[int(Device::AnalogOut)], 0, Device::AnalogOut, 0), Peaks(0, 0));
}

TEST(ZorvctlCard, SetsARecordWholeOrByFieldAndShowsItsFields) {
    zorvtest::CardMachine machine(2);
    // A record is written as two hexadecimal digits for each byte, so the text is twice as long as
    // the record and byte 128 starts at character 256.
    std::string record(2 * virtualcard::kConfigRecordBytes, '0');
    // The field is stored with its lowest byte first: 96 00 00 00 is 0x96, which is 150.
    record.replace(2 * 128, 8, "96000000"); // DSoundLatency 150
    ASSERT_EQ(Zorvctl("card set 2.config=" + record + " 1.config.GsifLatency=50 fail.setconfig=1").exitCode,
              0);
    auto json = nlohmann::json::parse(Zorvctl("card show").output);
    EXPECT_EQ(json["card"][1]["config"], record);
    EXPECT_EQ(json["card"][1]["config_fields"]["DSoundLatency"], 150);
    EXPECT_EQ(json["card"][0]["config_fields"]["GsifLatency"], 50);
    EXPECT_EQ(json["fail"]["setconfig"], 1);
    EXPECT_EQ(json["onthefly"]["count"], 0);
    // A field must be given by its full name. "Latency" is part of two real names but matches
    // neither.
    Outcome bad = Zorvctl("card set 1.config.Latency=5");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("DSoundLatency"), std::string::npos) << "the names are listed: " << bad.output;
}

TEST(ZorvctlCard, RemoveSendsTheQueryForTheCardsDeviceNodeToTheRunningPrograms) {
    zorvtest::CardMachine machine(2);
    // The exit codes differ by cause: 2 when no running program can be reached, 1 when the card
    // does not exist, 0 once the query has been delivered.
    Outcome unreachable = Zorvctl("card remove 2");
    EXPECT_EQ(unreachable.exitCode, 2);
    EXPECT_NE(unreachable.output.find("no program"), std::string::npos) << unreachable.output;
    EXPECT_EQ(Zorvctl("card remove 3").exitCode, 1);
    // The socket is created only now, since the case above needs a machine on which no program
    // listens.
    OneRequestServer program(machine.root() / "run" / "zorv795.sock");
    Outcome sent = Zorvctl("card remove 2");
    EXPECT_EQ(sent.exitCode, 0) << sent.output;
    EXPECT_EQ(program.Request(), nlohmann::json({{"cmd", "broadcast"},
                                                 {"message", "queryremove"},
                                                 {"devnode", machine.State().card[1].devnode}}));
}

TEST(ZorvctlTrace, PrintsAndClears) {
    zorvtest::CardMachine machine(1);
    // The temporary trace closes at the end of this statement, which writes a line still waiting
    // before zorvctl reads the file.
    virtualcard::Trace(machine.root()).Append(virtualcard::TraceLine().Str("op", "test"));
    Outcome printed = Zorvctl("trace");
    EXPECT_EQ(printed.exitCode, 0);
    // The parser rejects anything after the first JSON value, so this also checks that exactly one
    // line was printed.
    EXPECT_EQ(nlohmann::json::parse(printed.output)["op"], "test");
    EXPECT_EQ(Zorvctl("trace --clear").exitCode, 0);
    EXPECT_TRUE(machine.TraceLines().empty());
}

} // namespace
