/*
 * Checks an SVG before it reaches the rasteriser and hands back either an error or a rewritten
 * text. The document is parsed once and its elements are walked with an explicit stack that
 * carries each one's depth and the stretch gathered from its ancestors. On the way, attribute
 * values and style text are scanned for numbers out of range, and gradients with a single stop get
 * a second. The result is saved from the checked tree, so what is drawn is what was checked.
 */
#include "engine/render/private/SvgGuard.h"

#include "engine/core/FromChars.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// The outermost element has depth 0, so depth 64 still passes and 65 is refused.
constexpr int kMaxDepth = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Length of the number the rasteriser would read at `s[i]` (its own grammar: sign,
// digits, fraction, exponent), or 0 when no number starts there.
size_t NumberLength(std::string_view s, size_t i) {
    // "-.5" gives 3 and "12-3" gives 2, leaving "-3" as the next number. A lone "." or "-" has no
    // digits and gives 0.
    size_t j = i;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t digits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++digits;
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && IsDigit(s[j])) ++j, ++digits;
    }
    if (digits == 0) return 0;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        // The exponent counts only when a digit follows: "1e5" is one number of length 3, while
        // "2em" is the number 2 and then a word.
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < s.size() && IsDigit(s[k])) {
            while (k < s.size() && IsDigit(s[k])) ++k;
            j = k;
        }
    }
    return j - i;
}

// A token that does not parse to its end becomes infinity, so the callers' limits refuse it
// without a separate error path.
double ToNumber(std::string_view token) {
    if (!token.empty() && token[0] == '+') token.remove_prefix(1);
    double v = 0;
    auto [end, ec] = engine::FromChars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || end != token.data() + token.size()) return INFINITY;
    return v;
}

// Every number in an attribute's value: the largest magnitude, or an error naming the
// first one out of range. Colours (#1e3e3e) and references (url(#a1e9)) hold no numbers.
bool CheckNumbers(std::string_view value, std::string& bad) {
    // On false, `bad` holds the offending text; on true it is left alone. Each branch below moves
    // `i` on by at least one character, which is what ends the loop.
    size_t i = 0;
    while (i < value.size()) {
        char c = value[i];
        if (c == '#') {
            ++i;
            while (i < value.size() && std::isalnum(static_cast<unsigned char>(value[i]))) ++i;
        } else if (value.substr(i, 4) == "url(") {
            // This test has to come before the one for words: in url(#a-1e9) the part after the
            // minus would otherwise be read as a number. With no closing bracket the rest of the
            // value is skipped.
            size_t close = value.find(')', i);
            i = close == std::string_view::npos ? value.size() : close + 1;
        } else if (IsAlpha(c)) {
            // Words are names, except those a C library would read as numbers.
            size_t start = i;
            while (i < value.size() && IsAlpha(value[i])) ++i;
            std::string word(value.substr(start, i - start));
            for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (word.starts_with("inf") || word.starts_with("nan")) {
                bad = std::string(value.substr(start, i - start));
                return false;
            }
        } else if (size_t n = NumberLength(value, i); n > 0) {
            std::string_view token = value.substr(i, n);
            // A token ending in 0 with an x behind it looks like a hexadecimal number: "0x1F" is
            // refused and reported as "0x". "100px" passes, since p follows the number.
            if (i + n < value.size() && (value[i + n] == 'x' || value[i + n] == 'X') &&
                token.ends_with("0")) {
                bad = std::string(value.substr(i, n + 1));
                return false;
            }
            double v = ToNumber(token);
            if (!std::isfinite(v) || std::fabs(v) > kSvgMaxNumber) {
                bad = std::string(token);
                return false;
            }
            i += n;
        } else {
            ++i;
        }
    }
    return true;
}

// How much a transform list can stretch what it holds (1 for moves and turns).
double TransformScale(std::string_view list) {
    // Each function counts as at least 1, so shrinking never makes up for stretching: "scale(0.01)
    // scale(50)" gives 50, and "translate(900) scale(2,-3)" gives 3.
    double scale = 1;
    size_t i = 0;
    while (i < list.size()) {
        if (!IsAlpha(list[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < list.size() && IsAlpha(list[i])) ++i;
        std::string_view name = list.substr(start, i - start);
        size_t open = list.find('(', i), close = list.find(')', i);
        // A function without its brackets ends the reading, and the stretch found so far is
        // returned.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) break;
        std::vector<double> args;
        for (size_t j = open + 1; j < close;) {
            if (size_t n = NumberLength(list, j); n > 0) {
                args.push_back(ToNumber(list.substr(j, n)));
                j += n;
            } else {
                ++j;
            }
        }
        double s = 1;
        if (name == "matrix" || name == "scale") {
            // The first four numbers of a matrix stretch and turn; the last two only move, so they
            // are left out.
            size_t linear = name == "matrix" ? 4 : 2;
            for (size_t k = 0; k < args.size() && k < linear; ++k) s = std::max(s, std::fabs(args[k]));
        } else if ((name == "skewX" || name == "skewY") && !args.empty()) {
            // A skew of 45 degrees counts as 2, and the value grows steeply towards 90.
            s = 1 + std::fabs(std::tan(args[0] * M_PI / 180));
        }
        scale *= s;
        i = close + 1;
    }
    return scale;
}

// These values are names or addresses, where digits such as those in id="a-1e9" are not
// quantities. The "href" ending also takes in "xlink:href".
bool IsNameAttribute(std::string_view name) {
    return name == "id" || name == "class" || name.ends_with("href") || name == "xmlns" ||
           name.starts_with("xmlns:");
}

std::string Where(const pugi::xml_node& node, std::string_view attribute) {
    return fmt::format("<{}> {}", node.name(), attribute);
}

}  // namespace

GuardedSvg GuardSvg(std::string_view svg) {
    GuardedSvg out;
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(svg.data(), svg.size());
    if (!parsed) {
        out.error = fmt::format("not a readable SVG: {} at byte {}", parsed.description(),
                                static_cast<long long>(parsed.offset));
        return out;
    }
    struct Item {
        pugi::xml_node node;
        int depth;
        double scale;
    };
    // A list in place of recursion keeps a deeply nested file from using up the call stack here.
    // The last sibling is taken first, so with several faults the one reported need not be the
    // first in the file.
    std::vector<Item> todo;
    for (pugi::xml_node child : doc.children()) todo.push_back({child, 0, 1});
    while (!todo.empty()) {
        Item item = todo.back();
        todo.pop_back();
        pugi::xml_node node = item.node;
        if (node.type() != pugi::node_element) continue;
        if (item.depth > kMaxDepth) {
            out.error = fmt::format("elements nested deeper than {}", kMaxDepth);
            return out;
        }
        double scale = item.scale;
        for (pugi::xml_attribute a : node.attributes()) {
            std::string_view name = a.name();
            if (IsNameAttribute(name)) continue;
            std::string bad;
            if (!CheckNumbers(a.value(), bad)) {
                out.error = fmt::format("{}: the number {} is out of range", Where(node, name), bad);
                return out;
            }
            // The ending matches "transform" as well as "gradientTransform" and
            // "patternTransform".
            if (name.ends_with("ransform")) scale *= TransformScale(a.value());
        }
        // Written as a negated <= so that a NaN, as the tangent of an infinite angle gives, is
        // refused as well.
        if (!(scale <= kSvgMaxScale)) {
            out.error = fmt::format("<{}>: its transforms scale by more than {}", node.name(), kSvgMaxScale);
            return out;
        }
        if (std::strcmp(node.name(), "style") == 0) {
            std::string bad;
            if (!CheckNumbers(node.child_value(), bad)) {
                out.error = fmt::format("<style>: the number {} is out of range", bad);
                return out;
            }
        }
        if (std::strcmp(node.name(), "linearGradient") == 0 ||
            std::strcmp(node.name(), "radialGradient") == 0) {
            // One stop paints its colour everywhere; two equal stops say the same safely.
            pugi::xml_node only;
            int stops = 0;
            for (pugi::xml_node stop : node.children("stop")) {
                only = stop;
                ++stops;
            }
            // The copy is added before the children are queued, so it is checked like any other
            // element.
            if (stops == 1) node.append_copy(only);
        }
        for (pugi::xml_node child : node.children()) todo.push_back({child, item.depth + 1, scale});
    }
    if (pugi::xml_node root = doc.child("svg"); root && root.attribute("viewBox")) {
        // Read as the rasteriser reads it; a tiny view blows everything up by its inverse.
        double v[4] = {0, 0, 1, 1};
        // Numbers may be parted by spaces, tabs, commas or percent signs. Reading stops at the
        // first mismatch, and sizes not reached keep their default of 1, which passes the test
        // below. "0 0 0.001 10" is refused for its width.
        std::sscanf(root.attribute("viewBox").as_string(), "%lf%*[%%, \t]%lf%*[%%, \t]%lf%*[%%, \t]%lf",
                    &v[0], &v[1], &v[2], &v[3]);
        for (int k = 2; k < 4; ++k)
            if (v[k] != 0 && std::fabs(v[k]) < 1e-2) {
                out.error = "<svg> viewBox: the view is too small";
                return out;
            }
    }
    // Saving the tree brings in the added stops. Comments and the doctype are gone, as pugixml's
    // default parse does not keep them.
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    out.text = text.str();
    return out;
}

}  // namespace engine
