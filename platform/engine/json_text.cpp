/*
 * Turns JSON text into an nlohmann value and reports a refusal as one exception type carrying a
 * position, a key path or both. One template serves both value types: it looks for a NUL byte,
 * then runs the parser with a callback that feeds a path tracker. The tracker is created outside
 * the try block, so when the parser throws, its frames still show where reading stopped. The
 * discarding variant wraps the throwing one.
 */
#include "platform/engine/json_text.hpp"

#include <cstdio>
#include <vector>

#include "platform/engine/message_text.hpp"

namespace platform {

namespace {

// How much of the parser's own description of a syntax error a message keeps.
constexpr std::size_t kDescriptionLimit = 160;
// How many bytes of the key path a message keeps.
constexpr std::size_t kPathLimit = 160;

// Where the parser is in the document, kept up to date from its callback.
class PathTracker {
  public:
    explicit PathTracker(std::size_t depthLimit) : depthLimit_(depthLimit) {}

    // Returns false when the nesting passes the limit.
    bool Open(bool isArray) {
        // The frame goes in before the check, so a refused container is already part of the path:
        // with a limit of 1, "[[" leaves two frames and the path reads "[0][0]".
        frames_.push_back({isArray, {}, 0});
        return frames_.size() <= depthLimit_;
    }
    void Close() {
        if (!frames_.empty())
            frames_.pop_back();
        // The closed container is itself an element of the frame now on top, so counting must
        // follow the pop; done earlier, it would move the index of the array being closed.
        CountElement();
    }
    void Key(const std::string& key) {
        if (!frames_.empty())
            frames_.back().key = key;
    }
    // The index is the number of finished elements, hence the position of the one being read:
    // after the key in [1, {"a": the path is "[1].a". Inside an object nothing is counted.
    void CountElement() {
        if (!frames_.empty() && frames_.back().isArray)
            ++frames_.back().index;
    }

    std::string Path() const {
        std::string path;
        // The innermost frame names the member being read; its parent frames name the way there.
        for (const auto& frame : frames_) {
            // Checked before each piece, so a piece is added whole and the path can pass the limit
            // by the last one.
            if (path.size() > kPathLimit) {
                path += "…";
                break;
            }
            if (frame.isArray)
                path += "[" + std::to_string(frame.index) + "]";
            else if (!frame.key.empty() || frame.keySeen)
                path += (path.empty() ? "" : ".") + EscapeForMessage(frame.key, 40);
        }
        return path;
    }
    void MarkKeySeen() {
        if (!frames_.empty())
            frames_.back().keySeen = true;
    }

  private:
    struct Frame {
        bool isArray;
        std::string key;
        std::size_t index;
        // Tells an empty key that was read from an object whose first key has not come yet; `key`
        // is empty in both cases.
        bool keySeen = false;
    };
    std::size_t depthLimit_;
    std::vector<Frame> frames_;
};

struct Position {
    int line = 0;
    int column = 0;
};

Position PositionOf(std::string_view text, std::size_t byte) {
    Position p{1, 0};
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 0;
        } else {
            ++p.column;
        }
    }
    return p;
}

// The parser's own "at line L, column C" when its message has one.
Position ReportedPosition(const std::string& what, std::string_view text, std::size_t byte) {
    // Both numbers must be read from the message; otherwise the position is counted from the byte
    // offset.
    Position p;
    if (const auto at = what.find(" at line ");
        at != std::string::npos &&
        std::sscanf(what.c_str() + at, " at line %d, column %d", &p.line, &p.column) == 2)
        return p;
    return PositionOf(text, byte);
}

// "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error while parsing
// value - invalid literal; last read: '...'" keeps only what follows the position.
std::string Description(const std::string& what) {
    std::string rest = what;
    if (const auto column = rest.find(", column "); column != std::string::npos) {
        if (const auto colon = rest.find(": ", column); colon != std::string::npos)
            rest = rest.substr(colon + 2);
    } else if (const auto tag = rest.find("] ");
               rest.starts_with("[json.exception.") && tag != std::string::npos) {
        // Without a position just the tag goes: "[json.exception.out_of_range.406] number overflow
        // parsing '1e999'" becomes "number overflow parsing '1e999'".
        rest = rest.substr(tag + 2);
    }
    return EscapeForMessage(rest, kDescriptionLimit);
}

std::string At(const std::string& path) {
    return path.empty() ? std::string() : "at " + path + ": ";
}

template <typename Json>
Json Parse(std::string_view text, std::size_t depthLimit) {
    // The whole text is searched before parsing, so a NUL is reported even when a syntax error
    // comes before it. Adding 1 counts the NUL itself: at index 0 it is column 1.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        const Position p = PositionOf(text, nul + 1);
        throw JsonTextError("line " + std::to_string(p.line) + ", column " +
                                std::to_string(p.column) +
                                ": syntax error: a NUL byte is not allowed in a JSON text",
                            "", p.line, p.column);
    }
    PathTracker path(depthLimit);
    const typename Json::parser_callback_t callback =
        [&](int /*depth*/, typename Json::parse_event_t event, Json& parsed) {
            using Event = typename Json::parse_event_t;
            switch (event) {
                case Event::object_start:
                case Event::array_start:
                    if (!path.Open(event == Event::array_start)) {
                        throw JsonTextError(At(path.Path()) + "nested deeper than " +
                                                std::to_string(depthLimit) + " levels",
                                            path.Path(), 0, 0);
                    }
                    break;
                case Event::key:
                    path.Key(parsed.template get<std::string>());
                    path.MarkKeySeen();
                    break;
                case Event::object_end:
                case Event::array_end:
                    path.Close();
                    break;
                case Event::value:
                    path.CountElement();
                    break;
            }
            // True keeps the value; false would make the parser drop it from the result.
            return true;
        };
    try {
        return Json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true);
    } catch (const JsonTextError&) {
        throw;
    } catch (const typename Json::parse_error& e) {
        const Position p = ReportedPosition(e.what(), text, e.byte);
        const std::string where = path.Path();
        throw JsonTextError("line " + std::to_string(p.line) + ", column " +
                                std::to_string(p.column) +
                                (where.empty() ? "" : " (at " + where + ")") + ": " +
                                Description(e.what()),
                            where, p.line, p.column);
    } catch (const typename Json::exception& e) {
        // A number out of range, or another refusal the parser gives no position for.
        throw JsonTextError(At(path.Path()) + Description(e.what()), path.Path(), 0, 0);
    }
}

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::size_t depthLimit) {
    return Parse<nlohmann::json>(text, depthLimit);
}

nlohmann::ordered_json ParseOrderedJsonText(std::string_view text, std::size_t depthLimit) {
    return Parse<nlohmann::ordered_json>(text, depthLimit);
}

// Other exceptions, such as a failed allocation, still reach the caller.
nlohmann::json ParseJsonTextOrDiscarded(std::string_view text, std::size_t depthLimit) {
    try {
        return ParseJsonText(text, depthLimit);
    } catch (const JsonTextError&) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace platform
