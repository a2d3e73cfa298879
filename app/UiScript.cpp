/*
 * Turns a script's text into checked command lines and then carries them out against the UI, the
 * touch input and the platform services. Parse splits each line into words, finds its command by
 * name and applies the argument count and the command's check, so a bad line is reported before
 * Run starts anything. Run looks the command up again and calls its handler with the shared
 * UiScriptContext, which carries frame stepping, the output, the collected dumps and the quit
 * flag. Handlers index and read their arguments without testing them again, so lines given to Run
 * must have come through Parse. Commands added by Register are found ahead of the built-in ones.
 */
#include "app/UiScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/UiDump.h"
#include "app/UiPath.h"
#include "platform/Input.h"
#include "platform/Utf8.h"
#include "platform/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"
#include "platform/services/PlatformSignIn.h"
#include "platform/cloud/CloudValue.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace gatehold::app {

namespace {
// Caps that keep a mistyped number from running for hours: ten minutes of frames at 60 a second.
constexpr long long kMaxFrames = 60LL * 600;
// The range errors of `seconds`, `wait-for` and the touch commands spell their limits out as text,
// so a changed cap needs its message changed too.
constexpr double kMaxSeconds = 600;
constexpr double kMaxPixels = 100000;
// A wait for an element may outlast the longest step: a whole match can run before its result
// shows.
constexpr double kMaxWaitSeconds = 3600;
// Kept as text because `wait-for` reads it and prints it exactly like an S from the script. It
// never passes CheckWaitFor, so it has to be a plain decimal within kMaxWaitSeconds.
constexpr const char* kDefaultWaitSeconds = "600";

// Returns no error in any case, so that a handler can end with this call. An unset `stepFrame`
// ends the loop at once; calling an empty std::function would throw.
std::optional<std::string> StepFrames(UiScriptContext& c, long long frames) {
    for (long long i = 0; i < frames && c.stepFrame; ++i) c.stepFrame();
    return std::nullopt;
}

// The screen centre of the element at `path`, or an error. A point where nothing would take the
// press (no raycast target under it) is an error too: the tap would silently do nothing.
std::optional<std::string> CentreOf(const std::string& path, platform::Vector2& centre) {
    std::string error;
    platform::GameObject* element = UiDump::FindElement(path, error);
    if (!element) return error;
    auto* rect = element->GetComponent<platform::RectTransform>();
    if (!rect) return "the element at path " + path + " has no rectangle to tap";
    // Written before the raycast, so `centre` may be set although an error is returned; the
    // callers use it on success alone.
    centre = rect->ScreenCenter();
    if (!platform::EventSystem::Raycast(centre))
        return "nothing takes a press at the centre of " + path + " (" + UiDump::Number(centre.x) + ", " +
               UiDump::Number(centre.y) + ")";
    return std::nullopt;
}

// A path's form (its steps, quotes and indexes) is checked with the rest of the line.
std::optional<std::string> CheckPath(const std::string& path) {
    // The steps are thrown away, since only the form can be judged now: the element may not be
    // shown until earlier commands have run. FindElement looks for it at run time.
    std::vector<UiPathStep> steps;
    std::string error;
    if (!UiPath::Parse(path, steps, error)) return error;
    return std::nullopt;
}

// Indexing `args[0]` relies on Parse having tested the argument count before it calls a check; the
// other checks do the same.
std::optional<std::string> CheckFrames(const UiScriptLine& l) {
    long long n = 0;
    // The cap is 60 * 600 = 36000, so "36000" passes and "36001" does not. "-1" reads as a valid
    // integer and is refused by the sign test.
    if (!UiScript::ReadInt(l.args[0], n) || n < 0 || n > kMaxFrames)
        return "frames: expected a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", got " + l.args[0];
    return std::nullopt;
}

// With the default frame of 1/60 s the longest step, 600 s, comes to 36000 frames, the same as the
// cap on `frames`.
std::optional<std::string> CheckSeconds(const UiScriptLine& l) {
    double s = 0;
    if (!UiScript::ReadFloat(l.args[0], s) || s < 0 || s > kMaxSeconds)
        return "seconds: expected a number of seconds from 0 to 600, got " + l.args[0];
    return std::nullopt;
}

std::optional<std::string> CheckDrag(const UiScriptLine& l) {
    if (auto error = CheckPath(l.args[0])) return error;
    // Arguments 1 and 2 are the signed distances DX and DY, so the cap applies to the magnitude:
    // "-300" is as good as "300".
    for (size_t i = 1; i < 3; ++i) {
        double d = 0;
        if (!UiScript::ReadFloat(l.args[i], d) || std::fabs(d) > kMaxPixels)
            return "drag: expected a distance in screen pixels, got " + l.args[i];
    }
    return std::nullopt;
}

// World touches: every argument a screen coordinate in pixels.
std::optional<std::string> CheckTouch(const UiScriptLine& l) {
    // Serves `touch` with two arguments and `touch-drag` with four, which is why it loops over
    // whatever is there and takes the message's prefix from the line.
    for (const std::string& arg : l.args) {
        double v = 0;
        if (!UiScript::ReadFloat(arg, v) || v < 0 || v > kMaxPixels)
            return l.command + ": expected a screen position in pixels from 0 to 100000, got " + arg;
    }
    return std::nullopt;
}

// The text a `type` line gives: a bare word as written, or a whole word in double quotes read
// with JSON escapes (spaces, quotes, "" for none). Either way well-formed UTF-8.
std::optional<std::string> ReadText(const std::string& word, std::string& text) {
    text.clear();
    if (!word.empty() && word[0] == '"') {
        // The quote that closes the first one must be the last character. For `"a"b` it is at
        // index 2 while the last index is 3, so the word is refused.
        if (UiPath::ClosingQuote(word, 0) != word.size() - 1) return "type: quote the whole text or none of it, got " + word;
        try {
            // The word still has its quotes, which makes it a complete JSON string. The parser
            // resolves the escapes and throws on a bad one or on malformed UTF-8.
            text = nlohmann::json::parse(word).get<std::string>();
        } catch (const std::exception&) {
            return "type: bad escape or UTF-8 in the quoted text " + word;
        }
        return std::nullopt;
    }
    // SplitWords keeps `ab"c d"` as one word, so a quote can turn up in the middle of a bare word
    // and has to be caught here.
    if (word.find('"') != std::string::npos) return "type: quote the whole text or none of it, got " + word;
    std::string decoded;
    // The loop has no increment of its own: DecodeUtf8 moves `pos` on. The text is accepted if
    // decoding and encoding it again gives back the same bytes.
    for (size_t pos = 0; pos < word.size();) platform::utf8::AppendUtf8(decoded, platform::utf8::DecodeUtf8(word, pos));
    if (decoded != word) return "type: the text is not well-formed UTF-8";
    text = word;
    return std::nullopt;
}

std::optional<std::string> CheckType(const UiScriptLine& l) {
    if (auto error = CheckPath(l.args[0])) return error;
    // Decoded just for the error; the handler calls ReadText again on the same word to get the
    // text.
    std::string text;
    return ReadText(l.args[1], text);
}

// The enabled text input at `path`, or an error.
std::optional<std::string> InputAt(const std::string& path, platform::InputField*& input) {
    std::string error;
    platform::GameObject* element = UiDump::FindElement(path, error);
    if (!element) return error;
    // Cleared first, so that a null pointer after the loop means no enabled input was found,
    // whatever the caller passed in.
    input = nullptr;
    // An element can carry several inputs, so disabled ones are passed over and the first enabled
    // one is taken. If all of them are disabled, the error is the same as for having none.
    for (platform::InputField* candidate : element->GetComponents<platform::InputField>())
        if (candidate->IsActiveAndEnabled()) {
            input = candidate;
            break;
        }
    if (!input) return "the element at path " + path + " is not a text input";
    if (!input->interactable) return "the text input at path " + path + " is not interactable";
    return std::nullopt;
}

std::optional<std::string> CheckWaitFor(const UiScriptLine& l) {
    if (auto error = CheckPath(l.args[0])) return error;
    double s = 0;
    // S is optional, so the size test must come first: it keeps `args[1]` from being read when it
    // is absent.
    if (l.args.size() > 1 && (!UiScript::ReadFloat(l.args[1], s) || s < 0 || s > kMaxWaitSeconds))
        return "wait-for: expected a number of seconds from 0 to 3600, got " + l.args[1];
    return std::nullopt;
}

// Checked arguments read by the very parsers that checked them: a value the check let through
// (a denormal such as 1e-40) cannot then fail or read differently when the command runs.
double NumberArg(const std::string& text) {
    // The result of ReadFloat is dropped because the check has already accepted this text; text
    // that had not been checked would quietly read as 0.
    double value = 0;
    UiScript::ReadFloat(text, value);
    return value;
}
long long CountArg(const std::string& text) {
    long long value = 0;
    UiScript::ReadInt(text, value);
    return value;
}
// Coordinates and distances are capped at kMaxPixels, where a float still resolves steps of 1/128
// pixel, so narrowing from double costs nothing visible.
float PixelArg(const std::string& text) { return static_cast<float>(NumberArg(text)); }

// `first` is the index of the X argument and Y follows it: `touch-drag` reads its start from 0 and
// its end from 2.
platform::Vector2 TouchPoint(const UiScriptLine& l, size_t first) {
    return {PixelArg(l.args[first]), PixelArg(l.args[first + 1])};
}

// The touch input takes one fed event of a finger per frame: runs the frames that deliver
// `events` of them, so the touch is over when the command ends.
std::optional<std::string> DeliverTouches(UiScriptContext& c, size_t events) {
    return StepFrames(c, static_cast<long long>(events));
}

const std::map<std::string, UiScript::Command>& Builtins() {
    // Built on the first call, so there is no dependence on the order in which static objects are
    // set up. Each entry gives, in order, the fewest and most arguments, the usage text, the
    // handler and the check; `{}` as the check means none.
    static const std::map<std::string, UiScript::Command> kCommands = {
        {"frames",
         {1, 1, "frames N", [](const UiScriptLine& l, UiScriptContext& c) { return StepFrames(c, CountArg(l.args[0])); },
          CheckFrames}},
        {"seconds",
         {1, 1, "seconds S",
          [](const UiScriptLine& l, UiScriptContext& c) {
              // At 1/60 s a frame, 0.5 s gives 30 frames and 0.51 s gives 30.6, rounded up to 31.
              // If rounding leaves the quotient just above 30, the 1e-6 keeps ceil from adding a
              // frame. 0 s runs none.
              const double s = NumberArg(l.args[0]);
              // Whole frames; a hair under a frame boundary counts as reaching it.
              return StepFrames(c, static_cast<long long>(std::ceil(s / c.frameSeconds - 1e-6)));
          },
          CheckSeconds}},
        {"tap",
         {1, 1, "tap PATH",
          [](const UiScriptLine& l, UiScriptContext&) -> std::optional<std::string> {
              platform::Vector2 centre;
              if (auto error = CentreOf(l.args[0], centre)) return error;
              // No frame is stepped here, so whatever the tap sets off over time needs a later
              // `frames`, `seconds` or `wait-for` to show.
              platform::EventSystem::Tap(centre);
              return std::nullopt;
          },
          [](const UiScriptLine& l) { return CheckPath(l.args[0]); }}},
        {"wait-for",
         {1, 2, "wait-for PATH [S]",
          [](const UiScriptLine& l, UiScriptContext& c) -> std::optional<std::string> {
              // Kept as the script wrote it, so the timeout message repeats the same text.
              const std::string seconds = l.args.size() > 1 ? l.args[1] : kDefaultWaitSeconds;
              // Whole frames, rounded as for `seconds`: a wait of 2 s at 1/60 s a frame is at most
              // 120 frames.
              const long long frames = static_cast<long long>(std::ceil(NumberArg(seconds) / c.frameSeconds - 1e-6));
              // A miss is expected while waiting, so FindElement's reason is not reported.
              std::string ignored;
              // Looked for before each frame and after the last, so an element already shown
              // costs no frame and one that shows in the last frame still counts.
              for (long long i = 0;; ++i) {
                  if (UiDump::FindElement(l.args[0], ignored)) return std::nullopt;
                  // With `frames` at 120 there are up to 121 lookups, and with S at 0 exactly one.
                  // Without `stepFrame` nothing would change between lookups, so the loop gives up
                  // after the first.
                  if (i >= frames || !c.stepFrame) break;
                  c.stepFrame();
              }
              return l.args[0] + " did not show within " + seconds + " s";
          },
          CheckWaitFor}},
        {"type",
         {2, 2, "type PATH TEXT",
          [](const UiScriptLine& l, UiScriptContext&) -> std::optional<std::string> {
              platform::InputField* input = nullptr;
              if (auto error = InputAt(l.args[0], input)) return error;
              std::string text;
              // The result is dropped because CheckType has already run ReadText on this word
              // without an error.
              ReadText(l.args[1], text);
              input->SetText(text);
              return std::nullopt;
          },
          CheckType}},
        {"drag",
         {3, 3, "drag PATH DX DY",
          [](const UiScriptLine& l, UiScriptContext& c) -> std::optional<std::string> {
              platform::Vector2 from;
              if (auto error = CentreOf(l.args[0], from)) return error;
              // DX and DY are offsets from the element's centre. The end point gets no raycast,
              // unlike the start, so a drag may end over nothing.
              platform::Vector2 to = from + platform::Vector2{PixelArg(l.args[1]), PixelArg(l.args[2])};
              // The callback gives Drag a way to advance the game. The test inside keeps an unset
              // `stepFrame` from throwing.
              platform::EventSystem::Drag(from, to, c.dragSteps, [&c] {
                  if (c.stepFrame) c.stepFrame();
              });
              return std::nullopt;
          },
          CheckDrag}},
        {"drag-to",
         {2, 2, "drag-to FROM TO",
          [](const UiScriptLine& l, UiScriptContext& c) -> std::optional<std::string> {
              platform::Vector2 from;
              platform::Vector2 to;
              // Both ends are looked up before the press: a drop target missing is an error with
              // nothing pressed, not a drag that ends nowhere.
              if (auto error = CentreOf(l.args[0], from)) return error;
              if (auto error = CentreOf(l.args[1], to)) return error;
              platform::EventSystem::Drag(from, to, c.dragSteps, [&c] {
                  if (c.stepFrame) c.stepFrame();
              });
              return std::nullopt;
          },
          [](const UiScriptLine& l) -> std::optional<std::string> {
              if (auto error = CheckPath(l.args[0])) return error;
              return CheckPath(l.args[1]);
          }}},
        {"touch",
         {2, 2, "touch X Y",
          [](const UiScriptLine& l, UiScriptContext& c) {
              // The position goes straight to the touch input, with no element lookup and no
              // raycast, so a touch on an empty spot is not an error.
              platform::Input::FeedTap(TouchPoint(l, 0));
              // A tap counts as two fed events, so two frames are run.
              return DeliverTouches(c, 2);
          },
          CheckTouch}},
        {"touch-drag",
         {4, 4, "touch-drag X1 Y1 X2 Y2",
          [](const UiScriptLine& l, UiScriptContext& c) {
              // At least one step, since `steps` is the divisor below and the finger has to move
              // at least once.
              const int steps = std::max(1, c.dragSteps);
              // A negative hold would make the event count at the end too small for the events
              // fed.
              const int hold = std::max(0, c.touchHoldFrames);
              const platform::Vector2 from = TouchPoint(l, 0);
              const platform::Vector2 to = TouchPoint(l, 2);
              platform::Input::FeedTouch(0, platform::TouchPhase::Began, from);
              for (int i = 0; i < hold; ++i) platform::Input::FeedTouch(0, platform::TouchPhase::Stationary, from);
              // Counts from 1, so the first move already leaves `from` and the last covers the
              // whole way: with 5 steps the moves are at 1/5, 2/5 and so on to 5/5, and the
              // release follows at `to`.
              for (int i = 1; i <= steps; ++i)
                  platform::Input::FeedTouch(0, platform::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
              platform::Input::FeedTouch(0, platform::TouchPhase::Ended, to);
              // The 2 stands for the Began and Ended events. With the defaults that is 12 + 5 + 2
              // = 19 frames; fewer would leave events queued for the next command.
              return DeliverTouches(c, static_cast<size_t>(hold + steps) + 2);
          },
          CheckTouch}},
        {"dump",
         {0, 0, "dump",
          [](const UiScriptLine& l, UiScriptContext& c) -> std::optional<std::string> {
              // The cursor lives in the context, so it carries over from one `dump` to the next.
              std::string text = UiDump::Dump(&c.soundCursor);
              // Stored before and regardless of printing, and without the header, so `dumps` holds
              // the bare text even when `out` is null.
              c.dumps.push_back(text);
              if (c.out) {
                  if (c.dumpHeader) *c.out << c.dumpHeader(l);
                  *c.out << text;
              }
              return std::nullopt;
          },
          {}}},
        {"pause",
         {1, 1, "pause S",
          [](const UiScriptLine& l, UiScriptContext&) -> std::optional<std::string> {
              // The application goes to the background for S seconds of wall-clock time: no frame
              // runs meanwhile, and the pause hooks run on the way out and back.
              platform::Engine::SendApplicationPause(true);
              // Only a fake clock can be moved. With any other clock the cast gives null, and the
              // command just sends the two pause notices. The time has to pass between them, so
              // that code handling the return sees S seconds gone.
              if (auto fake = std::dynamic_pointer_cast<platform::FakeWallClock>(platform::WallClock::Current()))
                  fake->AdvanceSeconds(NumberArg(l.args[0]));
              platform::Engine::SendApplicationPause(false);
              return std::nullopt;
          },
          [](const UiScriptLine& l) -> std::optional<std::string> {
              // The limit is a whole day, far above kMaxSeconds: the pause steps no frames, so a
              // long one takes no longer to run.
              double s = 0;
              if (!UiScript::ReadFloat(l.args[0], s) || s < 0 || s > 86400)
                  return "pause: expected a number of seconds from 0 to 86400, got " + l.args[0];
              return std::nullopt;
          }}},
        {"network",
         {1, 1, "network on|off",
          [](const UiScriptLine& l, UiScriptContext&) -> std::optional<std::string> {
              // Any word but "on" would switch the network off; the check lets nothing but "on"
              // and "off" get this far.
              platform::Network::SetReachable(l.args[0] == "on");
              return std::nullopt;
          },
          [](const UiScriptLine& l) -> std::optional<std::string> {
              if (l.args[0] != "on" && l.args[0] != "off") return "network: expected on or off, got " + l.args[0];
              return std::nullopt;
          }}},
        {"ads",
         {2, 2, "ads KIND OUTCOME",
          [](const UiScriptLine& l, UiScriptContext&) -> std::optional<std::string> {
              std::string error;
              if (!platform::AdNetwork::SetOutcomeByName(l.args[0], l.args[1], error)) return "ads: " + error;
              return std::nullopt;
          },
          [](const UiScriptLine& l) -> std::optional<std::string> {
              // The names come joined by "|", and an empty result means the kind is unknown. That
              // case has to be handled first, as there would be no names to list.
              const std::string names = platform::AdNetwork::OutcomeNames(l.args[0]);
              if (names.empty()) return "ads: expected rewarded, interstitial or native, got " + l.args[0];
              // Bars around both sides keep a part of a name from matching: in "|ab|cd|" the
              // search for "|a|" finds nothing, while a bare "a" would be found.
              if (("|" + names + "|").find("|" + l.args[1] + "|") == std::string::npos)
                  return "ads: a " + l.args[0] + " outcome is one of " + names + ", got " + l.args[1];
              return std::nullopt;
          }}},
        {"sign-in",
         {1, 2, "sign-in ok ID|fail",
          [](const UiScriptLine& l, UiScriptContext&) -> std::optional<std::string> {
              // After `fail` there is no second argument, so `args[1]` is read for `ok` alone.
              const bool ok = l.args[0] == "ok";
              // There must be a sign-in waiting at this moment, so the script first has to do
              // whatever starts one.
              if (!platform::PlatformSignIn::Answer(ok, ok ? l.args[1] : std::string()))
                  return std::string("sign-in: no sign-in is waiting for an answer");
              return std::nullopt;
          },
          [](const UiScriptLine& l) -> std::optional<std::string> {
              if (l.args[0] == "fail") {
                  // The table's range of 1 to 2 arguments cannot tell the two forms apart, so the
                  // exact count of each is enforced here.
                  if (l.args.size() != 1) return std::string("sign-in: fail takes no id");
                  return std::nullopt;
              }
              if (l.args[0] != "ok") return "sign-in: expected ok ID or fail, got " + l.args[0];
              if (l.args.size() != 2) return std::string("sign-in: ok needs the player's id");
              // CheckSegment returns the reason an id is refused, or an empty string when it is
              // accepted, so an id unfit for a cloud path stops the script before it runs.
              if (std::string why = platform::CloudPath::CheckSegment(l.args[1]); !why.empty())
                  return "sign-in: the id " + why;
              return std::nullopt;
          }}},
        {"quit",
         {0, 0, "quit",
          [](const UiScriptLine&, UiScriptContext& c) -> std::optional<std::string> {
              // Just sets the flag. Run tests it after the command returns, skips the remaining
              // lines and reports success.
              c.quit = true;
              return std::nullopt;
          },
          {}}},
    };
    return kCommands;
}

std::map<std::string, UiScript::Command>& Added() {
    // Created on first use, so Register also works while other static objects are still being set
    // up.
    static std::map<std::string, UiScript::Command> added;
    return added;
}

// Added commands win, which is how Register replaces a built-in without changing its table. The
// pointer leads into a std::map, so it stays valid when other names are added; registering the
// same name again overwrites what it points to.
const UiScript::Command* FindCommand(const std::string& name) {
    if (auto it = Added().find(name); it != Added().end()) return &it->second;
    if (auto it = Builtins().find(name); it != Builtins().end()) return &it->second;
    return nullptr;
}

std::string Where(const std::string& name, int line) { return name + ":" + std::to_string(line) + ": "; }
}  // namespace

void UiScript::Register(const std::string& name, Command command) { Added()[name] = std::move(command); }
bool UiScript::Has(const std::string& name) { return FindCommand(name) != nullptr; }

bool UiScript::IsDecimal(const std::string& text, bool allowFraction) {
    // Steps over one leading "-". The sign alone is no number, because digits() then finds
    // nothing.
    size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    // Moves `i` past a run of digits and tells whether there was at least one. That is what
    // refuses ".5" and "5.".
    auto digits = [&text, &i] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (allowFraction && i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    // Anything left over fails the text, such as the "e5" of "1e5" or the "x10" of "0x10". For
    // "-0.25" `i` goes 1, 2, 3 and 5, which is the size.
    return i == text.size();
}

bool UiScript::ReadInt(const std::string& text, long long& value) {
    // Tested first because std::stoll skips leading blanks, takes a "+" and stops quietly at
    // trailing text.
    if (!IsDecimal(text, false)) return false;
    try {
        // Throws when the number does not fit, as with one of twenty-five nines; `value` then
        // keeps what it had.
        value = std::stoll(text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool UiScript::ReadFloat(const std::string& text, double& value) {
    // The form is tested first for the same reason as in ReadInt; it also shuts out "inf", "nan"
    // and hexadecimal, which std::stod accepts.
    if (!IsDecimal(text, true)) return false;
    try {
        value = std::stod(text);
    } catch (const std::exception&) {
        return false;
    }
    return std::isfinite(value);
}

bool UiScript::SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            // Runs of blanks give no empty words, because a word is stored only when one has
            // begun.
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word.
            word.clear();
            inWord = false;
        } else if (c == '"') {
            const size_t close = UiPath::ClosingQuote(line, i);
            if (close == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            // Quoted text joins the word in progress. In `Main/"Buy Button"/Label` the quotes are
            // at 5 and 16; the part between them is added with both quotes, `i` jumps to 16, and
            // "/Label" goes on in the same word.
            word += line.substr(i, close - i + 1);
            inWord = true;
            i = close;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to store it.
    if (inWord) words.push_back(std::move(word));
    return true;
}

bool UiScript::Parse(const std::string& text, const std::string& name, std::vector<UiScriptLine>& lines, std::string& error) {
    lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so errors give the line number an editor shows.
        ++number;
        // The rest of a Windows line end. SplitWords does not treat it as a blank, so it would
        // otherwise stick to the last argument.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        UiScriptLine line;
        line.number = number;
        std::vector<std::string> words;
        std::string problem;
        if (!SplitWords(raw, words, problem)) {
            error = Where(name, number) + problem;
            return false;
        }
        // A "#" starts a comment only as the first character of the first word; further along the
        // line it is part of an argument.
        if (words.empty() || words[0][0] == '#') continue;
        line.command = words[0];
        line.args.assign(words.begin() + 1, words.end());
        // The lookup happens now, so a command must be registered before the script that uses it
        // is parsed.
        const Command* command = FindCommand(line.command);
        if (!command) {
            error = Where(name, number) + "unknown command \"" + line.command + "\"";
            return false;
        }
        // The count has to be right before the check runs, since checks index `args` directly.
        const int count = static_cast<int>(line.args.size());
        if (count < command->minArgs || count > command->maxArgs) {
            error = Where(name, number) + "expected \"" + command->usage + "\"";
            return false;
        }
        if (command->check) {
            if (auto problem = command->check(line)) {
                error = Where(name, number) + *problem;
                return false;
            }
        }
        // On a later error `lines` still holds the lines accepted so far, so use it only when
        // Parse returned true.
        lines.push_back(std::move(line));
    }
    return true;
}

bool UiScript::ParseFile(const std::string& file, std::vector<UiScriptLine>& lines, std::string& error) {
    // Binary mode keeps the bytes as they are on every platform; Parse removes the carriage
    // returns.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file;
        return false;
    }
    std::stringstream text;
    // An empty file adds nothing, and Parse then succeeds with no lines.
    text << in.rdbuf();
    return Parse(text.str(), file, lines, error);
}

bool UiScript::Run(const std::vector<UiScriptLine>& lines, const std::string& name, UiScriptContext& context,
                   std::string& error) {
    for (const UiScriptLine& line : lines) {
        // Looked up again because a UiScriptLine holds the command's name, not the command. If the
        // name was registered anew after Parse, the newer handler runs.
        const Command* command = FindCommand(line.command);
        if (!command) {
            error = Where(name, line.number) + "unknown command \"" + line.command + "\"";
            return false;
        }
        // A failure stops the script here, but what the earlier commands did stays done, including
        // the dumps in the context.
        if (auto problem = command->run(line, context)) {
            error = Where(name, line.number) + *problem;
            return false;
        }
        if (context.quit) break;
    }
    return true;
}

}  // namespace gatehold::app
