// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PictureDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/MainWindow.h"
#include "document/OpenSaveCommands.h"
#include "document/UnsavedChanges.h"

namespace ink {

namespace {

// The one local file a drag carries; empty for anything else.
QString DroppedFile(const QMimeData* data) {
  // Several files at once count as none, so such a drag is not taken.
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

// The window is the QObject parent and deletes this filter; the editor is only referenced and must
// outlive it.
PictureDrop::PictureDrop(MainWindow& window, Editor& editor) : QObject(&window), window_(window), editor_(editor) {}

bool PictureDrop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // Qt's drag enter and move events both derive from QDropEvent, so one cast serves for both.
    auto* drag = static_cast<QDropEvent*>(event);
    if (DroppedFile(drag->mimeData()).isEmpty()) return QObject::eventFilter(watched, event);
    drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = DroppedFile(drop->mimeData());
    if (file.isEmpty()) return QObject::eventFilter(watched, event);
    // Accepted before the handler runs, so the drop counts as taken even if the person then keeps
    // the current picture.
    drop->acceptProposedAction();
    const std::string path = file.toStdString();
    // Goes through forward, so that an error while opening shows the error box and the window then
    // shows the new state.
    window_.forward([this, path] {
      if (MayDiscardChanges(editor_, Leaving::ForAnotherPicture)) OpenPictureFile(editor_, path);
    });
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void AcceptPictureDrops(MainWindow& window, Editor& editor) {
  // Without this Qt sends the window no drag or drop events, and the filter would see none.
  window.setAcceptDrops(true);
  window.installEventFilter(new PictureDrop(window, editor));
}

}  // namespace ink
