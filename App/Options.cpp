/*
 * Turns the command line into an Options value, or into a refusal with one message to print.
 * ParseOptions reads the arguments left to right and stops at the first bad one. Once they are all
 * read, it settles the kill step and checks the options that depend on each other. KillSteps is
 * the list a kill step's name must be found in. Usage is plain text that nothing here ties to the
 * parser, so an option added or renamed has to be changed in both.
 */
#include "App/Options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Game/types/shop/Purchase.h"

namespace Bustlefield::App {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. ParseOptions accepts a step only if it equals an entry here exactly. Usage writes
// the same twelve names in a shortened form: its fireworks-{launch,double,run}-{unsaved,saved}
// stands for six entries and trophy-stars-{unsaved,saved} for two.
const std::vector<std::string>& KillSteps() {
    static const std::vector<std::string> steps{"order-paid", "delivery-unsaved", "delivery-saved", "delivery-reported",
                                                "fireworks-launch-unsaved", "fireworks-launch-saved",
                                                "fireworks-double-unsaved", "fireworks-double-saved",
                                                "fireworks-run-unsaved", "fireworks-run-saved",
                                                "trophy-stars-unsaved", "trophy-stars-saved"};
    return steps;
}

std::string Usage() {
    return "usage: bustlefield [options]\n"
           "  --headless            run without a window, on a manual clock\n"
           "  --frames N            (headless) stop after N frames\n"
           "  --seconds S           (headless) stop after S seconds of game time\n"
           "  --screenshot FILE.png write the last frame drawn to FILE.png\n"
           "  --screenshot-at N FILE.png\n"
           "                        (headless) also write the frame drawn at frame N to FILE.png\n"
           "                        (may be repeated)\n"
           "  --data DIR            built-in resources folder (default: the Data/ folder)\n"
           "  --save-dir DIR        persistent folder for saves and preferences\n"
           "  --publisher FILE      settings file of the emulated publisher platform\n"
           "  --back-key-at N       press the back key (Escape) at frame N (may be repeated)\n"
           "  --seed N              start the game's random draws from N (the same run twice)\n"
           "  --follow-guide        (headless) play as a new player who follows the tutorial:\n"
           "                        tap what its guide frames, read and close its texts\n"
           "  --play                play a long session: follow the tutorial, then keep playing\n"
           "                        (build, upgrade, buy areas, collect, open and close every\n"
           "                        screen); the run's gate is printed at its end and a dirty\n"
           "                        gate exits with 3. With --seed the same run repeats\n"
           "  --rasterise           (headless) draw the pixels of every frame shown; without it\n"
           "                        only the screenshot's frame is drawn (the game is the same)\n"
           "  --state-hash-every N  (headless) log a hash of the park's state every N frames\n"
           "  --buy PRODUCT[@S]     (headless) buy the product (a name of Data/Shopcore/Inventory.json)\n"
           "                        as the player does, S game seconds (default 3) after the park is up\n"
           "  --kill-at STEP        kill the process (SIGKILL) when it reaches STEP: order-paid,\n"
           "                        delivery-unsaved, delivery-saved, delivery-reported; a fireworks\n"
           "                        launch's fireworks-{launch,double,run}-{unsaved,saved}; a trophy\n"
           "                        tier-up's trophy-stars-{unsaved,saved} (also the environment\n"
           "                        variable BUSTLEFIELD_KILL_AT)\n"
           "  --language zh|en      show the game in Chinese or English, as if chosen in the\n"
           "                        settings (kept for the next start)\n"
           "  --help                this text\n";
}

// An empty result has two meanings, told apart by error: left empty, help was asked for; filled,
// the arguments were refused. Clearing error at the start keeps a caller's old text from turning a
// help request into a failure. A repeated option overwrites its earlier value (--frames 10
// --frames 20 leaves 20), while --screenshot-at and --back-key-at add to a list.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    error.clear();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the argument it returns, so the loop does not read that value as an option
        // of its own. The next argument is taken whatever it looks like, which is how the -5 of
        // "--frames -5" reaches the range check below. On null the message is already set and the
        // caller has only to return.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--follow-guide") {
            o.followGuide = true;
        } else if (a == "--rasterise") {
            o.rasterise = true;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.frames = std::strtol(v, &end, 10);
            // strtol stops at the first character it cannot use, so for "12x" end points at the x
            // and the value is refused.
            if (*end || o.frames < 0) { error = "--frames needs a whole number"; return std::nullopt; }
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            if (*end || o.seconds < 0) { error = "--seconds needs a number"; return std::nullopt; }
        } else if (a == "--state-hash-every") {
            const char* v = value("--state-hash-every");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.stateHashEvery = std::strtol(v, &end, 10);
            // Zero is refused here, unlike for --frames, because this number is an interval
            // between frames.
            if (*end || o.stateHashEvery <= 0) { error = "--state-hash-every needs a whole number of frames"; return std::nullopt; }
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--screenshot-at") {
            const char* n = value("--screenshot-at");
            if (!n) return std::nullopt;
            char* end = nullptr;
            const long frame = std::strtol(n, &end, 10);
            if (*end || frame < 0) { error = "--screenshot-at needs a frame number and a file"; return std::nullopt; }
            // A second call to value takes the argument after the number: "--screenshot-at 120
            // a.png" stores the pair 120 and a.png, and the loop goes on behind the file name.
            const char* file = value("--screenshot-at");
            if (!file) return std::nullopt;
            o.screenshotsAt.emplace_back(frame, file);
        } else if (a == "--data") {
            const char* v = value("--data");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--save-dir") {
            const char* v = value("--save-dir");
            if (!v) return std::nullopt;
            o.saveDir = v;
        } else if (a == "--back-key-at") {
            const char* v = value("--back-key-at");
            if (!v) return std::nullopt;
            char* end = nullptr;
            long at = std::strtol(v, &end, 10);
            if (*end || at < 0) { error = "--back-key-at needs a frame number"; return std::nullopt; }
            o.backKeyAt.push_back(at);
        } else if (a == "--language") {
            const char* v = value("--language");
            if (!v) return std::nullopt;
            const std::string code = v;
            if (code == "zh") o.language = "Chinese Simplified";
            else if (code == "en") o.language = "English";
            else { error = "--language needs zh or en"; return std::nullopt; }
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v, &end, 10);
            // An empty text needs its own test, since strtoull then leaves end on the terminator
            // and *end alone would let it pass. The minus sign needs one too: strtoull accepts it
            // and wraps round, so -1 would become the largest seed.
            if (!*v || *end || *v == '-') { error = "--seed needs a whole number"; return std::nullopt; }
            o.seed = seed;
        } else if (a == "--buy") {
            const char* v = value("--buy");
            if (!v) return std::nullopt;
            std::string text = v;
            const size_t at = text.find('@');
            if (at != std::string::npos) {
                const std::string seconds = text.substr(at + 1);
                char* end = nullptr;
                const double s = std::strtod(seconds.c_str(), &end);
                if (seconds.empty() || *end || s < 0) { error = "--buy PRODUCT@S needs S as a number of seconds"; return std::nullopt; }
                o.buyAfterSeconds = s;
                text.resize(at);
            }
            if (!Shops::ParsePurchase(text)) { error = "--buy: " + text + " names no product"; return std::nullopt; }
            o.buy = text;
        } else if (a == "--kill-at") {
            const char* v = value("--kill-at");
            if (!v) return std::nullopt;
            o.killAt = v;
        } else if (a == "--publisher") {
            const char* v = value("--publisher");
            if (!v) return std::nullopt;
            o.publisher = v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // The environment is asked only when the command line named no step, so --kill-at wins over
    // the variable. The check below covers both sources, so a misspelt variable also stops the
    // start, with a message that speaks of --kill-at.
    if (o.killAt.empty())
        if (const char* env = std::getenv("BUSTLEFIELD_KILL_AT")) o.killAt = env;
    if (!o.killAt.empty()) {
        const auto& steps = KillSteps();
        if (std::find(steps.begin(), steps.end(), o.killAt) == steps.end()) {
            error = "--kill-at: unknown step " + o.killAt;
            return std::nullopt;
        }
    }
    // The checks on pairs of options wait until the loop is done, so their order does not matter:
    // --buy may stand before --headless.
    if (!o.buy.empty() && !o.headless) {
        error = "--buy needs --headless";
        return std::nullopt;
    }
    if (o.play && o.followGuide) {
        error = "--play already follows the tutorial; drop --follow-guide";
        return std::nullopt;
    }
    if (o.followGuide && !o.headless) {
        error = "--follow-guide plays headless; add --headless";
        return std::nullopt;
    }
    if (o.rasterise && !o.headless) {
        error = "--rasterise is for headless runs (a window draws every frame); add --headless";
        return std::nullopt;
    }
    // Zero counts as given, so "--frames 0" without --headless is refused. This test needs both
    // fields to be negative while unset; a default of zero would refuse every run with a window.
    if ((o.frames >= 0 || o.seconds >= 0) && !o.headless) {
        error = "--frames and --seconds run headless; add --headless";
        return std::nullopt;
    }
    return o;
}

}  // namespace Bustlefield::App
