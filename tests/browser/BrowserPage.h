#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class HeadlessBrowser;

// One tab of the headless browser, as a phone's user meets a page: it opens an address, taps
// what it shows, and is read through the page's own document.
class BrowserPage {
public:
    BrowserPage(HeadlessBrowser& browser, QString target, QString session);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Goes to `address` and waits until the page has loaded; the HTTP status of the document
    // that was shown, or nothing when loading failed.
    std::optional<int> open(const QUrl& address);
    // The value of a script expression on the page; promises are awaited. Nothing when it throws.
    std::optional<QJsonValue> evaluate(const QString& expression);
    // Waits until the expression is true on the page; it is checked there, so this costs one
    // call however long it takes. False after `limitMs`.
    bool waitFor(const QString& condition, int limitMs = 10000);
    // Taps the middle of the shown, enabled button of that accessible name (its aria-label,
    // else its text) with a finger; false when there is no such button.
    bool tap(const QString& name);
    // The cookies the browser keeps for this page's address, as DevTools describes them.
    QJsonArray cookies();
    // Shows the page as in a dark room: the browser says the user prefers dark colours.
    bool prefersDarkColours();
    // The page's whole visible viewport as PNG.
    QByteArray screenshot();
    QStringList scriptErrors() const;
    // The DevTools session of this tab, for commands the class does not wrap.
    const QString& session() const { return mSession; }

    // A string as a script literal.
    static QString literal(const QString& text);
    // The script expression for the button of that accessible name, or null.
    static QString button(const QString& name) { return buttonNamedBy(literal(name)); }
    // The same, for a name the page works out itself (a script expression).
    static QString buttonNamedBy(const QString& nameExpression);

private:
    HeadlessBrowser& mBrowser;
    QString mTarget;
    QString mSession;
};
