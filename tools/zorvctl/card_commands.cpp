// zorvctl card show | set KEY=VALUE ... | remove N | reset [--cards N]: the machine's virtual cards,
// changed as the hardware (or another program) would change them while programs run.
#include <filesystem>
#include <iostream>

#include "platform/desktop/automation/automation_client.h"
#include "platform/win/machine.h"
#include "tools/zorvctl/commands.h"
#include "virtualcard/card_control.h"
#include "virtualcard/installation.h"
#include "virtualcard/state_json.h"
#include "virtualcard/state_store.h"

namespace zorvctl {

namespace {

// False, having said what is wrong and what to do, when the state file is damaged.
bool StateIsSound(virtualcard::StateStore& store, const char* command) {
    // Show, Set and Remove ask this before they use the state, so a damaged file is neither
    // printed nor changed. Reset leaves it out on purpose, as it replaces the file.
    if (const auto& problem = store.Problem()) {
        std::cerr << "zorvctl " << command << ": " << virtualcard::DamagedStateAdvice(*problem) << "\n";
        return false;
    }
    return true;
}

int Show() {
    // HaveMachine prints its own message, so this returns without another. The same check opens
    // each of the four verbs, before anything under the machine's root is used.
    if (!HaveMachine("card show"))
        return 1;
    virtualcard::StateStore store(win::MachineRoot());
    if (!StateIsSound(store, "card show"))
        return 1;
    std::cout << virtualcard::StateToJson(store.Current(), true).dump(2) << "\n";
    return 0;
}

// Applies the settings in the order given, all inside one Update. The first bad one ends the loop
// and makes the callback return false, which calls off the change for the good ones before it too.
int Set(const std::vector<std::string>& settings) {
    if (!HaveMachine("card set"))
        return 1;
    std::string error;
    virtualcard::StateStore store(win::MachineRoot());
    if (!StateIsSound(store, "card set"))
        return 1;
    bool stored = store.Update([&](virtualcard::CardsState& state) {
        for (const auto& setting : settings) {
            // Only the first equals sign divides, so a value may contain more of them:
            // N.format=a=b has the key N.format and the value a=b. A setting without one is
            // refused with the text "not KEY=VALUE".
            std::size_t equals = setting.find('=');
            error = equals == std::string::npos
                        ? setting + ": not KEY=VALUE"
                        : virtualcard::ApplyCardSetting(state, std::string_view(setting).substr(0, equals),
                                                        std::string_view(setting).substr(equals + 1));
            if (!error.empty())
                return false;
        }
        return true;
    });
    // error is looked at before stored: a text in it means that a setting was refused, and only
    // without one does a false result mean that the file could not be written.
    if (!error.empty()) {
        std::cerr << "zorvctl card set: " << error << " (nothing was changed)\n";
        return 1;
    }
    if (!stored) {
        std::cerr << "zorvctl card set: cannot write " << virtualcard::StateFile(win::MachineRoot()).string()
                  << "\n";
        return 1;
    }
    return 0;
}

// Sends the device-removal query for the card's device node to every program listening on the
// machine, as unplugging the card would; prints each program's answer.
int Remove(int card) {
    // Only reads the state and sends queries; the card stays present in the state file afterwards.
    if (!HaveMachine("card remove"))
        return 1;
    virtualcard::StateStore store(win::MachineRoot());
    if (!StateIsSound(store, "card remove"))
        return 1;
    const virtualcard::CardsState& state = store.Current();
    // Cards are numbered from 1 but the array starts at 0, so this check also guards the index
    // below: card 2 reads state.card[1], and is refused when only one card is present.
    if (card < 1 || card > state.cards) {
        std::cerr << "zorvctl card remove: the machine has no card " << card
                  << " (cards present: " << state.cards << ")\n";
        return 1;
    }
    // The same request as the broadcast verb makes for queryremove, with the device node looked up
    // from the card's number.
    nlohmann::json request{
        {"cmd", "broadcast"}, {"message", "queryremove"}, {"devnode", state.card[card - 1].devnode}};
    int reached = 0;
    std::error_code ec;
    // Passing ec keeps a missing run directory from throwing: the loop then has no entries,
    // reached stays 0 and the exit code is 2.
    for (const auto& entry : std::filesystem::directory_iterator(win::RunDir(win::MachineRoot()), ec)) {
        if (entry.path().extension() != ".sock")
            continue;
        try {
            // Connects by socket path and not by program name, so every program with a .sock file
            // here is asked.
            nlohmann::json answer = desktop::AutomationClient(entry.path()).Request(request);
            std::cout << entry.path().stem().string() << ": " << answer.dump() << "\n";
            // Counts each program that answered, whatever its answer says.
            ++reached;
        } catch (const desktop::AutomationError&) {
            // a socket left behind by a program that has ended
        }
    }
    if (reached == 0) {
        std::cerr << "zorvctl card remove: no program of the machine can be reached\n";
        return 2;
    }
    return 0;
}

// Writes the state afresh, whatever the file held: the way out of a damaged one.
int Reset(int cards) {
    if (!HaveMachine("card reset"))
        return 1;
    // The count is the only thing carried into the new state; earlier settings are not read or
    // kept.
    if (!virtualcard::CreateInitialState(win::MachineRoot(), cards)) {
        std::cerr << "zorvctl card reset: cannot write "
                  << virtualcard::StateFile(win::MachineRoot()).string() << " with " << cards << " card(s)\n";
        return 1;
    }
    return 0;
}

} // namespace

void AddCardCommands(CLI::App& app) {
    CLI::App* card = app.add_subcommand("card", "The machine's virtual cards");
    card->require_subcommand(1);

    card->add_subcommand("show", "Print the cards' state as JSON")->callback([] { ExitCode() = Show(); });

    CLI::App* set = card->add_subcommand("set", "Change the cards' state: KEY=VALUE ... (all or nothing)");
    // Static, like removed and cards below, because CLI11 keeps a reference to the variable and
    // fills it in after this function has returned. The callbacks can therefore use it without a
    // capture.
    static std::vector<std::string> settings;
    set->add_option(
           "settings", settings,
           "cards, overall, reconfigurable, N.state, N.devnode, N.signal.DEVICE (L,R, demo or file:PATH), N.rate, "
           "N.routing.DEVICE (hex), N.refuse_routing.DEVICE (0, 1 new source, 2 every source), "
           "N.use_count.DEVICE, N.volume.DEVICE, N.mute.DEVICE, N.format, "
           "N.fail.MSG (a private message's result, 0 = answered), N.fail_open.DEVICE (0 = opens), "
           "N.config (the record in hex), N.config.FIELD, fail.COMMAND (0 or 1); "
           "DEVICE is analog_in, digital_in, analog_out or digital_out")
        ->required();
    set->callback([] { ExitCode() = Set(settings); });

    CLI::App* remove =
        card->add_subcommand("remove", "Send the device-removal query for card N to the running programs");
    static int removed = 0;
    // The number is not limited at parsing; Remove compares it with the cards actually present.
    remove->add_option("N", removed, "The card, 1 to 4")->required();
    remove->callback([] { ExitCode() = Remove(removed); });

    CLI::App* reset = card->add_subcommand("reset", "Write the cards' state afresh (a damaged one too)");
    // A reset without --cards leaves a machine with one card.
    static int cards = 1;
    reset->add_option("--cards", cards, "Cards present, 0 to 4")->check(CLI::Range(0, 4));
    reset->callback([] { ExitCode() = Reset(cards); });
}

} // namespace zorvctl
