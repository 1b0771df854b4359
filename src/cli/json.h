// JSON texts written by the batch front end (the run report, `convtol metre --json`).
#pragma once

#include <string>
#include <string_view>

namespace convtol::cli {

// A JSON string literal (with its quotes): control characters escaped, malformed UTF-8 bytes
// replaced by U+FFFD so that the output is always valid JSON.
std::string ChaineJson(std::string_view s);

}  // namespace convtol::cli
