#include "main/help_pages.h"

#include "platform/files.h"
#include "platform/folders.h"

namespace quorbit {

std::string InstalledHelpFolder() {
  return platform::WithTrailingSlash(QUORBIT_HELP_DIR);
}

std::string HelpPagePath(const std::string& appFolder, const std::string& page) {
  return HelpPagePath(appFolder, page, InstalledHelpFolder());
}

std::string HelpPagePath(const std::string& appFolder, const std::string& page,
                         const std::string& installedFolder) {
  if (page.empty()) return "";
  // A program folder that is not known (empty) has no pages beside it; "help/" alone would
  // name a folder relative to wherever the program was started.
  if (!appFolder.empty()) {
    const std::string portable = platform::WithTrailingSlash(appFolder) + "help/" + page;
    // A page is a file; a folder or anything else standing at its name is no page to open.
    if (platform::IsFile(portable)) return portable;
  }
  if (!installedFolder.empty()) {
    const std::string installed = platform::WithTrailingSlash(installedFolder) + page;
    if (platform::IsFile(installed)) return installed;
  }
  return "";
}

}  // namespace quorbit
