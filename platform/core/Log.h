#pragma once
// The engine's log: lines without levels, written to every sink in order. The game's debug lines go
// through exactly as written. Lines written before any sink is attached (problems found while the engine
// starts, such as a corrupt preference store) are kept and given to every sink as it is added.

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

class Log {
public:
    void Write(std::string_view line);
    /// Attaches a sink; it first receives the lines written before the first sink was attached.
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const LogSink* sink);

private:
    static constexpr size_t kMostEarlyLines = 256;
    std::vector<std::shared_ptr<LogSink>> sinks_;
    std::vector<std::string> early_;
    bool attached_ = false;
};

class StderrSink final : public LogSink {
public:
    void Write(std::string_view line) override;
};

/// Appends every line to a file (created or truncated when the sink opens).
class FileSink final : public LogSink {
public:
    explicit FileSink(const std::string& path);
    bool ok() const { return static_cast<bool>(out_); }
    void Write(std::string_view line) override;

private:
    std::ofstream out_;
};

/// Keeps every line in memory, for tests.
class CaptureSink final : public LogSink {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }
    bool Contains(std::string_view text) const;
    int Count(std::string_view exactLine) const;
    std::vector<std::string> lines;
};

}  // namespace ms
