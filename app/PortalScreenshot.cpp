// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PortalScreenshot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace ink {

namespace {

// Why a capture gave no picture, as the error box ends.
const char* const NoService = "no screenshot service answered";
const char* const Cancelled = "the screenshot was cancelled";
const char* const Refused = "the screenshot service refused";
const char* const Unreadable = "the screenshot could not be read";

// How long a request may take: the portal's own dialog waits for the person.
constexpr int CallTimeoutMs = 5000;
constexpr int QuietAnswerMs = 10000;
constexpr int AskedAnswerMs = 120000;

// The portal's answer to one request (org.freedesktop.portal.Request.Response).
class RequestAnswer : public QObject {
  Q_OBJECT
 public:
  bool answered = false;
  uint code = 2;  // 0 done, 1 cancelled by the person, 2 otherwise ended
  QVariantMap results;
  QEventLoop loop;

 public slots:
  void response(uint responseCode, const QVariantMap& answerResults) {
    answered = true;
    code = responseCode;
    results = answerResults;
    loop.quit();
  }
};

struct Request {
  bool reached = false;  // the portal took the request
  RequestAnswer answer;
};

void Ask(QDBusConnection& bus, bool interactive, Request& request) {
  static int serial = 0;
  const QString token = QStringLiteral("inkpanel%1").arg(++serial);
  // The request's object path is known before the call, so its answer cannot come unheard.
  const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString expected = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
  const char* slot = SLOT(response(uint, QVariantMap));
  bus.connect(QString(), expected, requestInterface, QStringLiteral("Response"), &request.answer, slot);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
  call << QString()
       << QVariantMap{{QStringLiteral("handle_token"), token},
                      {QStringLiteral("interactive"), interactive},
                      {QStringLiteral("modal"), true}};
  const QDBusMessage reply = bus.call(call, QDBus::Block, CallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
  request.reached = true;
  const QString handle = qvariant_cast<QDBusObjectPath>(reply.arguments().first()).path();
  if (!handle.isEmpty() && handle != expected)
    bus.connect(QString(), handle, requestInterface, QStringLiteral("Response"), &request.answer, slot);
  if (!request.answer.answered) {
    QTimer::singleShot(interactive ? AskedAnswerMs : QuietAnswerMs, &request.answer.loop, &QEventLoop::quit);
    request.answer.loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace

PortalShot TakePortalScreenshot() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return {{}, QString::fromLatin1(NoService)};
  Request quiet;
  Ask(bus, false, quiet);
  if (!quiet.reached || !quiet.answer.answered) return {{}, QString::fromLatin1(NoService)};
  const RequestAnswer* answer = &quiet.answer;
  Request asked;
  if (answer->code != 0) {
    // Refused without a dialog: the portal wants to ask the person.
    Ask(bus, true, asked);
    if (!asked.reached || !asked.answer.answered) return {{}, QString::fromLatin1(NoService)};
    answer = &asked.answer;
  }
  if (answer->code == 1) return {{}, QString::fromLatin1(Cancelled)};
  if (answer->code != 0) return {{}, QString::fromLatin1(Refused)};
  const QUrl uri(answer->results.value(QStringLiteral("uri")).toString());
  QImage picture(uri.isLocalFile() ? uri.toLocalFile() : QString());
  if (picture.isNull()) return {{}, QString::fromLatin1(Unreadable)};
  return {picture, {}};
}

}  // namespace ink

#include "PortalScreenshot.moc"
