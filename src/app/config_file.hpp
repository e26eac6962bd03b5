// The configuration file's reader for the command line: TOML read
// strictly (app/config_file.cpp says what it takes and refuses).
#pragma once

#include <memory>

namespace CLI {
class App;
class Config;
}  // namespace CLI

namespace pierlive {

// The reader of `app`'s --config file: each key an option of `app` (its
// long name without the dashes) or `names`, or a key of a table the
// program knows.
std::shared_ptr<CLI::Config> strict_config(const CLI::App& app);

}  // namespace pierlive
