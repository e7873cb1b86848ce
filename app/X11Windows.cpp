/*
 * Talks to the X server directly, over Qt's own connection, to change two window properties that
 * Qt manages. An event filter blanks the title of a window whose Qt title is empty, and does so
 * again after events around which Qt may have written its own. A scoped object takes the
 * transient-for property off the visible windows that belong to the main window, then puts it back
 * when destroyed. Without xcb in the build, or on a platform that offers no X11 connection, both
 * do nothing.
 */
#include "app/X11Windows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <string_view>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace ink {

namespace {

#if QT_CONFIG(xcb)

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // Null on any platform other than X11, which callers take as the sign to do nothing.
  return x11 ? x11->connection() : nullptr;
}

// Waits for the server's answer, so each call costs a round trip. The 0 asks the server to create
// the name if it is unknown; a failed request gives XCB_ATOM_NONE. The reply is allocated by xcb
// and has to be freed here.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The native window of a shown window, or 0 when it has none yet.
xcb_window_t NativeWindow(const QWidget* window) {
  // internalWinId() only reads the id, whereas winId() would create the native window as a side
  // effect.
  return window->testAttribute(Qt::WA_WState_Created) ? static_cast<xcb_window_t>(window->internalWinId()) : 0;
}

void ClearTitle(const QWidget* window) {
  xcb_connection_t* connection = Connection();
  const xcb_window_t id = NativeWindow(window);
  if (!connection || !id) return;
  const xcb_atom_t name = Atom(connection, "_NET_WM_NAME"), utf8 = Atom(connection, "UTF8_STRING");
  if (name && utf8) xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, name, utf8, 8, 0, nullptr);
  // Window managers prefer _NET_WM_NAME and fall back to WM_NAME, so both are replaced with zero
  // bytes of text.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  // xcb queues requests in a buffer; without the flush the change could sit there unsent.
  xcb_flush(connection);
}

#else

void ClearTitle(const QWidget*) {}

#endif

// Qt writes the title when the window is made and whenever it changes (an
// empty one as the program's name); the empty title is written over it.
class EmptyTitleKeeper : public QObject {
 public:
  // Being the window's child, the filter is deleted with it, so window_ needs no guard and the
  // caller need not keep the object.
  explicit EmptyTitleKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && window_->windowTitle().isEmpty()) {
      switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
        case QEvent::WindowTitleChange: ClearTitle(window_); break;
        default: break;
      }
    }
    // The filter only watches; returning true would keep the event from the window.
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void ShowEmptyTitleAsNone(QWidget* window) {
  new EmptyTitleKeeper(window);
  // A window that already exists may send none of the watched events for a long while, so its
  // present title is dealt with at once.
  if (window->windowTitle().isEmpty()) ClearTitle(window);
}

// Picks the visible windows whose transient parent is the main window itself; one that belongs to
// another tool window keeps its property. Only the server's property is deleted, Qt's own
// transientParent() stays as it was.
ToolWindowsStayOnScreen::ToolWindowsStayOnScreen(QWidget* mainWindow) : mainWindow_(mainWindow) {
#if QT_CONFIG(xcb)
  xcb_connection_t* connection = Connection();
  if (!connection || !mainWindow || !mainWindow->windowHandle()) return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == mainWindow || !window->isVisible() || !window->windowHandle() ||
        window->windowHandle()->transientParent() != mainWindow->windowHandle() || !NativeWindow(window))
      continue;
    xcb_delete_property(connection, NativeWindow(window), XCB_ATOM_WM_TRANSIENT_FOR);
    released_.emplace_back(window);
  }
  xcb_flush(connection);
#endif
}

ToolWindowsStayOnScreen::~ToolWindowsStayOnScreen() {
#if QT_CONFIG(xcb)
  xcb_connection_t* connection = Connection();
  if (!connection || !mainWindow_ || !NativeWindow(mainWindow_)) return;
  const xcb_window_t owner = NativeWindow(mainWindow_);
  for (const QPointer<QWidget>& window : released_) {
    // Windows closed and deleted in the meantime read as null and are passed over, as are those
    // without a native window now.
    if (!window || !NativeWindow(window)) continue;
    // The property holds a single 32-bit item, the main window's id, read afresh above in case the
    // native window was remade.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, NativeWindow(window), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
  }
  xcb_flush(connection);
#endif
}

}  // namespace ink
