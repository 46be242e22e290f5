// How many bytes the renderer sends for the editor's main screen: the first
// frame, a frame with one cell changed (the cursor blink), and a frame with
// nothing changed; and how long rendering a frame takes.
#include <chrono>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/renderer.h"
#include "core/main_screen.h"
#include "core/staves.h"
#include "headless_backend.h"
#include "piece/tab_document.h"

namespace {

using fretix::Screen;

// The editor at its main screen, the visible staves holding a riff.
struct Editor {
  fretix::FakeClock clock;
  fretix::HeadlessBackend backend{clock};
  fretix::Console console{backend, clock};
  fretix::Program program{console};

  Editor() {
    // Assigned by count and character: g++ 12 at -O2 warns falsely of an
    // overlapping copy for the same assignment from a literal.
    for (int col = 0; col < fretix::kColumns; col += 3) {
      program.state.Document[fretix::CellIndex(0, col % 6, col)].assign(1, '7');
      program.state.Document[fretix::CellIndex(1, (col + 2) % 6, col)].assign(1, 'h');
    }
    fretix::DrawMainScreen(program);
    fretix::RedrawStaves(program);
  }
};

// Every cell different from `s`, in another colour: the renderer's worst case.
Screen AllChanged(const Screen& s) {
  Screen out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const fretix::Cell& c = s.cell(row, col);
      out.locate(row, col);
      out.setColour((c.attr + 1) % 16);
      out.write(static_cast<char>(c.ch == 'x' ? 'y' : 'x'));
    }
  }
  return out;
}

double MicrosecondsPerFrame(const Screen& a, const Screen& b, bool repaint) {
  using Clock = std::chrono::steady_clock;
  constexpr int kFrames = 2000;
  fretix::Renderer r;
  std::size_t sink = r.render(a).size();
  const auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) {
    if (repaint) r.invalidate();
    sink += r.render(i % 2 == 0 ? b : a).size();
  }
  const std::chrono::duration<double, std::micro> took = Clock::now() - start;
  if (sink == 0) std::puts("(no output)");
  return took.count() / kFrames;
}

}  // namespace

int main() {
  Editor editor;
  const Screen main = editor.console.screen();
  fretix::Renderer r;
  const std::size_t first = r.render(main).size();

  Screen blink = main;
  blink.locate(1, 5);
  blink.setColour(15);
  blink.write(static_cast<char>(219));
  const std::size_t oneCell = r.render(blink).size();
  const std::size_t back = r.render(main).size();
  // The whole editor screen drawn again over itself, as a page turn back to
  // the same staves does.
  fretix::DrawMainScreen(editor.program);
  fretix::RedrawStaves(editor.program);
  const std::size_t unchanged = r.render(editor.console.screen()).size();

  std::printf("main screen, first frame:        %6zu bytes\n", first);
  std::printf("one changed cell (cursor block): %6zu bytes\n", oneCell);
  std::printf("cursor block removed again:      %6zu bytes\n", back);
  std::printf("full redraw, nothing changed:    %6zu bytes\n", unchanged);
  const Screen other = AllChanged(main);
  std::printf("every cell changed:              %6zu bytes\n", [&] {
    fretix::Renderer fresh;
    fresh.render(main);
    return fresh.render(other).size();
  }());
  std::printf("render time, full repaint:       %8.1f us/frame\n",
              MicrosecondsPerFrame(main, main, true));
  std::printf("render time, every cell changed: %8.1f us/frame\n",
              MicrosecondsPerFrame(main, other, false));
  std::printf("render time, one cell changed:   %8.1f us/frame\n",
              MicrosecondsPerFrame(main, blink, false));
  return 0;
}
