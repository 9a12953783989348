// The target list in its native window at 65 536 rows: how long the window thread is held by a
// refill (the model's fill, then the virtual list control's sync and repaint) and by a header
// click, against a control that holds one native item per row. Needs a display (scripts/bench
// brings a virtual one).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/one_by_one_refill.h"
#include "framework/list_view.h"
#include "frontends/wx/model_list_ctrl.h"
#include "frontends/wx/toolkit.h"
#include "platform/collation.h"
#include "platform/heap_reuse.h"
#include "unfold/window/target_list.h"

namespace {

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A frame with the target list's model shown by the virtual control, as the main window has it.
struct ListWindow {
  explicit ListWindow(std::size_t rows)
      : view(bench_support::TargetListTemplate(), "", {}), list(view, collator) {
    list.CreateColumns([](int id) { return std::to_string(id); });
    list.Records() = bench_support::MakeRecords(rows);
    frame = new wxFrame(nullptr, wxID_ANY, "target list", wxDefaultPosition, wxSize(800, 600));
    control = new wxgui::ModelListCtrl(frame, wxRect(0, 0, 780, 560), view);
    frame->Show();
  }
  ~ListWindow() { frame->Destroy(); }

  // A refill: the model's fill (keys and sort), then the control's sync and paint; the time of
  // the second part.
  double Refill() {
    list.Fill(false, {true, "/srv/cad/target"}, {});
    return MillisecondsOf([this] { Show(); });
  }
  void Show() {
    control->Sync();
    control->Update();
  }

  platform::Collator collator{1033};
  framework::ListView view;
  CTargetList list;
  wxFrame* frame = nullptr;
  wxgui::ModelListCtrl* control = nullptr;
};

// Counters: refill_ms (the model's fill and the control's showing of it), show_ms (the control's
// part alone), native_rows_ms (the same rows put into a non-virtual report control one item at
// a time, the baseline of show_ms), vs_native.
void BM_GuiRefill(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  ListWindow window(rows);
  double total = 0;
  double shown = 0;
  for (auto _ : state) {
    total += MillisecondsOf([&] { shown += window.Refill(); });
  }
  const double refill = total / static_cast<double>(state.iterations());
  const double show = shown / static_cast<double>(state.iterations());

  auto* native =
      new wxListCtrl(window.frame, wxID_ANY, wxPoint(0, 0), wxSize(780, 560), wxLC_REPORT);
  for (int column = 0; column < 4; ++column) {
    native->InsertColumn(column, std::to_string(column));
  }
  const double baseline = MillisecondsOf([&] {
    for (int row = 0; row < window.view.ItemCount(); ++row) {
      const long item = native->InsertItem(row, wxString::FromUTF8(window.view.ItemText(row, 0)));
      for (int column = 1; column < 4; ++column) {
        native->SetItem(item, column, wxString::FromUTF8(window.view.ItemText(row, column)));
      }
    }
    native->Update();
  });
  native->Destroy();
  state.counters["refill_ms"] = refill;
  state.counters["show_ms"] = show;
  state.counters["native_rows_ms"] = baseline;
  state.counters["vs_native"] = baseline / show;
}

// A header click on the path column: the model's sort and the control's repaint.
void BM_GuiHeaderSort(benchmark::State& state) {
  ListWindow window(static_cast<std::size_t>(state.range(0)));
  window.Refill();
  double total = 0;
  for (auto _ : state) {
    total += MillisecondsOf([&] {
      window.list.ClickColumn(CTargetList::kPathColumn);
      window.Show();
    });
  }
  state.counters["sort_ms"] = total / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  platform::KeepFreedHeapForReuse();
  if (!wxgui::StartToolkit()) {
    std::fprintf(stderr, "bench_gui_target_list: no display (run it under xvfb-run)\n");
    return 2;
  }
  benchmark::RegisterBenchmark("BM_GuiRefill", BM_GuiRefill)
      ->Arg(65536)
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_GuiHeaderSort", BM_GuiHeaderSort)
      ->Arg(65536)
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxgui::StopToolkit();
  return 0;
}
