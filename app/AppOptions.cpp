/*
 * Turns the command line into an AppOptions. Parse walks argv once from left to right, splits off
 * a value joined with "=", and lets the matching branch check the value and store it in the
 * caller's struct. The two helpers only report success or failure, and Parse turns a failure into
 * a message and exit code 2. Rules that tie two flags together are checked after the loop, so the
 * flags may come in either order. A false result means "exit now", which covers the help text as
 * well as errors.
 */
#include "AppOptions.h"

#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/EnumInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

// Accepts the text only if the whole of it is a number in range for T. from_chars skips no spaces
// and takes no plus sign; on "12x" it stops at the x, so ptr falls short of the end and the result
// is false although `out` already holds 12. For an unsigned T a leading minus is refused too.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

// One of an enumeration's names, in any case ("Pending" and "pending" alike).
template <typename E>
bool ParseChoice(std::string_view text, E& out) {
    // The accepted words come from the enumeration's own entries, so there is no list to maintain
    // here. The error messages in Parse and the help text do spell the words out by hand.
    for (const engine::EnumInfo::Entry& entry : engine::EnumInfoOf<E>().Entries()) {
        // Equal length keeps entry.name[i] in range below and stops a prefix such as "pend" from
        // matching "Pending".
        if (entry.name.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < text.size() && same; ++i) {
            // tolower is undefined for negative values other than EOF, which a plain char can hold
            // for non-ASCII bytes, hence the casts.
            same = std::tolower(static_cast<unsigned char>(entry.name[i])) ==
                   std::tolower(static_cast<unsigned char>(text[i]));
        }
        if (same) {
            // Written only on a match, so an unknown word leaves the caller's value as it was.
            out = static_cast<E>(entry.value);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string AppOptions::HelpText() {
    // Defaults are repeated here as plain text. The seed of 1 and the 540x960 window must be
    // changed together with the initialisers in AppOptions.h.
    return "Usage: volleyrun [options]\n"
           "\n"
           "Volley Run: a runner-shooter. Without options it opens the game in a window.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --headless             run without a window at a fixed step of 1/60 s\n"
           "  --frames N             headless: stop after N frames\n"
           "  --levels N             headless: stop after N finished levels, one JSON line each\n"
           "  --bot                  a bot steers instead of holding the middle (headless and\n"
           "                         screenshot runs; in a window it plays at real speed)\n"
           "  --demo                 show the renderer's demo scene instead of the game\n"
           "  --seed S               seed of the game's random numbers (default 1)\n"
           "  --save-dir DIR         keep saves, logs and service files in DIR\n"
           "                         (default: $XDG_DATA_HOME/volleyrun or ~/.local/share/volleyrun)\n"
           "  --screenshot FILE      play the headless session while rendering offscreen and write\n"
           "                         a PNG of the last frame (with --frames N: after N frames,\n"
           "                         default 120; with --levels N: at the latest when N levels end)\n"
           "  --screenshot-every K   with --screenshot: also write every K-th frame as FILE's name\n"
           "                         with the frame number (shot.png: shot-00300.png, ...)\n"
           "  --validate-content     load every config, level and template strictly and exit\n"
           "  --content-dir DIR      read authored content from DIR\n"
           "  --window WxH           window size in pixels (default 540x960)\n"
           "  --remote-config FILE   remote configuration values to use (JSON object of key: value)\n"
           "                         (default: remote_config.json in the data folder)\n"
           "  --analytics-log FILE   write analytics events to FILE, one JSON line each\n"
           "                         (default: analytics.jsonl in the data folder)\n"
           "  --ad-fill none|delayed|ok  whether the stand-in ad network fills ads: never, after\n"
           "                         the configured load times (default), or at once\n"
           "  --ad-show fail|close|ok    how stand-in ads end: the show fails, or the ad appears\n"
           "                         and the headless bot closes it early or watches it (default ok)\n"
           "  --debug-options        show the testers' debug options panel and its DBG trigger\n"
           "                         (on by default in debug builds)\n"
           "  --record FILE          write every frame's time step and pointer events to FILE\n"
           "                         (window or headless; a window run then prints the JSON lines)\n"
           "  --replay FILE          play a recording back in place of the mouse or the bot, with\n"
           "                         its seed; start from the save the recording started from\n"
           "  --report FILE          also write one CSV row per finished level to FILE\n"
           "  --level-map LEVEL      draw level number LEVEL from above into the PNG of --out\n"
           "  --out FILE             where --level-map writes its picture\n"
           "  --purchase success|cancel|failure|pending  what the stand-in store answers to a\n"
           "                         purchase; headless, the bot then buys the no-ads product after\n"
           "                         the first interstitial (pending: approved at the next start)\n";
}

// Flags that are not given keep the value `options` came in with, and a repeated flag overwrites
// the earlier one. After a false return the struct may be half filled, because flags before the
// failing one are already stored. `exitCode` is written only when the result is false.
bool AppOptions::Parse(int argc, char** argv, AppOptions& options, int& exitCode) {
    // Returns false itself so that a branch can report and leave with a single `return fail(...)`.
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "volleyrun: %s\nTry 'volleyrun --help'.\n", message.c_str());
        exitCode = 2;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Accept both "--name value" and "--name=value". A value given with "=" is the flag's
        // own, even when empty: "--save-dir=" must not take the next flag for a folder.
        std::optional<std::string_view> inlineValue;
        // Splits at the first "=", so "--save-dir=a=b" gives the value "a=b". The value must be
        // cut out before `arg` is shortened, since eq + 1 would then lie past its end and substr
        // would throw.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // For the two-word form this moves the loop index forward, so the value is not read again
        // as a flag. The next argument is taken whatever it looks like: "--frames -5" hands over
        // "-5", which the range check then refuses.
        auto needValue = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        static constexpr std::string_view kSwitches[] = {"--help", "--headless", "--bot", "--demo",
                                                         "--validate-content"};
        if (inlineValue && std::find(std::begin(kSwitches), std::end(kSwitches), arg) != std::end(kSwitches)) {
            return fail(std::string(arg) + " takes no value");
        }
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Takes effect as soon as it is reached: later arguments are not examined, while a bad
            // flag before it has already failed.
            std::fputs(HelpText().c_str(), stdout);
            exitCode = 0;
            return false;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--bot") {
            options.bot = true;
        } else if (arg == "--debug-options") {
            options.debugOptions = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--validate-content") {
            options.validateContent = true;
        } else if (arg == "--frames") {
            // The order of the tests matters: needValue fills v, ParseNumber reads it, and only
            // then is the range worth checking. Zero passes and means no limit.
            if (!needValue(v) || !ParseNumber(v, options.frames) || options.frames < 0)
                return fail("--frames needs a whole number of frames");
        } else if (arg == "--levels") {
            if (!needValue(v) || !ParseNumber(v, options.levels) || options.levels < 0)
                return fail("--levels needs a whole number of levels");
        } else if (arg == "--seed") {
            // The seed is unsigned, so ParseNumber already refuses "-1" and no range check is
            // needed.
            if (!needValue(v) || !ParseNumber(v, options.seed)) return fail("--seed needs a whole number");
        } else if (arg == "--save-dir") {
            // An empty folder is refused because an empty saveDir already means "use the default",
            // so it would look as if the flag had not been given.
            if (!needValue(v) || v.empty()) return fail("--save-dir needs a folder");
            options.saveDir = std::string(v);
        } else if (arg == "--content-dir") {
            if (!needValue(v) || v.empty()) return fail("--content-dir needs a folder");
            options.contentDir = std::string(v);
        } else if (arg == "--screenshot") {
            if (!needValue(v) || v.empty()) return fail("--screenshot needs a file name");
            options.screenshotFile = std::string(v);
        } else if (arg == "--remote-config") {
            if (!needValue(v) || v.empty()) return fail("--remote-config needs a file name");
            options.remoteConfigFile = std::string(v);
        } else if (arg == "--analytics-log") {
            if (!needValue(v) || v.empty()) return fail("--analytics-log needs a file name");
            options.analyticsLogFile = std::string(v);
        } else if (arg == "--ad-fill") {
            if (!needValue(v) || !ParseChoice(v, options.adFill)) return fail("--ad-fill needs none, delayed or ok");
        } else if (arg == "--ad-show") {
            if (!needValue(v) || !ParseChoice(v, options.adShow)) return fail("--ad-show needs fail, close or ok");
        } else if (arg == "--purchase") {
            // Parsed into a local first, so the optional becomes set only by a valid word. Whether
            // it is set is also what tells that the flag was given.
            engine::LocalStoreService::Outcome outcome{};
            if (!needValue(v) || !ParseChoice(v, outcome)) {
                return fail("--purchase needs success, cancel, failure or pending");
            }
            options.purchase = outcome;
        } else if (arg == "--record") {
            if (!needValue(v) || v.empty()) return fail("--record needs a file name");
            options.recordFile = std::string(v);
        } else if (arg == "--replay") {
            if (!needValue(v) || v.empty()) return fail("--replay needs a file name");
            options.replayFile = std::string(v);
        } else if (arg == "--report") {
            if (!needValue(v) || v.empty()) return fail("--report needs a file name");
            options.reportFile = std::string(v);
        } else if (arg == "--level-map") {
            // Starts at 1 because 0 in levelMap means that no map was asked for.
            if (!needValue(v) || !ParseNumber(v, options.levelMap) || options.levelMap < 1)
                return fail("--level-map needs a level number, from 1");
        } else if (arg == "--out") {
            if (!needValue(v) || v.empty()) return fail("--out needs a file name");
            options.outFile = std::string(v);
        } else if (arg == "--screenshot-every") {
            if (!needValue(v) || !ParseNumber(v, options.screenshotEvery) || options.screenshotEvery < 1)
                return fail("--screenshot-every needs a whole number of frames, at least 1");
        } else if (arg == "--window") {
            if (!needValue(v)) return fail("--window needs WIDTHxHEIGHT");
            auto x = v.find('x');
            // The npos test must come first. Without it "540" would pass as 540 by 540, since
            // substr(0, npos) and substr(npos + 1), which wraps to 0, both return the whole text.
            // "540x960x2" fails because "960x2" is not entirely a number.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), options.windowWidth) ||
                !ParseNumber(v.substr(x + 1), options.windowHeight) || options.windowWidth < 64 ||
                options.windowHeight < 64)
                return fail("--window needs WIDTHxHEIGHT, each at least 64");
        } else {
            // Plain words without dashes end here as well. An inline value has been cut off by
            // now, so "--foo=1" is reported as '--foo'.
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    // Waits until the loop is over, since --screenshot may come after --screenshot-every.
    if (options.screenshotEvery > 0 && options.screenshotFile.empty()) return fail("--screenshot-every needs --screenshot");
    // Compares two yes/no answers: both given or neither given passes, exactly one fails.
    if ((options.levelMap > 0) != !options.outFile.empty()) return fail("--level-map and --out go together");
    // A run with both flags reads one file while writing the other. The empty test is needed
    // because the two names are also equal when neither flag is given.
    if (!options.recordFile.empty() && options.recordFile == options.replayFile)
        return fail("--record and --replay need different files");
    return true;
}
