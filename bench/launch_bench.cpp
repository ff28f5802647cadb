// Launching the real program on a generated document, beside plain wish
// showing the same text, wish making the same text and tags (the floor of
// building), and the desktop peers when they are installed. Each figure is
// from outside the process, as a user would see it:
//   first_view_s  until a mapped window's title names the file
//   editable_s    until the document can be edited (vem: its progress
//                 window is gone; the others: first view)
//   busy_s        until the process stops using the processor (Tk works
//                 out line heights after the window shows)
//   peak_MB, settled_MB  VmHWM, and VmRSS once the processor is idle.
// Run with --benchmark_enable_random_interleaving=true to interleave the
// programs' repetitions.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/document_setup.h"
#include "model/constants.h"

// Last: Xlib defines macros (None, Status) that the editor's own names would meet.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum Program { Vem, PlainWish, FloorWish, XmlCopyEditor, Emacs };

bool installed(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string benchFile(const std::string& name) { return (fs::temp_directory_path() / name).string(); }

// wish showing the document's text (and, for the floor, vem's tags), its
// window titled with the file's name.
std::string wishScript(int elements, bool withTags) {
  const std::string path = benchFile("vem-launch-" + std::to_string(elements) + (withTags ? "-floor" : "") + ".tcl");
  if (fs::exists(path)) return path;
  std::ofstream out(path);
  out << "set f [open [lindex $argv 0]]; fconfigure $f -encoding utf-8; set t [read $f]; close $f\n"
         "wm title . \"wish: [lindex $argv 0]\"\n"
         "text .t -width 80 -height 24 -wrap word; pack .t; .t insert 1.0 $t\n";
  if (withTags) {
    const vembench::Layout layout = vembench::layoutOf(elements);
    for (const auto& [count, tag] : layout.order) {
      if (count == 0) continue;
      out << ".t tag add {" << tag << "}";
      for (const tk::Position& p : layout.ranges.at(tag)) out << " " << p.str();
      out << "\n";
    }
  }
  return path;
}

std::vector<std::string> commandLine(Program program, int elements, const std::string& document) {
  switch (program) {
    case Vem: return {VEM_BINARY, document};
    case PlainWish: return {"wish", wishScript(elements, false), document};
    case FloorWish: return {"wish", wishScript(elements, true), document};
    case XmlCopyEditor: return {"xmlcopyeditor", document};
    case Emacs: return {"emacs", "-Q", "--eval", "(setq large-file-warning-threshold nil)", document};
  }
  return {};
}

pid_t launch(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// A mapped top-level window whose title holds part (is it, when whole).
std::optional<Window> shownWindow(Display* display, const std::string& part, bool whole = false) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    XTextProperty name;
    if (XGetWMName(display, children[i], &name) && name.value) {
      const std::string title(reinterpret_cast<char*>(name.value));
      if (whole ? title == part : title.find(part) != std::string::npos) found = children[i];
      XFree(name.value);
    }
  }
  if (children) XFree(children);
  return found;
}

// Whether the middle of the window's lower half shows text: a row that
// goes from dark to white and back many times (a window not yet drawn is
// black, menus are grey, an edge is crossed once; borders and the scroll
// bar are left out). vem maps its window, titled with the file's name,
// before the file is read.
bool showsText(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  const int left = attributes.width / 20, top = attributes.height / 2;
  XImage* image = XGetImage(display, window, left, top, attributes.width * 4 / 5, attributes.height * 9 / 20,
                            AllPlanes, ZPixmap);
  if (!image) return false;
  constexpr int kGlyphEdges = 10;
  bool text = false;
  for (int y = 0; y < image->height && !text; ++y) {
    int edges = 0;
    std::optional<bool> wasDark;
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const bool dark = (pixel & 0x808080) == 0, white = (pixel & 0xf0f0f0) == 0xf0f0f0;
      if (!dark && !white) continue;
      if (wasDark && *wasDark != dark) ++edges;
      wasDark = dark;
    }
    text = edges >= kGlyphEdges;
  }
  XDestroyImage(image);
  return text;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Polls until holds() or the time runs out; the seconds it took.
template <typename Test>
std::optional<double> waitFor(Clock::time_point start, Test holds, double limit = 120) {
  while (secondsSince(start) < limit) {
    if (holds()) return secondsSince(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(all.substr(all.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

// Until the processor time stops growing for a second.
double waitUntilIdle(pid_t pid, Clock::time_point start) {
  long last = cpuTicks(pid);
  auto quietSince = Clock::now();
  while (secondsSince(start) < 120) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long now = cpuTicks(pid);
    if (now != last) {
      last = now;
      quietSince = Clock::now();
    } else if (std::chrono::duration<double>(Clock::now() - quietSince).count() >= 1.0) {
      return std::chrono::duration<double>(quietSince - start).count();
    }
  }
  return secondsSince(start);
}

void BM_Launch(benchmark::State& state) {
  const auto program = static_cast<Program>(state.range(0));
  const int elements = static_cast<int>(state.range(1));
  const std::vector<std::string> argv = commandLine(program, elements, vembench::documentFile(elements));
  if (!installed(argv[0])) return state.SkipWithError((argv[0] + " is not installed").c_str());
  // A window that goes or is resized while it is looked at is an error to
  // pass over, not the end of the run.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
  if (!connection) return state.SkipWithError("no display");
  Display* display = connection.get();
  // vem's side windows name the file too; the peers' titles vary.
  const bool ours = program == Vem || program == PlainWish || program == FloorWish;
  const std::string title = program == Vem    ? std::string(vem::kProgramTitle) + ": " + argv.back()
                            : ours            ? "wish: " + argv.back()
                                              : fs::path(argv.back()).filename().string();
  double firstView = 0, editable = 0, busy = 0, peak = 0, settled = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(argv);
    const std::optional<double> shown = waitFor(start, [&] {
      const std::optional<Window> window = shownWindow(display, title, ours);
      return window && (program != Vem || showsText(display, *window));
    });
    std::optional<double> ready = shown;
    if (shown && program == Vem)
      ready = waitFor(start, [&] { return !shownWindow(display, std::string(vem::kProgramTitle) + " Message", true); });
    const double idle = waitUntilIdle(pid, start);
    peak += vembench::statusMegabytes(std::to_string(pid), "VmHWM");
    settled += vembench::statusMegabytes(std::to_string(pid), "VmRSS");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!ready) return state.SkipWithError("the window never showed the document");
    state.SetIterationTime(*ready);
    firstView += *shown;
    editable += *ready;
    busy += idle;
  }
  const auto average = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
  state.counters["first_view_s"] = average(firstView);
  state.counters["editable_s"] = average(editable);
  state.counters["busy_s"] = average(busy);
  state.counters["peak_MB"] = average(peak);
  state.counters["settled_MB"] = average(settled);
}

void programsAndSizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"program", "elements"});
  for (int elements : {10000, 50000, 200000, 1000000})
    for (Program program : {Vem, PlainWish, FloorWish, XmlCopyEditor, Emacs}) bench->Args({program, elements});
}

BENCHMARK(BM_Launch)->Apply(programsAndSizes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
