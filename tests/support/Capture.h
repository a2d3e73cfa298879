/*
 * Each recorder subscribes to its platform source in the constructor, appends every line it
 * receives to a public vector, and unsubscribes in the destructor. Tests then search that vector
 * by substring. Lines sent before construction are missed, so a recorder has to exist before the
 * step under test.
 */
#pragma once
// Test helpers that record what the game logged and traced while they live.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Trace.h"

namespace gatehold::test {

class LogRecorder {
public:
    LogRecorder() {
        id_ = platform::Log::AddSink([this](platform::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    }
    ~LogRecorder() { platform::Log::RemoveSink(id_); }
    // The sink holds this object's address and the destructor removes it by id, so a copy would
    // receive no lines and would remove the original's sink.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    int Count(platform::LogLevel level, const std::string& text) const {
        int n = 0;
        // An empty text is found in every line, so Count(level, "") gives the total for that
        // level.
        for (auto& [l, line] : lines) n += (l == level && line.find(text) != std::string::npos) ? 1 : 0;
        return n;
    }
    bool Has(platform::LogLevel level, const std::string& text) const { return Count(level, text) > 0; }

    std::vector<std::pair<platform::LogLevel, std::string>> lines;

private:
    int id_;
};

class TraceRecorder {
public:
    TraceRecorder() {
        id_ = platform::Trace::Add([this](int64_t frame, const std::string& line) { lines.emplace_back(frame, line); });
    }
    ~TraceRecorder() { platform::Trace::Remove(id_); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // The frame of the first line containing `text`, or -1.
    int64_t FrameOf(const std::string& text) const {
        for (auto& [frame, line] : lines)
            if (line.find(text) != std::string::npos) return frame;
        return -1;
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Lines are counted, not occurrences: a line holding the text twice adds 1.
        for (auto& [frame, line] : lines) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::pair<int64_t, std::string>> lines;

private:
    int id_;
};

}  // namespace gatehold::test
