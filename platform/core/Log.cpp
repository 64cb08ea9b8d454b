/*
 * Sends each log entry to the console and to registered sinks, and turns rich-text colour tags
 * into terminal escapes. The settings and sinks live in one process-wide Registry behind a mutex;
 * Log::Write copies what it needs under that lock and delivers after releasing it. Sinks therefore
 * guard their own data, as FileSink and LogCapture::Sink do. ToTerminal and StripTags share the
 * WalkTags scanner, so both agree on what counts as a tag.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<int, std::shared_ptr<LogSink>> sinks;
    int next = 1;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Info;
};

// Built on first use, so logging also works from the initialisation of other static objects.
Registry& Reg() {
    static Registry r;
    return r;
}

const char* AnsiFor(std::string_view colour) {
    if (colour == "red") return "\033[31m";
    if (colour == "green") return "\033[32m";
    if (colour == "yellow") return "\033[33m";
    if (colour == "blue") return "\033[34m";
    if (colour == "magenta") return "\033[35m";
    if (colour == "cyan") return "\033[36m";
    if (colour == "orange") return "\033[33m";
    if (colour == "white") return "\033[37m";
    // An unknown name, a hex value or different letter case falls back to the terminal's default
    // text colour.
    return "\033[39m";
}

// Walks rich text, calling onText for plain runs and onTag for each tag's inner text.
template <class OnText, class OnTag>
void WalkTags(std::string_view s, OnText onText, OnTag onTag) {
    size_t i = 0;
    while (i < s.size()) {
        size_t open = s.find('<', i);
        if (open == std::string_view::npos) {
            onText(s.substr(i));
            return;
        }
        size_t close = s.find('>', open);
        if (close == std::string_view::npos) {
            onText(s.substr(i));
            return;
        }
        std::string_view inner = s.substr(open + 1, close - open - 1);
        // A tag must start with a letter or '/' and contain no further '<', so "2 < 3 > 1" stays
        // plain text.
        bool looksLikeTag = !inner.empty() && inner.find('<') == std::string_view::npos &&
                            (std::isalpha(static_cast<unsigned char>(inner[0])) || inner[0] == '/');
        if (!looksLikeTag) {
            // Only the text up to and including this '<' is emitted, and the scan resumes right
            // after it. In "a < b <color=red>" the first '<' is thus text and the real tag is
            // still found.
            onText(s.substr(i, open + 1 - i));
            i = open + 1;
            continue;
        }
        onText(s.substr(i, open - i));
        onTag(inner);
        i = close + 1;
    }
}

}  // namespace

void Log::Info(std::string_view text, std::string_view context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, std::string_view context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, std::string_view context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogEntry entry{level, std::string(text), std::string(context)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool console;
    LogLevel minimum;
    {
        std::lock_guard lock(Reg().mutex);
        // The copied shared_ptrs keep a sink alive if another thread removes it meanwhile; such a
        // sink may still receive this entry after RemoveSink has returned.
        for (auto& [id, s] : Reg().sinks) sinks.push_back(s);
        console = Reg().console;
        minimum = Reg().consoleMinimum;
    }
    // The minimum level applies to the console alone; sinks get every entry.
    if (console && level >= minimum) {
        const char* prefix = level == LogLevel::Error     ? "\033[31m[error]\033[0m "
                             : level == LogLevel::Warning ? "\033[33m[warning]\033[0m "
                                                          : "";
        std::string line = prefix + ToTerminal(entry.text);
        if (!entry.context.empty()) line += " \033[90m(" + entry.context + ")\033[0m";
        // The text is passed as an argument, so a percent sign in a message is not read as a
        // format.
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // Called without the registry lock, so a sink that logs or adds another sink does not deadlock
    // on it.
    for (auto& s : sinks) s->Write(entry);
}

int Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Reg().mutex);
    // Ids count up from 1 and are not reused, so a stale id cannot remove a newer sink. The map is
    // ordered by id, so sinks run in the order they were added.
    int id = Reg().next++;
    Reg().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(Reg().mutex);
    Reg().sinks.erase(id);
}

void Log::SetConsole(bool enabled, LogLevel minimum) {
    std::lock_guard lock(Reg().mutex);
    Reg().console = enabled;
    Reg().consoleMinimum = minimum;
}

namespace {
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path) : out_(path, std::ios::app) {}
    void Write(const LogEntry& e) override {
        std::lock_guard lock(mutex_);
        // Indexed by the numeric level, so the order must match LogLevel.
        static const char* names[] = {"info", "warning", "error"};
        out_ << "[" << names[static_cast<int>(e.level)] << "] " << e.text;
        if (!e.context.empty()) out_ << " (" << e.context << ")";
        out_ << '\n';
        // Flushed per entry, so the last lines are not left in the stream's buffer if the process
        // dies.
        out_.flush();
    }

private:
    std::mutex mutex_;
    std::ofstream out_;
};
}  // namespace

int Log::AddFileSink(const std::string& path) {
    return AddSink(std::make_shared<FileSink>(path));
}

std::string Log::ToTerminal(std::string_view richText) {
    std::string out;
    int depth = 0;
    // Open colours, innermost last. In "<color=red>a<color=blue>b</color>c</color>" closing blue
    // emits red again for c, and the last close emits a reset.
    std::vector<std::string> stack;
    WalkTags(
        richText, [&](std::string_view t) { out.append(t); },
        [&](std::string_view tag) {
            if (tag.rfind("color=", 0) == 0) {
                std::string colour(tag.substr(6));
                // Drops the quotes of the form color="red".
                if (!colour.empty() && colour.front() == '"') colour = colour.substr(1, colour.size() - 2);
                stack.push_back(AnsiFor(colour));
                out += stack.back();
                ++depth;
            } else if (tag == "/color" || tag == "color") {
                if (!stack.empty()) stack.pop_back();
                out += stack.empty() ? "\033[0m" : stack.back();
                if (depth > 0) --depth;
            }
        });
    // An unclosed colour would otherwise run on into whatever the terminal prints next.
    if (depth > 0) out += "\033[0m";
    return out;
}

std::string Log::StripTags(std::string_view richText) {
    std::string out;
    WalkTags(
        richText, [&](std::string_view t) { out.append(t); }, [](std::string_view) {});
    return out;
}

// Shared by the capture and the registry, and locked because entries may arrive from several
// threads.
struct LogCapture::Sink : LogSink {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    void Write(const LogEntry& e) override {
        std::lock_guard lock(mutex);
        entries.push_back(e);
    }
};

// id_ is initialised from sink_, so sink_ must stay declared before it in the class.
LogCapture::LogCapture() : sink_(std::make_shared<Sink>()), id_(Log::AddSink(sink_)) {}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

// Returns a copy made under the lock, so the queries below can walk it while other threads go on
// logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->entries;
}

// Compares the text as it was logged, so any colour tags must be part of the expected text.
bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (auto& e : Entries())
        if (e.level == level && e.text == text) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : Entries())
        if (e.text == text) return true;
    return false;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
    for (auto& e : Entries())
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : Entries()) n += e.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->entries.clear();
}

}  // namespace platform
