/*
 * Tells a missing file name from an option swallowed in its place by the first character alone;
 * whether the file exists is not looked at.
 */
#include "app/CommandLine.h"

#include "engine/PrintableText.h"

namespace app {

std::string CheckFileName(const std::string& flag, const std::string& text) {
  if (text.empty()) return flag + " needs a file name";
  if (text[0] == '-')
    return engine::QuotedValue(flag, text) + " looks like an option, not a file name (write ./" +
           engine::PrintableName(text) + " for a file of that name)";
  return {};
}

}  // namespace app
