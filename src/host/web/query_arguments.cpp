/*
 * Splits the query at "&" before decoding each item, so that an encoded "%26" ends up inside a
 * value and does not separate two items.
 */
#include "host/web/query_arguments.h"

namespace host {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, a "+" that is not read again as a blank.
      out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;  // a stray "%" stays as it is
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> ArgumentsOfQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::vector<std::string> arguments;
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string item = Decoded(query.substr(0, end));
    // The last item has no "&" after it; npos + 1 would wrap to 0 and repeat that item forever.
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    if (item.empty()) continue;
    // Tested after decoding, so "sb%3Dnone" gets its dashes too.
    if (item.rfind("--", 0) == 0 || item.find('=') == std::string::npos) arguments.push_back(item);
    else arguments.push_back("--" + item);
  }
  return arguments;
}

}  // namespace host
