#pragma once

#include "update/UpdateEntry.h"

#include <QByteArray>
#include <QString>

// Reads the update document and decides what the version check does with it. No network and no
// windows here, so that every document can be tried directly.
//
// The document's first node (after the XML declaration) is its root; each child of the root with
// an "AppName" attribute equal to the application's name, letter case ignored, is an entry for
// us. Inside an entry the elements are recognised by name, letter case ignored; the later of two
// counts, and the values carry over from one entry to the next.
class UpdateDocument {
public:
    enum class Outcome {
        // Not a well-formed XML document (an empty reply included).
        Unparsable,
        // An entry names a build newer than the baseline; `entry` holds its values.
        Offer,
        // An entry names no newer build and the check is not quiet: it decides "up to date".
        UpToDate,
        // No entry decided.
        NoEntry,
        // An entry has a recognised element without content: the whole check fails.
        EmptyElement,
    };

    struct Decision {
        Outcome outcome = Outcome::NoEntry;
        UpdateEntry entry;
    };

    // `baseline` is the build the entries are compared with; a quiet check passes over entries
    // that are not newer instead of stopping at the first.
    static Decision decide(const QByteArray& reply, const QString& appName, qint32 baseline,
                           bool quiet);

    // The number at the start of the text (after blanks, with an optional sign), 0 when the
    // text does not start with one, held to the 32-bit range.
    static qint32 leadingNumber(const QString& text);
};
