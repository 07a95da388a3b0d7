/*
 * Reads a text of timed input commands into events sorted by frame, and hands them out as the
 * frames come. Load reads a file and passes it to Parse, which takes each line apart with a
 * LineReader, expands commands such as tap into simpler events, sorts them and checks that each
 * finger goes down before it moves or goes up. Take moves only forward through the sorted entries,
 * so events once taken come again only after Rewind. A drag stays one entry until its frames come,
 * when Take makes its moves.
 */
#include "engine/input/InputScript.h"

#include "engine/core/FromChars.h"

#include "engine/data/DataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Also sizes the finger table in Parse: Finger() admits 0 to 9, so an id can index it unchecked.
constexpr int kMaxFinger = 9;

// What a nav line can name: Parse matches its word against NavDirectionName of each, so a
// direction left out here is unknown to scripts.
constexpr NavDirection kNavDirections[] = {NavDirection::Up,    NavDirection::Down, NavDirection::Left,
                                           NavDirection::Right, NavDirection::Next, NavDirection::Previous,
                                           NavDirection::PageBack, NavDirection::PageOn};

// Eats one line from the front: each reader takes its part off `rest`. It holds only a view of the
// text and a reference to the file name, so both must outlive it.
class LineReader {
public:
    LineReader(std::string_view text, const std::string& file, int line)
        : rest(text), file(file), line(line) {}

    [[noreturn]] void Fail(const std::string& message) const {
        throw DataError(file + ":" + std::to_string(line) + ": " + message);
    }
    bool AtEnd() {
        SkipSpace();
        return rest.empty();
    }
    std::string_view Word() {
        SkipSpace();
        size_t n = 0;
        while (n < rest.size() && !std::isspace(static_cast<unsigned char>(rest[n]))) ++n;
        std::string_view w = rest.substr(0, n);
        rest.remove_prefix(n);
        return w;
    }
    std::string_view Rest() {
        SkipSpace();
        std::string_view r = rest;
        while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.remove_suffix(1);
        rest = {};
        return r;
    }
    // The conversion must use up the whole word: "12x" stops at the x and fails. A number too big
    // for long long gives an error code and fails the same way, before the range is tested.
    long long Integer(const char* what, long long min, long long max) {
        std::string_view w = Word();
        if (w.empty()) Fail(std::string("missing ") + what);
        long long v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size())
            Fail(std::string(what) + " \"" + std::string(w) + "\" is not a whole number");
        if (v < min || v > max)
            Fail(std::string(what) + " " + std::to_string(v) + " is out of range (" + std::to_string(min) +
                 " to " + std::to_string(max) + ")");
        return v;
    }
    // Words such as "nan" and "inf" may convert, so isfinite turns them down; this leaves NaN free
    // to mark an up without a place in Parse.
    float Number(const char* what) {
        std::string_view w = Word();
        if (w.empty()) Fail(std::string("missing ") + what);
        float v = 0;
        auto [end, ec] = FromChars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
            Fail(std::string(what) + " \"" + std::string(w) + "\" is not a number");
        return v;
    }
    Vec2 Point() {
        float x = Number("x");
        float y = Number("y");
        return {x, y};
    }
    int Finger() { return static_cast<int>(Integer("finger", 0, kMaxFinger)); }
    void End() {
        if (!AtEnd()) Fail("unexpected \"" + std::string(Word()) + "\" at the end of the line");
    }

private:
    void SkipSpace() {
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    }
    std::string_view rest;
    const std::string& file;
    int line;
};

}  // namespace

const char* NavDirectionName(NavDirection d) {
    switch (d) {
        case NavDirection::Up:
            return "up";
        case NavDirection::Down:
            return "down";
        case NavDirection::Left:
            return "left";
        case NavDirection::Right:
            return "right";
        case NavDirection::Next:
            return "next";
        case NavDirection::Previous:
            return "previous";
        case NavDirection::PageBack:
            return "pageback";
        case NavDirection::PageOn:
            return "pageon";
    }
    return "?";
}

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
    InputScript script;
    auto& out = script.entries;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        LineReader r(raw, fileName, lineNo);
        if (r.AtEnd()) continue;
        // Only a # that comes first makes the line a comment; after a command it is an error.
        if (raw.find_first_not_of(" \t\r") != std::string_view::npos &&
            raw[raw.find_first_not_of(" \t\r")] == '#')
            continue;

        // 2^40 leaves ample room in a long long for the frames that tap, hold, drag and submit add
        // to it.
        long long frame = r.Integer("frame", 1, 1LL << 40);
        std::string_view command = r.Word();
        if (command.empty()) r.Fail("missing a command after the frame");
        auto push = [&](long long f, InputEvent e) {
            ScriptedEvent s;
            s.frame = f;
            s.line = lineNo;
            s.event = std::move(e);
            out.push_back(std::move(s));
        };
        auto add = [&](long long f, InputEventType type, int finger, Vec2 at) {
            push(f, InputEvent{type, finger, at, {}});
        };
        if (command == "down" || command == "move") {
            int finger = r.Finger();
            Vec2 at = r.Point();
            add(frame, command == "down" ? InputEventType::Down : InputEventType::Move, finger, at);
        } else if (command == "up") {
            int finger = r.Finger();
            // Without a place, where the finger last was (filled in below).
            Vec2 at{NAN, NAN};
            if (!r.AtEnd()) at = r.Point();
            add(frame, InputEventType::Up, finger, at);
        } else if (command == "cancel") {
            add(frame, InputEventType::Cancel, r.Finger(), {});
        } else if (command == "tap" || command == "hold") {
            Vec2 at = r.Point();
            // At frame 10 a tap goes up on frame 11, and a hold of 5 on frame 15.
            long long frames = command == "hold" ? r.Integer("frames", 1, 1LL << 30) : 1;
            int finger = r.AtEnd() ? 0 : r.Finger();
            add(frame, InputEventType::Down, finger, at);
            add(frame + frames, InputEventType::Up, finger, at);
        } else if (command == "drag") {
            Vec2 from = r.Point();
            Vec2 to = r.Point();
            long long frames = r.Integer("frames", 1, kMaxDragSteps);
            int finger = r.AtEnd() ? 0 : r.Finger();
            // A drag of 4 frames from frame 10: down on 10, moves on 11 to 14, the last of them at
            // `to`, up on 15.
            add(frame, InputEventType::Down, finger, from);
            add(frame + 1, InputEventType::Move, finger, from);
            out.back().steps = frames;
            out.back().to = to;
            add(frame + frames + 1, InputEventType::Up, finger, to);
        } else if (command == "key") {
            std::string_view key = r.Word();
            if (key != "back") r.Fail("unknown key \"" + std::string(key) + "\" (the one key is \"back\")");
            push(frame, InputEvent{InputEventType::Back, 0, {}, {}});
        } else if (command == "text") {
            // Takes the rest of the line, since the string may hold spaces, and so leaves End()
            // nothing to refuse. Parsing with exceptions off lets Fail name the file and line.
            std::string_view rest = r.Rest();
            nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
            if (j.is_discarded() || !j.is_string())
                r.Fail("text needs one quoted string, e.g. text \"hello\"");
            push(frame, InputEvent{InputEventType::Text, 0, {}, j.get<std::string>()});
        } else if (command == "nav") {
            std::string_view name = r.Word();
            int found = -1;
            for (NavDirection d : kNavDirections)
                if (name == NavDirectionName(d)) found = static_cast<int>(d);
            if (found < 0)
                r.Fail("unknown direction \"" + std::string(name) +
                       "\" (up, down, left, right, next, previous)");
            push(frame, InputEvent{InputEventType::Navigate, found, {}, {}});
        } else if (command == "stick") {
            Vec2 at = r.Point();
            if (std::abs(at.x) > 1 || std::abs(at.y) > 1) r.Fail("a stick reads from -1 to 1 on each axis");
            push(frame, InputEvent{InputEventType::Stick, 0, at, {}});
        } else if (command == "submit") {
            std::string_view phase = r.Word();
            if (phase.empty()) {
                push(frame, InputEvent{InputEventType::SubmitDown, 0, {}, {}});
                push(frame + 1, InputEvent{InputEventType::SubmitUp, 0, {}, {}});
            } else if (phase == "down" || phase == "up") {
                auto type = phase == "down" ? InputEventType::SubmitDown : InputEventType::SubmitUp;
                push(frame, InputEvent{type, 0, {}, {}});
            } else {
                r.Fail("submit takes \"down\", \"up\" or nothing, not \"" + std::string(phase) + "\"");
            }
        } else {
            r.Fail("unknown command \"" + std::string(command) +
                   "\" (down, move, up, cancel, tap, hold, drag, key, text, nav, stick, submit)");
        }
        r.End();
        // Tested after each line, so the list never outgrows the limit by more than one line's
        // events. A tap counts as two and a drag as three, whatever its length.
        if (out.size() > kMaxEntries)
            r.Fail("more than " + std::to_string(kMaxEntries) + " events in one script");
    }
    // Lines need not be in frame order, and a hold's up can fall after events of later lines. The
    // sort is stable, so events of one frame keep their file order, which decides whether a down
    // comes before an up.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });

    // Play it through once: every finger goes down before it moves or goes up.
    struct Finger {
        bool down = false;
        int line = 0;
        Vec2 at;
    };
    Finger fingers[kMaxFinger + 1];
    for (ScriptedEvent& s : out) {
        InputEvent& e = s.event;
        if (e.type != InputEventType::Down && e.type != InputEventType::Move &&
            e.type != InputEventType::Up && e.type != InputEventType::Cancel)
            continue;
        Finger& f = fingers[e.finger];
        auto fail = [&](const std::string& m) {
            throw DataError(fileName + ":" + std::to_string(s.line) + ": " + m);
        };
        if (e.type == InputEventType::Down) {
            if (f.down)
                fail("finger " + std::to_string(e.finger) + " is already down at frame " +
                     std::to_string(s.frame) + " (since line " + std::to_string(f.line) + ")");
            f = {true, s.line, e.position};
            continue;
        }
        // InputSystem would drop such an event without a word, so a script that has one fails here
        // instead.
        if (!f.down)
            fail("finger " + std::to_string(e.finger) + " is not down at frame " + std::to_string(s.frame));
        // Only an up written without a place has NaN here. It takes the finger's last place, as a
        // cancel does below.
        if (e.type == InputEventType::Up && std::isnan(e.position.x)) e.position = f.at;
        if (e.type == InputEventType::Cancel) e.position = f.at;
        // A drag entry's event.position is its start; its moves leave the finger at `to`.
        f.at = s.steps > 0 ? s.to : e.position;
        if (e.type != InputEventType::Move) f.down = false;
    }
    return script;
}

void InputScript::Rewind() {
    next = 0;
    runs.clear();
}

void InputScript::Take(long long frame, std::deque<InputEvent>& queue) {
    struct Due {
        long long frame;
        int line;
        InputEvent event;
    };
    std::vector<Due> due;
    while (next < entries.size() && entries[next].frame <= frame) {
        const ScriptedEvent& s = entries[next];
        // A drag becomes a run, which holds an index and not a pointer, so it stays right when the
        // script is moved or copied.
        if (s.steps > 0)
            runs.push_back({next, 0});
        else
            due.push_back({s.frame, s.line, s.event});
        ++next;
    }
    for (Run& run : runs) {
        const ScriptedEvent& s = entries[run.entry];
        Vec2 from = s.event.position;
        // Makes the moves of skipped frames as well. For a drag of 4 steps from x = 0 to 100 with
        // its moves from frame 11, Take(11) gives 25; if Take(13) comes next, it gives 50 and 75,
        // and frame 14 ends on 100. `done + 1` makes the last t exactly 1.
        for (; run.done < s.steps && s.frame + run.done <= frame; ++run.done) {
            float t = static_cast<float>(run.done + 1) / static_cast<float>(s.steps);
            InputEvent e = s.event;
            e.position = from + (s.to - from) * t;
            due.push_back({s.frame + run.done, s.line, std::move(e)});
        }
    }
    std::erase_if(runs, [&](const Run& run) { return run.done >= entries[run.entry].steps; });
    // As if every move had been its own line: frame order, then file order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.line < b.line;
    });
    for (Due& d : due) queue.push_back(std::move(d.event));
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // Some platforms open a folder as if it were a file, so it is turned away first. The error
    // code keeps a missing file from throwing here; the open below reports it.
    if (std::filesystem::is_directory(file, ec))
        throw DataError(file.string() + ": is a folder, not a script");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DataError(file.string() + ": cannot be read");
    return Parse(text.str(), file.string());
}

}  // namespace engine
