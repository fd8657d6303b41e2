// A popup's texts through the view's text path: 100 entries measured and drawn as a popup does
// (the width of each, then each drawn), ASCII against mixed scripts (Hebrew, Arabic, emoji
// beside Latin, CJK beside Hebrew, accented Latin), into a window-sized pixmap, until the X
// server has drawn them. Needs a display: bench/text/run.py starts an Xvfb for it.
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <string>
#include <vector>

#include "platform/view/display_font.h"

namespace {

constexpr int Entries = 100;

std::vector<std::string> AsciiEntries() {
  std::vector<std::string> texts;
  for (int k = 0; k < Entries; ++k) texts.push_back("Program item " + std::to_string(k));
  return texts;
}

std::vector<std::string> MixedEntries() {
  const char* forms[] = {"עברית ", "ملف جديد ", "🙂 Smile ", "中文 עברית ", "Éditeur "};
  std::vector<std::string> texts;
  for (int k = 0; k < Entries; ++k) texts.push_back(forms[k % 5] + std::to_string(k));
  return texts;
}

// fresh: each round's texts are new ones (a number more), as a popup opened the first time.
void DrawPopup(benchmark::State& state, const std::vector<std::string>& base, bool fresh) {
  std::vector<std::string> texts = base;
  static bool open = false;
  if (!open) {
    fl_open_display();
    ChooseDisplayFont();
    open = true;
  }
  const int height = 24 * Entries;
  Fl_Offscreen pixmap = fl_create_offscreen(300, height);
  long round = 0;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = base[k] + std::to_string(++round);
      state.ResumeTiming();
    }
    fl_begin_offscreen(pixmap);
    fl_color(FL_WHITE);
    fl_rectf(0, 0, 300, height);
    fl_font(BarFont(), BarFontSize());
    fl_color(FL_BLACK);
    double widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, fl_width(text.c_str()));
    benchmark::DoNotOptimize(widest);
    int y = 18;
    for (const std::string& text : texts) {
      fl_draw(text.c_str(), 4, y);
      y += 24;
    }
    fl_end_offscreen();
    XSync(fl_display, False);
  }
  fl_delete_offscreen(pixmap);
}

void BM_PopupOfAsciiEntries(benchmark::State& state) {
  DrawPopup(state, AsciiEntries(), state.range(0) != 0);
}
void BM_PopupOfMixedEntries(benchmark::State& state) {
  DrawPopup(state, MixedEntries(), state.range(0) != 0);
}
// Argument 0: the same texts again (a popup opened again); 1: texts drawn the first time.
BENCHMARK(BM_PopupOfAsciiEntries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopupOfMixedEntries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
