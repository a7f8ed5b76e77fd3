/*
 * Parses the update reply with QDomDocument, finds the root behind the XML declaration, and walks
 * the root's children that name this application. Each matching entry's recognised elements are
 * read into one UpdateEntry shared by all entries, so a later entry overwrites only the fields it
 * contains. The first entry whose build exceeds the baseline is offered. A non-quiet check stops
 * at the first matching entry either way, and an empty recognised element ends the check at once.
 * leadingNumber turns the version texts into clamped integers.
 */
#include "update/UpdateDocument.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomProcessingInstruction>
#include <algorithm>
#include <limits>

namespace {

// These are the kinds of element an entry can hold; Other stands for every unrecognised name.
enum class Field {
    Major,
    Minor,
    Bug,
    Build,
    Download,
    WinDownload,
    Changes,
    Signature,
    Other,
};

// This is a linear, case-insensitive lookup: "currentbuildversion" gives Build, and "Notes" gives
// Other.
Field fieldNamed(const QString& name) {
    static const std::pair<QLatin1String, Field> names[] = {
        {QLatin1String("CurrentMajorVersion"), Field::Major},
        {QLatin1String("CurrentMinorVersion"), Field::Minor},
        {QLatin1String("CurrentBugVersion"), Field::Bug},
        {QLatin1String("CurrentBuildVersion"), Field::Build},
        {QLatin1String("OSXDownload"), Field::Download},
        {QLatin1String("WinDownload"), Field::WinDownload},
        {QLatin1String("Changes"), Field::Changes},
        {QLatin1String("OSXDownloadSignature"), Field::Signature},
    };
    for (const auto& [text, field] : names) {
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return field;
    }
    return Field::Other;
}

// QDomDocument keeps the XML declaration as a processing instruction in front of the root,
// although it is no node of the document. Anything else in front of the root still hides it.
QDomNode rootOf(const QDomDocument& document) {
    QDomNode first = document.firstChild();
    if (first.isProcessingInstruction() &&
        first.toProcessingInstruction().target() == QLatin1String("xml"))
        first = first.nextSibling();
    return first;
}

bool isEntryFor(const QDomNode& node, const QString& appName) {
    if (!node.isElement())
        return false;
    const QDomElement element = node.toElement();
    return element.hasAttribute(QStringLiteral("AppName")) &&
           element.attribute(QStringLiteral("AppName")).compare(appName, Qt::CaseInsensitive) == 0;
}

// Reads the entry's recognised elements over what earlier entries left; false when one of them
// (the other platform's download aside) has no content.
bool readEntry(const QDomNode& entry, UpdateEntry& values) {
    for (QDomNode child = entry.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        const Field field = fieldNamed(child.nodeName());
        // WinDownload is recognised but skipped, so an empty Windows link does not fail the check.
        if (field == Field::Other || field == Field::WinDownload)
            continue;
        // Only the element's first child is read. An element with no child, or whose first child
        // is a nested element, yields an empty value and fails the entry.
        const QString value = child.firstChild().nodeValue();
        if (value.isEmpty())
            return false;
        switch (field) {
        case Field::Major:
            values.majorVersion = UpdateDocument::leadingNumber(value);
            break;
        case Field::Minor:
            values.minorVersion = UpdateDocument::leadingNumber(value);
            break;
        case Field::Bug:
            values.bugVersion = UpdateDocument::leadingNumber(value);
            break;
        case Field::Build:
            values.buildVersion = UpdateDocument::leadingNumber(value);
            break;
        case Field::Download:
            values.downloadUrl = value;
            break;
        case Field::Changes:
            values.changes = value;
            break;
        case Field::Signature:
            values.downloadSignature = value;
            break;
        case Field::WinDownload:
        case Field::Other:
            break;
        }
    }
    return true;
}

} // namespace

UpdateDocument::Decision UpdateDocument::decide(const QByteArray& reply, const QString& appName,
                                                qint32 baseline, bool quiet) {
    QDomDocument document;
    // Fails on an empty or malformed reply, before any entry is looked at.
    if (!document.setContent(reply))
        return {Outcome::Unparsable, {}};

    UpdateEntry values;
    const QDomNode root = rootOf(document);
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!isEntryFor(child, appName))
            continue;
        // The values returned here are partly filled: they hold whatever this entry and earlier
        // entries had set before the empty element.
        if (!readEntry(child, values))
            return {Outcome::EmptyElement, values};
        // With a baseline of 120, an entry with build 121 is offered. An entry with build 120
        // gives UpToDate, or, in a quiet check, the loop moves on to the next entry.
        if (baseline < values.buildVersion)
            return {Outcome::Offer, values};
        if (!quiet)
            return {Outcome::UpToDate, values};
    }
    // Reached when no entry matches or, in a quiet check, when none is newer; values then hold the
    // last entry read.
    return {Outcome::NoEntry, values};
}

// " -42abc" skips the blank, notes the sign and reads 42, giving -42. "x5" reads no digits and
// gives 0.
qint32 UpdateDocument::leadingNumber(const QString& text) {
    constexpr qint64 kLowest = std::numeric_limits<qint32>::min();
    constexpr qint64 kHighest = std::numeric_limits<qint32>::max();

    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    qint64 value = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at) {
        // Held just past the range so that a long run of digits cannot overflow.
        value = std::min(value * 10 + (text.at(at).unicode() - u'0'), kHighest + 1);
    }
    // The value is capped at 2^31, so "-2147483648" reaches the lowest qint32 exactly, while
    // "99999999999" clamps to 2147483647.
    return static_cast<qint32>(std::clamp(negative ? -value : value, kLowest, kHighest));
}
