// The program's version, as --version and the data files give it.
#pragma once

#include <string_view>

namespace pierlive {

std::string_view program_version();

}  // namespace pierlive
