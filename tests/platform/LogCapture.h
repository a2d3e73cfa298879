#pragma once
// Collects what is logged while it lives.
#include "platform/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace gatehold::test {

class LogCapture {
public:
    LogCapture() {
        id_ = platform::Log::AddSink(
            [this](platform::LogLevel level, const std::string& message) { lines_.emplace_back(level, message); });
    }
    ~LogCapture() { platform::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(platform::LogLevel level) const {
        int count = 0;
        for (const auto& [l, message] : lines_) count += l == level;
        return count;
    }
    // Whether a line of `level` contains `text`.
    bool Has(platform::LogLevel level, const std::string& text) const {
        for (const auto& [l, message] : lines_)
            if (l == level && message.find(text) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }
    // Every line, one a line, for failure messages.
    std::string Text() const {
        std::string text;
        for (const auto& [l, message] : lines_) text += message + "\n";
        return text;
    }

private:
    int id_ = 0;
    std::vector<std::pair<platform::LogLevel, std::string>> lines_;
};

}  // namespace gatehold::test
