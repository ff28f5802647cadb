// A big document while and after its structure is built: where the memory
// goes, step by step, and how long a key waits while the build runs.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/document_setup.h"
#include "model/bulk_builder.h"

// Last: Xlib defines macros (None, Status) that the editor's own names would meet.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

double heapMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMegabytes() { return vembench::statusMegabytes("self", "VmRSS"); }

// The steps of a read, each one's change to the heap in use, and what the
// allocator keeps: the resident size before and after malloc_trim(0).
void BM_MemoryAccount(benchmark::State& state) {
  vem::EditWindow& window = vembench::editor().window;
  const std::string path = vembench::documentFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    vembench::emptyEditor(window);
    malloc_trim(0);
    double heap = heapMegabytes();
    const auto step = [&heap, &state](const char* name) {
      const double now = heapMegabytes();
      state.counters[name] = now - heap;
      heap = now;
    };
    auto file = xml::File::Open(path, vembench::kDocument);
    std::shared_ptr<const xml::Item> root;
    while (auto bit = file->GetNextBit())
      if (bit->item) root = file->ItemParse(*bit);
    step("parse_tree_MB");
    auto builder = std::make_unique<vem::BulkBuilder>(window.markup);
    builder->layOut(*root);
    step("layout_MB");
    root.reset();
    file.reset();
    step("tree_released_MB");
    builder->insertText();
    step("text_in_Tk_MB");
    builder->addAllTags();
    step("tags_in_Tk_MB");
    builder.reset();
    step("ranges_released_MB");
    state.counters["rss_MB"] = residentMegabytes();
    malloc_trim(0);
    state.counters["rss_trimmed_MB"] = residentMegabytes();
  }
}
BENCHMARK(BM_MemoryAccount)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Sends Next and Prior to a window from another connection, as a keyboard
// would, every interval; notes when each was sent.
class KeyboardThread {
 public:
  KeyboardThread(unsigned long window, std::chrono::milliseconds interval)
      : thread_([this, window, interval] { run(window, interval); }) {}
  ~KeyboardThread() {
    stop_ = true;
    thread_.join();
  }
  std::vector<Clock::time_point> sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  void run(unsigned long window, std::chrono::milliseconds interval) {
    Display* display = XOpenDisplay(nullptr);
    for (int n = 0; display && !stop_; ++n) {
      XKeyEvent key{};
      key.type = KeyPress;
      key.display = display;
      key.window = window;
      key.root = DefaultRootWindow(display);
      key.same_screen = True;
      key.keycode = XKeysymToKeycode(display, n % 8 < 4 ? XK_Next : XK_Prior);
      {
        std::lock_guard lock(mutex_);
        sent_.push_back(Clock::now());
      }
      XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
      XFlush(display);
      std::this_thread::sleep_for(interval);
    }
    if (display) XCloseDisplay(display);
  }

  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<Clock::time_point> sent_;
  std::thread thread_;
};

// The median, 99th percentile and worst of some latencies, as counters.
void latencyCounters(benchmark::State& state, const std::string& prefix, std::vector<double> latencies) {
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&latencies](double q) { return latencies.empty() ? 0 : latencies[size_t(q * (latencies.size() - 1))]; };
  state.counters[prefix + "keys"] = static_cast<double>(latencies.size());
  state.counters[prefix + "median_ms"] = at(0.5);
  state.counters[prefix + "p99_ms"] = at(0.99);
  state.counters[prefix + "max_ms"] = latencies.empty() ? 0 : latencies.back();
}

// From a key's sending to the end of the redraw it causes, while the
// structure of a document of range(0) elements is built (build_), then for
// five seconds after, while Tk works out line heights (after_).
void BM_KeysDuringBuild(benchmark::State& state) {
  vem::EditWindow& window = vembench::editor().window;
  tk::Interp& tk = window.tk;
  const std::string path = vembench::documentFile(static_cast<int>(state.range(0)));
  std::vector<double> during, after;
  for (auto _ : state) {
    vembench::emptyEditor(window);
    window.reader.readFile(path, vem::ReadMode::WholeDocument);
    const std::string text = window.text->path();
    std::vector<Clock::time_point> drawn;
    tk.command("vem::bench::keySeen", [&](const tk::Args&) {
      tk.afterIdle([&drawn] { drawn.push_back(Clock::now()); });
      return tk::Flow::Continue;
    });
    tk.call({"bind", "benchKeys", "<Next>", "vem::bench::keySeen"});
    tk.call({"bind", "benchKeys", "<Prior>", "vem::bench::keySeen"});
    tk.call({"bindtags", text, tk::Obj::list(std::vector<std::string>{"benchKeys", text, "all"})});
    tk.call({"focus", "-force", text});
    std::vector<Clock::time_point> sent;
    Clock::time_point built;
    {
      KeyboardThread keyboard(std::stoul(tk.call({"winfo", "id", text}).str(), nullptr, 0),
                              std::chrono::milliseconds(30));
      vembench::waitForStructure(window);
      built = Clock::now();
      tk.waitUntil([built] { return Clock::now() - built > std::chrono::seconds(5); });
      sent = keyboard.sent();
    }
    tk.update();
    for (size_t i = 0; i < std::min(sent.size(), drawn.size()); ++i)
      (sent[i] < built ? during : after).push_back(std::chrono::duration<double, std::milli>(drawn[i] - sent[i]).count());
    tk.call({"bindtags", text, tk::Obj::list(std::vector<std::string>{text, "all"})});
  }
  latencyCounters(state, "build_", during);
  latencyCounters(state, "after_", after);
}
BENCHMARK(BM_KeysDuringBuild)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
