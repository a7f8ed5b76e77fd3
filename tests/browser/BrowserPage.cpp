/*
 * Wraps one DevTools target and its session. Every method sends commands through the shared
 * HeadlessBrowser, tagged with this page's session, and reads answers or buffered events from it.
 * Page actions are written as script run through Runtime.evaluate, so polling and finding buttons
 * happen inside the page; button(), buttonNamedBy() and literal() build that script. The
 * destructor closes the target through the browser, so a page must not outlive its
 * HeadlessBrowser.
 */
#include "BrowserPage.h"

#include "HeadlessBrowser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace {
// How long open() waits for the load event after navigating.
constexpr int kLoadLimitMs = 20000;
} // namespace

BrowserPage::BrowserPage(HeadlessBrowser& browser, QString target, QString session)
    : mBrowser(browser), mTarget(std::move(target)), mSession(std::move(session)) {}

BrowserPage::~BrowserPage() {
    mBrowser.call(QStringLiteral("Target.closeTarget"), {{"targetId", mTarget}});
}

std::optional<int> BrowserPage::open(const QUrl& address) {
    // The document's answer is read off the network events, which only this call listens to:
    // a page that is refused shows the browser's own error page, with no status of its own.
    if (!mBrowser.call(QStringLiteral("Network.enable"), {}, mSession))
        return std::nullopt;
    // Events left from earlier loads are drained with a zero wait first; otherwise an old load
    // event would end the wait at once, and an old response could supply the status.
    for (const char* stale : {"Page.loadEventFired", "Network.responseReceived"}) {
        while (mBrowser.takeEvent(mSession, QString::fromLatin1(stale), 0)) {
        }
    }
    std::optional<int> status;
    if (mBrowser.call(QStringLiteral("Page.navigate"),
                      {{"url", address.toString(QUrl::FullyEncoded)}}, mSession) &&
        mBrowser.takeEvent(mSession, QStringLiteral("Page.loadEventFired"), kLoadLimitMs)) {
        // Reads every response buffered by the time the load fired; when several are of type
        // Document, the last one read sets the status.
        while (const auto response =
                   mBrowser.takeEvent(mSession, QStringLiteral("Network.responseReceived"), 0)) {
            if (response->value(QLatin1String("type")).toString() == QLatin1String("Document"))
                status = response->value(QLatin1String("response"))
                             .toObject()
                             .value(QLatin1String("status"))
                             .toInt();
        }
    }
    // Network events are switched off again whether or not the load succeeded, so they stop
    // filling this session's event buffer between opens.
    mBrowser.call(QStringLiteral("Network.disable"), {}, mSession);
    return status;
}

std::optional<QJsonValue> BrowserPage::evaluate(const QString& expression) {
    const auto result = mBrowser.call(
        QStringLiteral("Runtime.evaluate"),
        {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}}, mSession);
    // An exception in the script comes back inside a successful answer as exceptionDetails, so it
    // needs its own check besides a failed call.
    if (!result || result->contains(QLatin1String("exceptionDetails")))
        return std::nullopt;
    // returnByValue puts the value itself in the result; an expression that gives undefined has no
    // value key and yields an undefined QJsonValue, not nothing.
    return result->value(QLatin1String("result")).toObject().value(QLatin1String("value"));
}

// The limit and the condition are pasted into the script as text; a condition that throws counts
// as false and polling goes on. With limitMs 10000, the promise resolves false about ten seconds
// after the first check, all within one Runtime.evaluate that awaitPromise keeps open.
bool BrowserPage::waitFor(const QString& condition, int limitMs) {
    // Checked on the page every few milliseconds: a page redraws only when a message arrives.
    const QString poll = QStringLiteral(R"(new Promise((done) => {
  const until = performance.now() + %1;
  (function check() {
    let holds = false;
    try { holds = !!(%2); } catch (e) {}
    if (holds) done(true);
    else if (performance.now() > until) done(false);
    else setTimeout(check, 5);
  })();
}))")
                             .arg(limitMs)
                             .arg(condition);
    const auto held = evaluate(poll);
    // A failed evaluate and a false result both give false.
    return held && held->toBool();
}

bool BrowserPage::tap(const QString& name) {
    // A finger can only touch the tab in front: the browser draws no other, and a touch is
    // answered once it has been drawn.
    if (!mBrowser.call(QStringLiteral("Page.bringToFront"), {}, mSession))
        return false;
    // The script gives null for a missing, disabled or hidden button; otherwise it gives the
    // centre of the box after scrolling, in viewport coordinates. A box at left 100 and top 400
    // that is 160 wide and 25 high gives [180, 412.5].
    const auto middle = evaluate(QStringLiteral(R"((() => {
  const button = %1;
  if (!button || button.disabled || button.closest('[hidden]')) return null;
  button.scrollIntoView({block: 'center', inline: 'center'});
  const box = button.getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
})())")
                                     .arg(button(name)));
    if (!middle || !middle->isArray())
        return false;
    const QJsonArray point = middle->toArray();
    const QJsonObject finger{{"x", point[0]}, {"y", point[1]}};
    // touchEnd carries an empty list of points, since the finger has left the screen.
    return mBrowser.call(QStringLiteral("Input.dispatchTouchEvent"),
                         {{"type", "touchStart"}, {"touchPoints", QJsonArray{finger}}}, mSession) &&
           mBrowser.call(QStringLiteral("Input.dispatchTouchEvent"),
                         {{"type", "touchEnd"}, {"touchPoints", QJsonArray{}}}, mSession);
}

QJsonArray BrowserPage::cookies() {
    const auto found = mBrowser.call(QStringLiteral("Network.getCookies"), {}, mSession);
    return found ? found->value(QLatin1String("cookies")).toArray() : QJsonArray();
}

// True only when the browser accepted the emulation for this page's session.
bool BrowserPage::prefersDarkColours() {
    return mBrowser
        .call(QStringLiteral("Emulation.setEmulatedMedia"),
              {{"features",
                QJsonArray{QJsonObject{{"name", "prefers-color-scheme"}, {"value", "dark"}}}}},
              mSession)
        .has_value();
}

QByteArray BrowserPage::screenshot() {
    // The result of bringToFront is not checked; the capture is tried either way.
    mBrowser.call(QStringLiteral("Page.bringToFront"), {}, mSession);
    const auto shot =
        mBrowser.call(QStringLiteral("Page.captureScreenshot"), {{"format", "png"}}, mSession);
    // The image arrives base64-encoded in the data field; a failed call gives an empty array.
    return shot ? QByteArray::fromBase64(shot->value(QLatin1String("data")).toString().toLatin1())
                : QByteArray();
}

QStringList BrowserPage::scriptErrors() const {
    return mBrowser.scriptErrors(mSession);
}

QString BrowserPage::literal(const QString& text) {
    // Encoding a one-element JSON array quotes and escapes the text: a"b becomes ["a\"b"].
    // Dropping the first and last characters leaves "a\"b", which is a valid script string
    // literal.
    const QByteArray quoted = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
}

// The expression is pasted unquoted, so it must already be script. The aria-label takes precedence
// over the trimmed text, and the first matching button is returned.
QString BrowserPage::buttonNamedBy(const QString& nameExpression) {
    return QStringLiteral("([...document.querySelectorAll('button')].find((b) => "
                          "(b.getAttribute('aria-label') || b.textContent.trim()) === %1) || null)")
        .arg(nameExpression);
}
