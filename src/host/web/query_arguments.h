// The page's query string as kirna's command line: "?nosb" is `kirna nosb`,
// "?sb=none&vesa=4" is `kirna --sb=none --vesa=4`; items that start with "--" pass as they
// are. Items are split at "&" and percent-decoded ("+" is a blank); empty ones are dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

std::vector<std::string> ArgumentsOfQuery(std::string_view query);

}  // namespace host
