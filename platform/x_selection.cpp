/*
 * Fetches a selection synchronously over a private display connection. Transfer asks the owner to
 * convert the selection into a property on a window that is never shown, trying UTF8_STRING first
 * and STRING if that is refused. The answer is either the whole value or an INCR marker, after
 * which the property is read and deleted repeatedly until an empty piece arrives. Waits for events
 * go through waitFor, which allows the full timeout anew on each call.
 */
#include "platform/x_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <climits>
#include <memory>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// One conversation with the selection's owner, on a window of our own.
class Transfer {
 public:
  Transfer(Display* display, int timeoutMs) : d_(display), timeout_(timeoutMs) {
    window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    // Property changes are reported only to clients that select them, so this must precede the
    // request; SelectionNotify needs no mask.
    XSelectInput(d_, window_, PropertyChangeMask);
    property_ = XInternAtom(d_, "VEM_SELECTION", False);
  }
  ~Transfer() { XDestroyWindow(d_, window_); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  SelectionRead read(Atom selection) {
    if (XGetSelectionOwner(d_, selection) == None) return {SelectionRead::End::NoOwner, "", ""};
    const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
    SelectionRead read = convert(selection, utf8);
    // Only a refusal leads to the second request; after a timeout the owner is not waited for
    // again.
    if (read.end == SelectionRead::End::NoText) read = convert(selection, XA_STRING);
    return read;
  }

 private:
  SelectionRead convert(Atom selection, Atom target) {
    XConvertSelection(d_, selection, target, property_, window_, CurrentTime);
    XEvent event;
    if (!waitFor(SelectionNotify, event)) return {SelectionRead::End::TimedOut, "", ""};
    // None is how an owner refuses the requested target.
    if (event.xselection.property == None) return {SelectionRead::End::NoText, "", ""};
    Value value = take();
    // take has already deleted the marker, which tells the owner to send the first piece.
    if (value.type == XInternAtom(d_, "INCR", False)) return pieces(target);
    if (!value.ok) return {SelectionRead::End::Failed, "", "the selection could not be read"};
    return {SelectionRead::End::Done, asUtf8(value.bytes, target), ""};
  }

  struct Value {
    bool ok = false;
    // None in a value that is ok means the property did not exist.
    Atom type = None;
    std::string bytes;
  };

  // The property's whole value, deleted once read (which asks for the next piece).
  Value take() {
    Value value;
    // Counted in 32-bit units, as XGetWindowProperty expects: 4096 bytes of text advance it by
    // 1024.
    long offset = 0;
    for (;;) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d_, window_, property_, offset, LONG_MAX / 4, False, AnyPropertyType, &type, &format,
                             &items, &after, &data) != Success)
        return value;
      const std::unique_ptr<unsigned char, int (*)(void*)> held(data, XFree);
      value.type = type;
      const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
      if (data && format == 8) value.bytes.append(reinterpret_cast<const char*>(data), items);
      offset += static_cast<long>(items * unit / 4);
      if (after == 0) break;
    }
    XDeleteProperty(d_, window_, property_);
    // Sends the deletion now instead of leaving it in Xlib's buffer, since the owner waits for it
    // before writing the next piece.
    XFlush(d_);
    value.ok = true;
    return value;
  }

  // An INCR transfer: each new value of the property is the next piece; an
  // empty one ends it.
  SelectionRead pieces(Atom target) {
    std::string all;
    for (;;) {
      XEvent event;
      // Our own deletions raise PropertyNotify too, with another state, and must not be taken for
      // pieces.
      do {
        if (!waitFor(PropertyNotify, event)) return {SelectionRead::End::TimedOut, "", ""};
      } while (event.xproperty.atom != property_ || event.xproperty.state != PropertyNewValue);
      const Value piece = take();
      // The marker's own notice can still be queued although take has removed the marker; the
      // property is then absent, unlike the empty but existing one that ends the transfer.
      if (piece.ok && piece.type == None) continue;  // a notice from before the transfer began
      if (!piece.ok) return {SelectionRead::End::Failed, "", "a piece of the selection could not be read"};
      if (piece.bytes.empty()) return {SelectionRead::End::Done, asUtf8(all, target), ""};
      all += piece.bytes;
    }
  }

  // The next event of kind on our window, within the time allowed.
  bool waitFor(int kind, XEvent& event) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_);
    for (;;) {
      // Events Xlib has already read no longer make the socket readable, so the queue is emptied
      // before polling. Events that do not match are dropped.
      while (XPending(d_) > 0) {
        XNextEvent(d_, &event);
        if (event.type == kind && event.xany.window == window_) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd connection{ConnectionNumber(d_), POLLIN, 0};
      // The result is not needed: after data, a timeout or a signal, the loop looks at the queue
      // and the clock again.
      poll(&connection, 1, static_cast<int>(left));
    }
  }

  // STRING is Latin-1.
  static std::string asUtf8(const std::string& bytes, Atom target) {
    if (target != XA_STRING) return bytes;
    std::string out;
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        out += c;
      } else {
        // Two bytes carry the upper two and lower six bits: 0xE9 becomes 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
      }
    }
    return out;
  }

  Display* d_;
  int timeout_;
  Window window_;
  Atom property_;
};

}  // namespace

SelectionRead readSelection(const std::string& selection, int timeoutMs) {
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return {SelectionRead::End::Failed, "", "the display cannot be reached"};
  // Declared after display and so destroyed before it: the window must go while the connection is
  // still open.
  Transfer transfer(display.get(), timeoutMs);
  return transfer.read(XInternAtom(display.get(), selection.c_str(), False));
}

}  // namespace platform
