// Where the bar finds its SVG helper: the build tree and the run command's copy hold it beside
// the programs, a package in the private folder beside their bin/, whatever prefix the build was
// configured with.
#include <gtest/gtest.h>

#include <string>

#include "platform/icons/svg_helper.h"
#include "tests/host/host_test_support.h"

namespace {

struct Layout {
  const char* name;
  const char* helper;  // where the helper lies in the tree, "" for nowhere
  const char* found;   // what is found, relative to the tree, "" for nothing
};

class SvgHelperPlace : public ::testing::TestWithParam<Layout> {
 protected:
  hosttest::TempTree tree;
};

TEST_P(SvgHelperPlace, IsFoundFromTheProgramsFolder) {
  const Layout& layout = GetParam();
  for (const char* dir : {"usr", "usr/bin", "usr/libexec", "usr/libexec/kelvanto", "elsewhere"})
    tree.MakeDir(dir);
  if (layout.helper[0] != '\0') tree.WriteFile(layout.helper, "#!/bin/sh\n", 0755);
  std::string found = icons::SvgHelperBeside(tree.Path("usr/bin"), tree.Path("elsewhere"));
  std::string expected = layout.found[0] != '\0' ? tree.Path(layout.found) : "";
  EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgHelperPlace,
    ::testing::Values(Layout{"BesideTheProgram", "usr/bin/kv-svg-icons", "usr/bin/kv-svg-icons"},
                      Layout{"InThePackagesPrivateFolder", "usr/libexec/kelvanto/kv-svg-icons",
                             "usr/bin/../libexec/kelvanto/kv-svg-icons"},
                      Layout{"InTheConfiguredFolder", "elsewhere/kv-svg-icons",
                             "elsewhere/kv-svg-icons"},
                      Layout{"Nowhere", "", ""}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
