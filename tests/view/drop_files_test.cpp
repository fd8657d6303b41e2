// The local files named by the text of an XDND drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/view/file_uri.h"

namespace {

// Checks which local paths DroppedHostPaths takes from the text of a drop. Each row pairs a
// dropped text with the full list expected, and an empty list means that nothing in it counts as a
// local file.
struct DropCase {
  const char* name;
  std::string dropped;
  std::vector<std::string> paths;
};

class DropFiles : public ::testing::TestWithParam<DropCase> {};

// Comparing whole vectors makes a missing, extra or reordered path fail.
TEST_P(DropFiles, GivesTheLocalFilesInTheirOrder) {
  EXPECT_EQ(DroppedHostPaths(GetParam().dropped), GetParam().paths);
}

// Valid escapes are decoded, so "run%2Bgo.sh" gives "run+go.sh", while "100%zz" and a final "%2"
// stay as written. An escaped NUL drops its entry instead of shortening the path to "/tmp/a".
INSTANTIATE_TEST_SUITE_P(
    Uris, DropFiles,
    ::testing::Values(
        DropCase{"one_file", "file:///usr/bin/xterm\r\n", {"/usr/bin/xterm"}},
        DropCase{"several_lines_any_ending",
                 "file:///a/one\r\nfile:///b/two\nfile:///c/three",
                 {"/a/one", "/b/two", "/c/three"}},
        DropCase{"percent_escapes",
                 "file:///home/ann/My%20Tools/run%2Bgo.sh\r\n",
                 {"/home/ann/My Tools/run+go.sh"}},
        DropCase{"bad_escape_kept", "file:///tmp/100%zz\r\n", {"/tmp/100%zz"}},
        DropCase{"escape_cut_at_end", "file:///tmp/a%2\r\n", {"/tmp/a%2"}},
        DropCase{"localhost_is_local", "file://localhost/etc/hosts\r\n", {"/etc/hosts"}},
        DropCase{"other_host_left_out", "file://elsewhere/etc/hosts\r\n", {}},
        DropCase{"other_schemes_left_out", "http://example.org/x\r\nfile:///ok\r\n", {"/ok"}},
        DropCase{"comments_and_blank_lines", "# from a file manager\r\n\r\nfile:///x\r\n", {"/x"}},
        DropCase{"plain_paths", "/usr/bin/xterm\n", {"/usr/bin/xterm"}},
        DropCase{"escaped_nul_refused", "file:///tmp/a%00b\r\n", {}}, DropCase{"nothing", "", {}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

}  // namespace
