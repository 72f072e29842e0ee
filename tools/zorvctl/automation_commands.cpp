// zorvctl windows|click|dblclick|mouse|key|tray|close|sysmenu|syscommand|msgbox|answer|broadcast|
// screenshot|idle|advance|raw: requests to a running program's automation socket. Each prints the
// program's answer as JSON; the exit code is 0 when it says ok, 1 when it answers with an error, and
// 2 when no such program listens on the machine.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "platform/desktop/automation/automation_client.h"
#include "tools/zorvctl/commands.h"

namespace zorvctl {

namespace {

using nlohmann::json;

// Lives behind a shared_ptr because CLI11 writes --program into it while parsing, long after the
// function that registered the verb has returned.
struct Target {
    std::string program = "zorv795";
};

// Turns the outcome of one request into an exit code. The whole answer goes to stdout even when it
// reports an error, and the reason goes to stderr, so stdout holds nothing but JSON.
int Send(const Target& target, const json& request) {
    try {
        json answer = desktop::AutomationClient::ForProgram(target.program).Request(request);
        std::cout << answer.dump(2) << "\n";
        // An answer without an ok field counts as an error: {} gives exit code 1 and the text "(no
        // reason)".
        if (answer.value("ok", false))
            return 0;
        std::cerr << "zorvctl: " << target.program << " says: " << answer.value("error", "(no reason)")
                  << "\n";
        return 1;
    } catch (const desktop::AutomationError& e) {
        // Here the client threw instead of handing back an answer, which is why the code is 2 and
        // not 1.
        std::cerr << "zorvctl: " << e.what() << "\n";
        return 2;
    }
}

// A verb with --program; build makes its request when it runs.
CLI::App* Verb(CLI::App& app, const char* name, const char* help, std::shared_ptr<Target> target,
               std::function<json()> build) {
    CLI::App* verb = app.add_subcommand(name, help);
    // The option is bound to the string inside target, so the target must outlive parsing. A name
    // outside the list fails the check, and the callback below does not run.
    verb->add_option("--program", target->program, "the program to talk to")
        ->check(CLI::IsMember({"zorv795", "zorv7ui"}))
        ->capture_default_str();
    // The callback holds its own copies of target and build, which keeps the bound strings alive
    // for as long as the verb exists. build runs only here, once parsing has filled in the
    // options; run at registration it would see nothing but defaults.
    verb->callback([target, build] { ExitCode() = Send(*target, build()); });
    return verb;
}

// A coordinate that is not given on the command line goes out as -1.
struct PointArgs {
    int x = -1, y = -1;
    std::string window, control, button = "left";
};

// The name serves both as the verb and as the request's cmd. The callback keeps only the pointer,
// so pass a string literal or something else that outlives app.
void AddPointVerb(CLI::App& app, const char* name, const char* help) {
    auto target = std::make_shared<Target>();
    auto args = std::make_shared<PointArgs>();
    // A named control wins over coordinates: with x 10, y 20 and --control given, the request
    // carries window and control and no x or y. window is sent even when it is empty.
    CLI::App* verb = Verb(app, name, help, target, [args, name] {
        json request{{"cmd", name}, {"button", args->button}};
        if (!args->control.empty())
            request.update({{"window", args->window}, {"control", args->control}});
        else
            request.update({{"x", args->x}, {"y", args->y}});
        return request;
    });
    verb->add_option("x", args->x, "screen x");
    verb->add_option("y", args->y, "screen y");
    verb->add_option("--window", args->window, "the window of --control (name, caption or class)");
    verb->add_option("--control", args->control, "click the centre of this named control instead");
    verb->add_option("--button", args->button, "left or right")->check(CLI::IsMember({"left", "right"}));
}

} // namespace

void AddAutomationCommands(CLI::App& app) {
    auto plain = std::make_shared<Target>(); // the verbs without arguments of their own
    // The verbs on plain share one Target, so a --program given to one of them sets the string
    // that the others read too.
    Verb(app, "windows", "list the program's windows and their controls", plain, [] {
        // nlohmann::json reads a list of pairs that each begin with a string as an object, so this
        // is {"cmd": "windows"} and not a nested array.
        return json{{"cmd", "windows"}};
    });
    AddPointVerb(app, "click", "click at screen X Y, or at --control on --window");
    AddPointVerb(app, "dblclick", "double-click at screen X Y, or at --control on --window");

    {
        auto target = std::make_shared<Target>();
        // The options below are bound to the elements of this tuple, and the callback shares its
        // ownership. The order is action, x, y, and the std::get indices on both sides must agree
        // with it.
        auto args = std::make_shared<std::tuple<std::string, int, int>>("move", 0, 0);
        auto* verb = Verb(app, "mouse", "a mouse step: down, move or up at screen X Y", target, [args] {
            return json{{"cmd", "mouse"},
                        {"action", std::get<0>(*args)},
                        {"x", std::get<1>(*args)},
                        {"y", std::get<2>(*args)}};
        });
        // The action is not checked against a list here; whatever word is given goes to the
        // program.
        verb->add_option("action", std::get<0>(*args), "down, move or up")->required();
        verb->add_option("x", std::get<1>(*args))->required();
        verb->add_option("y", std::get<2>(*args))->required();
    }
    {
        auto target = std::make_shared<Target>();
        auto key = std::make_shared<std::string>();
        Verb(app, "key",
             "press a key: Tab, Space, Enter, Escape, Up, Down, Left, Right, Home, End, PageUp, PageDown, F4",
             target,
             [key] {
                 // The string is read through the pointer when the verb runs. Capturing its value
                 // instead would send the empty key it has at registration.
                 return json{{"cmd", "key"}, {"key", *key}};
             })
            ->add_option("key", *key)
            ->required();
    }
    {
        auto target = std::make_shared<Target>();
        auto message = std::make_shared<std::string>();
        Verb(app, "tray", "list the tray icons, or send one a mouse notice (dblclick, click, rclick)", target,
             [message] {
                 // One verb, two requests: without a message it asks for the list with cmd tray,
                 // and with one, such as rclick, it sends cmd tray_mouse. The membership check
                 // applies only to a message that was given.
                 return message->empty() ? json{{"cmd", "tray"}}
                                         : json{{"cmd", "tray_mouse"}, {"message", *message}};
             })
            ->add_option("message", *message)
            ->check(CLI::IsMember({"dblclick", "click", "rclick"}));
    }
    // Each pass makes its own target and window string, so the two verbs do not share arguments.
    // Capturing name is sound because it points to a string literal, which outlives the loop.
    for (const char* name : {"close", "sysmenu"}) {
        auto target = std::make_shared<Target>();
        auto window = std::make_shared<std::string>();
        // One side is made a std::string so that == compares the text; two const char pointers
        // would be compared by address.
        Verb(app, name,
             name == std::string("close") ? "click a window's close box" : "list a window's system menu",
             target,
             [window, name] {
                 return json{{"cmd", name}, {"window", *window}};
             })
            ->add_option("window", *window, "name, caption or class")
            ->required();
    }
    {
        auto target = std::make_shared<Target>();
        auto args = std::make_shared<std::pair<std::string, int>>();
        auto* verb = Verb(app, "syscommand", "choose entry INDEX of a window's system menu", target, [args] {
            return json{{"cmd", "syscommand"}, {"window", args->first}, {"index", args->second}};
        });
        verb->add_option("window", args->first)->required();
        verb->add_option("index", args->second)->required();
    }
    // The request's cmd is the plural msgboxes, unlike the verb.
    Verb(app, "msgbox", "list the open message boxes", plain, [] { return json{{"cmd", "msgboxes"}}; });
    {
        auto target = std::make_shared<Target>();
        auto button = std::make_shared<std::string>();
        Verb(app, "answer", "answer the topmost message box", target,
             [button] {
                 return json{{"cmd", "answer"}, {"button", *button}};
             })
            ->add_option("button", *button, "ok, yes, no, cancel, abort, retry, ignore")
            ->required();
    }
    {
        auto target = std::make_shared<Target>();
        // Only the field that belongs to the chosen message is sent: devnode with queryremove,
        // ending with endsession, neither with queryendsession. An option given with another
        // message is accepted and has no effect.
        struct Args {
            std::string message;
            long long devnode = 0;
            bool ending = true;
        };
        auto args = std::make_shared<Args>();
        auto* verb = Verb(app, "broadcast", "send a system broadcast to every window", target, [args] {
            json request{{"cmd", "broadcast"}, {"message", args->message}};
            if (args->message == "queryremove")
                request["devnode"] = args->devnode;
            if (args->message == "endsession")
                request["ending"] = args->ending;
            return request;
        });
        verb->add_option("message", args->message)
            ->required()
            ->check(CLI::IsMember({"queryremove", "queryendsession", "endsession"}));
        verb->add_option("--devnode", args->devnode, "the device node of queryremove");
        // Bound as an option and not as a flag, so it takes a value, as in --ending false. Left
        // out, it is true.
        verb->add_option("--ending", args->ending, "endsession: whether the session ends")
            ->capture_default_str();
    }
    {
        auto target = std::make_shared<Target>();
        auto args = std::make_shared<std::pair<std::string, std::string>>();
        auto* verb = Verb(app, "screenshot", "write a PNG of the screen, or of one window", target, [args] {
            // The path is resolved against the directory zorvctl was started in, because the
            // program may run in another one: shot.png given in /tmp is sent as /tmp/shot.png.
            json request{{"cmd", "screenshot"}, {"path", std::filesystem::absolute(args->first).string()}};
            // Without --window the request has no window field at all, which asks for the whole
            // screen.
            if (!args->second.empty())
                request["window"] = args->second;
            return request;
        });
        verb->add_option("path", args->first, "the PNG file")->required();
        verb->add_option("--window", args->second, "only this window (name, caption or class)");
    }
    Verb(app, "idle", "wait until the program has handled every posted message", plain, [] {
        return json{{"cmd", "idle"}};
    });
    {
        auto target = std::make_shared<Target>();
        auto ms = std::make_shared<long long>(0);
        Verb(app, "advance", "move the manual clock (ZORV_CLOCK=manual) by MS, then wait until idle", target,
             [ms] {
                 // The count is passed on unchanged, with no range check here.
                 return json{{"cmd", "advance"}, {"ms", *ms}};
             })
            ->add_option("ms", *ms)
            ->required();
    }
    {
        auto target = std::make_shared<Target>();
        auto text = std::make_shared<std::string>();
        // Registered without Verb, since a build function must return a request and has no way to
        // stop when the text is not JSON.
        auto* verb = app.add_subcommand("raw", "send one request as JSON and print the answer");
        verb->add_option("json", *text)->required();
        verb->add_option("--program", target->program, "the program to talk to")
            ->check(CLI::IsMember({"zorv795", "zorv7ui"}));
        verb->callback([target, text] {
            // With exceptions turned off, a syntax error yields a discarded value, tested next.
            // Valid JSON of any shape is sent as it stands; {"cmd": "idle"} makes the same request
            // as the idle verb.
            json request = json::parse(*text, nullptr, false);
            if (request.is_discarded()) {
                std::cerr << "zorvctl raw: not JSON: " << *text << "\n";
                ExitCode() = 1;
                return;
            }
            ExitCode() = Send(*target, request);
        });
    }
}

} // namespace zorvctl
