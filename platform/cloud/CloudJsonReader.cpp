#include "platform/cloud/CloudJsonReader.h"

#include <map>
#include <vector>

namespace gatehold::platform {

namespace {

// nlohmann's parser reports a number that does not fit a double with this id.
constexpr int kNumberOverflow = 406;

// Builds the value from the parser's events. The parser itself keeps no recursion; neither does
// this, so only the depth bound decides how deep a value may go.
class BoundedBuilder {
public:
    using Members = CloudValue::object_t;
    using Elements = CloudValue::array_t;

    BoundedBuilder(size_t maxDepth, CloudJsonReader::Problem& problem) : maxDepth_(maxDepth), problem_(problem) {}

    CloudValue& Root() { return root_; }

    bool null() { return Put(CloudValue()); }
    bool boolean(bool value) { return Put(CloudValue(value)); }
    bool number_integer(CloudValue::number_integer_t value) { return Put(CloudValue(value)); }
    bool number_unsigned(CloudValue::number_unsigned_t value) { return Put(CloudValue(value)); }
    bool number_float(CloudValue::number_float_t value, const CloudValue::string_t&) { return Put(CloudValue(value)); }
    bool string(CloudValue::string_t& value) { return Put(CloudValue(std::move(value))); }
    bool binary(CloudValue::binary_t&) { return Fail(Path(true), "binary data is no JSON value"); }

    bool start_object(size_t) { return Open(CloudValue::object()); }
    bool start_array(size_t) { return Open(CloudValue::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(CloudValue::string_t& name) {
        Frame& frame = frames_.back();
        Members& members = frame.value->get_ref<Members&>();
        const auto [at, added] = frame.positions.try_emplace(name, members.size());
        // Appended past the map's own look-up, which scans every member.
        if (added) members.Members::Container::emplace_back(name, CloudValue());
        frame.slot = &(members.begin() + static_cast<std::ptrdiff_t>(at->second))->second;
        frame.key = std::move(name);
        return true;
    }

    bool parse_error(size_t, const std::string&, const CloudValue::exception& error) {
        if (error.id == kNumberOverflow) return Fail(Path(true), "not a finite number");
        problem_.member.clear();
        problem_.message = error.what();
        problem_.notJson = true;
        return false;
    }

private:
    struct Frame {
        CloudValue* value = nullptr;
        // An object's: the member now being read, its place, and every member's place by name.
        CloudValue* slot = nullptr;
        std::string key;
        std::map<std::string, size_t, std::less<>> positions;
    };

    // Where the next value goes.
    CloudValue* Slot() {
        if (frames_.empty()) return &root_;
        Frame& frame = frames_.back();
        if (frame.value->is_array()) {
            Elements& elements = frame.value->get_ref<Elements&>();
            elements.emplace_back();
            return &elements.back();
        }
        return frame.slot;
    }

    bool Put(CloudValue value) {
        *Slot() = std::move(value);
        return true;
    }

    bool Open(CloudValue container) {
        if (frames_.size() > maxDepth_) return Fail(Path(true), "nested deeper than " + std::to_string(maxDepth_));
        CloudValue* slot = Slot();
        *slot = std::move(container);
        // The slot stays put while its container fills: its parent takes no member meanwhile.
        frames_.push_back(Frame{slot, nullptr, {}, {}});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }

    // The member a problem is in. `upcoming`: the innermost list's next entry, not its last.
    std::string Path(bool upcoming) const {
        std::string path;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.value->is_array()) {
                size_t index = frame.value->size();
                if (!(upcoming && i + 1 == frames_.size()) && index > 0) --index;
                path += "[" + std::to_string(index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    bool Fail(std::string member, std::string message) {
        problem_.member = std::move(member);
        problem_.message = std::move(message);
        problem_.notJson = false;
        return false;
    }

    size_t maxDepth_;
    CloudJsonReader::Problem& problem_;
    CloudValue root_;
    std::vector<Frame> frames_;
};

}  // namespace

std::string CloudJsonReader::Problem::Text() const {
    if (notJson) return "not JSON: " + message;
    return member.empty() ? message : member + ": " + message;
}

std::optional<CloudValue> CloudJsonReader::Parse(std::string_view text, Problem& problem, size_t maxDepth) {
    problem = Problem{};
    // The parser takes a NUL for the end of the text and would leave what follows unread.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        problem.message = "a NUL byte at byte " + std::to_string(nul);
        problem.notJson = true;
        return std::nullopt;
    }
    BoundedBuilder builder(maxDepth, problem);
    if (!CloudValue::sax_parse(text.begin(), text.end(), &builder)) {
        if (problem.message.empty()) {
            problem.message = "the text does not read";
            problem.notJson = true;
        }
        return std::nullopt;
    }
    return std::move(builder.Root());
}

}  // namespace gatehold::platform
