/*
 * Turns the program's arguments into an AppOptions, or into one error sentence for the user, and
 * holds the help text. ParseCommandLine walks the arguments once, left to right, and stops at the
 * first mistake; options that take a value consume the argument after them. Rules that join two
 * options are checked after the walk, so the order in which the user types them does not matter.
 * Usage is plain text with no link to the parser, so a new option has to be added in both places.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace thornvale {
namespace {
// Accepts the text only when the whole of it is one number: "12a" stops at the a and fails, and so
// do an empty text, a leading space or plus sign, and a value too large for T. With an unsigned T
// a minus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
// The language database decides which codes exist; the command line only refuses what cannot be one.
bool LooksLikeLanguageCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')) return false;
    return true;
}
}  // namespace

std::string Usage(bool developer) {
    std::string text =
        "Usage: thornvale [options]\n"
        "  --headless           run without a window, on simulated time (1/60 s per frame)\n"
        "  --frames N           stop after N frames (headless default: 600)\n"
        "  --screenshot FILE    save a PNG of one frame (with --frame N; default: the last frame)\n"
        "  --frame N            the frame of the screenshot, counted from 1\n"
        "  --data-dir DIR       where saves, preferences and logs live\n"
        "                       (default: $XDG_DATA_HOME/thornvale or ~/.local/share/thornvale)\n"
        "  --resources DIR      the packaged resources (default: beside the executable)\n"
        "  --seed N             seed of the game's randomness\n"
        "  --lang CODE          show the game in that language (en, vi)\n"
        "  --developer          show developer-only tools\n"
        "  --debug-physics      outline colliders, triggers and physics queries\n"
        "  --help               show this help\n";
    if (developer)
        text +=
            "Developer options (--scene only with --developer):\n"
            "  --scene NAME         start in that scene instead of Intro (foundation-demo: popups,\n"
            "                       a yes/no question, toasts and a scene transition; battle-sandbox:\n"
            "                       monsters of the first turn against a turret and a thorn patch;\n"
            "                       monster-gallery: every monster in its lane against a dummy hero)\n"
            "  --input FILE         play an input script into a headless run, one command a line:\n"
            "                       wait SECONDS, frames N, click X Y (1920x1080 screen, origin top\n"
            "                       left), press \"PATH\" (a button's object path), key NAME,\n"
            "                       hold NAME SECONDS, screenshot FILE, expect-text \"TEXT\" (exit\n"
            "                       status 3 when no visible label shows it), clock YYYY-MM-DD\n"
            "                       HH:MM:SS, quit; # starts a comment line. The run ends with the\n"
            "                       script; a mistake in it stops the run with its line number\n"
            "  --size WxH           the window's or headless screen's size in pixels (1280x720)\n";
    return text;
}

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the option even after value() moves i on, so the error messages below
        // name the option and not its value.
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop's own ++i then passes over it.
        // With {"--frames", "10"} i goes from 0 to 1 here and to 2 in the loop, which ends.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Works for both the int options and the 64-bit seed. For the seed the test for less than
        // 0 cannot fire; from_chars has already refused a minus sign.
        auto number = [&](auto& out) {
            std::string v;
            if (!value(v)) return false;
            if (!ParseNumber(v, out) || out < 0) {
                error = a + " needs a whole number of 0 or more, not '" + v + "'";
                return false;
            }
            return true;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--developer")
            o.developer = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--debug-physics")
            o.debugPhysics = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
        } else if (a == "--resources") {
            // An empty value is accepted here and leaves the field at its default.
            if (!value(o.resourcesDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "--screenshot needs a file name, not an empty one";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
        } else if (a == "--input") {
            if (!value(o.input)) return std::nullopt;
            if (o.input.empty()) {
                error = "--input needs a file name";
                return std::nullopt;
            }
        } else if (a == "--size") {
            std::string v;
            if (!value(v)) return std::nullopt;
            // "1920x1080" splits at index 4 into 1920 and 1080. The check for a missing x comes
            // first, because npos + 1 wraps to 0 and would hand the whole text on as the height.
            // "1280x720x2" is refused, since "720x2" is not wholly a number.
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 320 || h < 180 || w > 7680 || h > 4320) {
                error =
                    "--size needs a width and height such as 1920x1080 (from 320x180 to 7680x4320), not '" +
                    v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--lang") {
            if (!value(o.language)) return std::nullopt;
            if (!LooksLikeLanguageCode(o.language)) {
                error = "--lang needs a language code such as en or vi, not '" + o.language + "'";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!number(o.frames)) return std::nullopt;
        } else if (a == "--frame") {
            if (!number(o.screenshotFrame)) return std::nullopt;
        } else if (a == "--seed") {
            // The seed is optional, so --seed 0 differs from giving no seed. The number is read
            // into a plain variable first because from_chars fills integers, not optionals.
            uint64_t s = 0;
            if (!number(s)) return std::nullopt;
            o.seed = s;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!o.scene.empty() && !o.developer) {
        error = "--scene is a developer option: add --developer";
        return std::nullopt;
    }
    if (!o.input.empty() && !o.headless) {
        error = "--input plays its script into a headless run: add --headless";
        return std::nullopt;
    }
    // The default of -1 means that no frame was given and passes; number() refuses negative input,
    // so 0 can only come from the user.
    if (o.screenshotFrame == 0) {
        error = "--frame counts from 1";
        return std::nullopt;
    }
    return o;
}

}  // namespace thornvale
