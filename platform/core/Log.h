#pragma once
// Developer log. Texts keep their rich-text colour tags; the console sink turns them into terminal
// colours, the file sink keeps them as written. Tests capture lines with a LogCapture.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;  // usually the name of the object that logged, may be empty
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Error(std::string_view text, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});

    // Sinks are process-wide; the returned id removes the sink again.
    static int AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(int id);
    // The console sink is on by default; quiet runs and tests may lower it to a minimum level or turn it off.
    static void SetConsole(bool enabled, LogLevel minimum = LogLevel::Info);
    // Appends every entry, tags kept, to the file (created when missing).
    static int AddFileSink(const std::string& path);

    // "<color=red>x</color>" -> ANSI escape sequences; other tags are dropped.
    static std::string ToTerminal(std::string_view richText);
    // Rich text without any tags.
    static std::string StripTags(std::string_view richText);
};

// Collects log entries while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text, LogLevel level) const;  // exact text of one entry
    bool Contains(std::string_view text) const;
    bool ContainsSubstring(std::string_view part) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
    int id_;
};

}  // namespace platform
