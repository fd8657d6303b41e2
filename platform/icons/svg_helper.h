// The SVG icons, drawn by kv-svg-icons in a process of its own: librsvg and the libraries under
// it would otherwise stay mapped in the bar for as long as it runs. The helper is started when
// the first SVG icon is wanted and ended when none is waiting, so it holds nothing between.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "platform/icons/icon_decode.h"

namespace icons {

// Where the helper is: beside the running program, else in the private folder beside the
// program's own folder (bin/../libexec/kelvanto), else in `libexecDirectory`; "" when it is in
// none of them.
std::string SvgHelperBeside(const std::string& ownDirectory, const std::string& libexecDirectory);
// The same for the running program and the folder the build was configured to install into.
std::string SvgHelperPath();

class SvgHelper {
 public:
  explicit SvgHelper(std::string path) : path_(std::move(path)) {}
  ~SvgHelper() { Stop(); }
  SvgHelper(const SvgHelper&) = delete;
  SvgHelper& operator=(const SvgHelper&) = delete;

  // Draws the SVG file at size by size; false when it cannot be drawn or there is no helper.
  bool Draw(const std::string& file, int size, IconPixels& out);
  // Ends the helper; the next Draw starts it again.
  void Stop();
  bool Running() const { return child_ > 0; }

 private:
  bool Start();

  std::string path_;
  pid_t child_ = -1;
  FILE* toHelper_ = nullptr;
  FILE* fromHelper_ = nullptr;
};

}  // namespace icons
