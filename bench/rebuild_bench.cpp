// The rebuild cycle that follows every change of menus or items: save, take the user popups
// off the bar, load, build them again. Headless, on the window core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/drive_map.h"
#include "platform/win/user.h"
#include "platform/window/core.h"
#include "platform/window/scripted_user.h"
#include "shell/menu_bar.h"
#include "shell/shell_values.h"
#include "store/editing_operations.h"
#include "store/store_file.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

constexpr int Menus = 9;

// The bench window has no behaviour of its own, so every message takes the default handling.
LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// A store of nine menus sharing 200 items, written once into a fresh directory.
void PrepareStore(const std::string& hostDir) {
  std::string dosDir;
  host::HostToDos(hostDir, dosDir);
  // Set before LoadStore and SaveStore run, so that the store file lands in the fresh directory;
  // the path ends in a backslash.
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s\\", dosDir.c_str());
  ResetStoreTables();
  LoadStore();
  for (int slot = 0; slot < Menus; ++slot) {
    std::snprintf(MenuTable[slot].szName, MenuNameSize, "Menu number %d", slot + 1);
    MenuTable[slot].bIndex = BYTE(slot);
    MenuTable[slot].bInUse = 1;
  }
  // Items are dealt to the menus in turn: item 100 goes to menu 1 (100 % 9) at position 11 (100 /
  // 9). With 200 items, menus 0 and 1 hold 23 each and the others 22.
  for (int k = 0; k < ItemSlots; ++k) {
    ItemTable[k] = std::make_unique<ITEMREC>();
    ITEMREC& item = *ItemTable[k];
    std::snprintf(item.szName, ItemNameSize, "Program %03d", k);
    std::snprintf(item.szCommand, CommandSize, "C:\\usr\\bin\\program%03d --option", k);
    std::snprintf(item.szWorkDir, WorkDirSize, "C:\\home\\user\\work%03d\\", k);
    item.bMenu = BYTE(k % Menus);
    item.bSeq = BYTE(k / Menus);
    item.bInUse = 1;
  }
  Settings.nItems = ItemSlots;
  SaveStore();
}

void BM_RebuildCycle(benchmark::State& state) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base =
      std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/kv-rebuild-XXXXXX";
  // mkdtemp replaces the X's inside base itself, and the condition is evaluated before base is
  // copied, so dir gets the finished name, or stays empty on failure.
  std::string dir = mkdtemp(base.data()) != nullptr ? base : std::string();
  if (dir.empty()) {
    state.SkipWithError("no temporary directory");
    return;
  }

  wincore::ResetCore();
  wincore::ScriptedUser user;
  ResetShellValues();
  WNDCLASS barClass{};
  barClass.lpfnWndProc = PlainWindowProc;
  barClass.lpszClassName = "RebuildBench";
  RegisterClass(&barClass);
  hMainWnd = CreateWindow("RebuildBench", "bar", WS_POPUP, 0, 0, 640, 20, 0, 0, 0, nullptr);
  hMenuBar = CreateMenu();
  AppendMenu(hMenuBar, MF_POPUP, CreateMenu(), "K!");
  SetMenu(hMainWnd, hMenuBar);
  CommandTitleWidth = MenuTitleWidth(hMainWnd, "K!");

  PrepareStore(dir);
  // The first build is left out of the timing, so the first timed cycle finds popups to take off
  // just as the later ones do.
  BuildMenuBar();
  for (auto _ : state) {
    SaveStore();
    RebuildMenus();
  }
  benchmark::DoNotOptimize(ItemCount);
  // Checked once after the loop, on what the last cycle left: a cycle that dropped menus or items
  // would do less work and give a misleading time.
  if (ItemCount != ItemSlots || MenuCount != Menus) state.SkipWithError("bar not rebuilt whole");

  // The file goes first, since remove() deletes a directory only when it is empty.
  std::remove((dir + "/KELVANTO.STP").c_str());
  std::remove(dir.c_str());
  ResetStoreTables();
  wincore::ResetCore();
}
BENCHMARK(BM_RebuildCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
