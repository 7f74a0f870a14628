/*
 * Passes each line to the attached sinks in the order they were added, and keeps the first lines
 * until there is a sink to take them.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace ms {

void Log::Write(std::string_view line) {
    // Past 256 kept lines, later ones are dropped, so the earliest problems survive.
    if (!attached_ && early_.size() < kMostEarlyLines) early_.emplace_back(line);
    for (const auto& sink : sinks_) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    // Stays true even if every sink is removed, so lines written after that are not kept.
    attached_ = true;
    for (const std::string& line : early_) sink->Write(line);
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    std::erase_if(sinks_, [sink](const std::shared_ptr<LogSink>& s) { return s.get() == sink; });
}

void StderrSink::Write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

FileSink::FileSink(const std::string& path) : out_(path, std::ios::out | std::ios::trunc | std::ios::binary) {}

void FileSink::Write(std::string_view line) {
    // Binary mode leaves the newline as a single byte on every platform.
    out_ << line << '\n';
    // Flushed per line so that the last lines before a crash are not lost in the stream's buffer.
    out_.flush();
}

bool CaptureSink::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int CaptureSink::Count(std::string_view exactLine) const {
    // Counts whole lines that are equal, where Contains accepts a part of one.
    return static_cast<int>(std::count(lines.begin(), lines.end(), exactLine));
}

}  // namespace ms
