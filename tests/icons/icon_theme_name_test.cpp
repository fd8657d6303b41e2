// The user's icon theme: from the X settings' bytes (either byte order, among other settings),
// else from GTK's settings files in their order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/icons/icon_theme_name.h"
#include "tests/host/host_test_support.h"

namespace {

// An _XSETTINGS_SETTINGS property: an integer, a colour and the strings given, as a settings
// manager of that byte order writes it.
std::string XSettings(bool bigEndian,
                      const std::vector<std::pair<std::string, std::string>>& strings) {
  std::string bytes;
  // Writes the lowest width bytes of the value in the order asked for: 7 in four bytes is 00 00 00
  // 07 with the big end first, 07 00 00 00 otherwise.
  auto card = [&](std::uint32_t value, int width) {
    for (int k = 0; k < width; ++k) {
      int shift = bigEndian ? 8 * (width - 1 - k) : 8 * k;
      bytes += char((value >> shift) & 0xFF);
    }
  };
  // Pads the whole buffer, not the text. Both come to the same because each text starts at a
  // multiple of four: a name of 17 bytes, such as Net/IconThemeName, takes 20.
  auto padded = [&](const std::string& text) {
    bytes += text;
    while (bytes.size() % 4 != 0) bytes += '\0';
  };
  bytes += char(bigEndian ? 1 : 0);
  bytes += std::string(3, '\0');
  card(7, 4);
  // The 2 counts the integer and the colour written below ahead of the strings; it must change
  // along with them.
  card(std::uint32_t(2 + strings.size()), 4);
  // The part common to all settings; the value follows it. The types used here are 0 for an
  // integer, 1 for a string and 2 for a colour.
  auto head = [&](std::uint32_t type, const std::string& name) {
    card(type, 1);
    bytes += '\0';
    card(std::uint32_t(name.size()), 2);
    padded(name);
    card(0, 4);  // the serial of its last change
  };
  // An integer's value takes four bytes and a colour's eight, so the strings are reached only by a
  // reader that steps over each type by its own length.
  head(0, "Xft/Antialias"), card(1, 4);
  head(2, "Gtk/Color"), card(0, 4), card(0, 4);
  for (const auto& [name, value] : strings) {
    head(1, name);
    card(std::uint32_t(value.size()), 4);
    padded(value);
  }
  return bytes;
}

TEST(XSettingsThemeTest, IsTheIconThemeNameSetting) {
  for (bool bigEndian : {false, true}) {
    EXPECT_EQ(icons::IconThemeOfXSettings(XSettings(
                  bigEndian, {{"Net/ThemeName", "Other"}, {"Net/IconThemeName", "Papirus"}})),
              "Papirus")
        << bigEndian;
    EXPECT_EQ(icons::IconThemeOfXSettings(XSettings(bigEndian, {{"Net/ThemeName", "Other"}})), "")
        << bigEndian;
  }
  std::string whole = XSettings(false, {{"Net/IconThemeName", "Papirus"}});
  // "Papirus" takes eight bytes with its padding. Without the last six only "Pa" is left while the
  // length still says 7, and the answer must be nothing, not the two letters.
  EXPECT_EQ(icons::IconThemeOfXSettings(whole.substr(0, whole.size() - 6)), "") << "cut short";
  EXPECT_EQ(icons::IconThemeOfXSettings(""), "");
}

// The files are added from the weakest to the strongest, so each answer shows the newcomer winning
// over those already there: .gtkrc-2.0, then gtk-4.0, then gtk-3.0.
TEST(GtkSettingsThemeTest, FollowsTheFilesInTheirOrder) {
  hosttest::TempTree tree;
  tree.MakeDir("home");
  tree.MakeDir("home/.config");
  tree.MakeDir("home/.config/gtk-3.0");
  tree.MakeDir("home/.config/gtk-4.0");
  const std::string home = tree.Path("home");
  EXPECT_EQ(icons::IconThemeOfGtkSettings(home.c_str(), nullptr), "");

  tree.WriteFile("home/.gtkrc-2.0", "gtk-theme-name = \"Clear\"\ngtk-icon-theme-name = \"Two\"\n");
  EXPECT_EQ(icons::IconThemeOfGtkSettings(home.c_str(), nullptr), "Two");

  tree.WriteFile("home/.config/gtk-4.0/settings.ini", "[Settings]\ngtk-icon-theme-name=Four\n");
  EXPECT_EQ(icons::IconThemeOfGtkSettings(home.c_str(), nullptr), "Four");

  // The same key under [Other] must not count, the note is passed over, and the blanks around the
  // value are dropped.
  tree.WriteFile("home/.config/gtk-3.0/settings.ini",
                 "[Other]\ngtk-icon-theme-name=Wrong\n[Settings]\n# a note\n"
                 "gtk-icon-theme-name = Three \n");
  EXPECT_EQ(icons::IconThemeOfGtkSettings(home.c_str(), nullptr), "Three");
  // With the settings folder elsewhere neither settings.ini is seen; .gtkrc-2.0 lies in the home
  // itself and still answers.
  EXPECT_EQ(icons::IconThemeOfGtkSettings(home.c_str(), tree.Path("elsewhere").c_str()), "Two")
      << "XDG_CONFIG_HOME elsewhere";
}

}  // namespace
