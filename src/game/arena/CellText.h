#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zantrope {

// Pieces shared by the table-cell parsers. Cells are trusted at run time, so a
// parser throws engine::DataError with a short description of what is wrong;
// the caller adds the table, row and column when it reports it.
namespace CellText {

// Every piece between separators, empty ones included ("a;;b" gives three).
std::vector<std::string_view> Split(std::string_view text, char separator);
// The same without the empty pieces.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// A decimal integer (optional sign), surrounding blanks allowed; throws when not
// one or outside the int range. `what` names the value in the message.
int ParseInt(std::string_view text, std::string_view what);
// Bottle counts: a wheel has a dozen places, and a bound here keeps every sum of
// counts far from overflowing.
constexpr int MaxCount = 99;
// ParseInt, then refused outside 0 to MaxCount.
int ParseCount(std::string_view text, std::string_view what);
// A decimal number with "." as the separator ("2", "-0.5", ".25"), surrounding
// blanks allowed; no exponent, no comma.
float ParseDecimal(std::string_view text, std::string_view what);

// Text quoted for a message.
std::string Quote(std::string_view text);

}  // namespace CellText
}  // namespace zantrope
