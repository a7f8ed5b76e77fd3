#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <variant>

// What a remote page asks of the panel, read from the JSON text it sends. The reader is strict:
// a page that sends anything but one of the three forms, exactly, gets told why and nothing runs.
class RemoteMessage {
public:
    // A page never needs more; anything longer is not one of ours.
    static constexpr qsizetype kMaxSize = 4096;

    // {"press": "<control>"}: the operator's click on a button or a choice.
    struct Press {
        QString control;
    };
    // {"choose": "<control>", "row": 0-3}: a row of a button's menu.
    struct Choose {
        QString control;
        int row = 0;
    };
    // {"recall": <scene id>}
    struct Recall {
        qint64 scene = 0;
    };
    // Why the text was refused, in a sentence the page can show.
    struct Error {
        QString text;
    };
    using Reading = std::variant<Press, Choose, Recall, Error>;

    static Reading read(const QByteArray& text);
};
