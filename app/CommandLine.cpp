#include "app/CommandLine.h"

#include <charconv>

namespace thornvale {
namespace {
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
            "Developer options (with --developer):\n"
            "  --scene NAME         start in that scene instead of Intro (foundation-demo: popups,\n"
            "                       a yes/no question, toasts and a scene transition)\n";
    return text;
}

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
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
    if (o.screenshotFrame == 0) {
        error = "--frame counts from 1";
        return std::nullopt;
    }
    return o;
}

}  // namespace thornvale
