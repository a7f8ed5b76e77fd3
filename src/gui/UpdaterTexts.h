/*
 * Holds, as translatable source strings, the messages the update window shows: its title, the
 * offer with its two version captions, the button captions and the messages for a download that
 * ends without opening an installer. QT_TR_NOOP only marks each text for extraction; the window
 * passes it through tr() when it puts it on a label or button.
 */
#pragma once

#include <QtGlobal>

// What the update window says to the operator. Marked for translation; the window translates
// them as it shows them.
namespace UpdaterTexts {

inline constexpr char kWindowTitle[] = QT_TR_NOOP("Update Information");
// Only the first %AppName%, matched without regard to case, is replaced by the application's name,
// and only after the text has been translated.
inline constexpr char kUpdateAvailable[] =
    QT_TR_NOOP("There is an update available for %AppName%.");
inline constexpr char kYourVersion[] = QT_TR_NOOP("Your Version:");
inline constexpr char kNewVersion[] = QT_TR_NOOP("New Version:");
inline constexpr char kCheckAgainLater[] = QT_TR_NOOP(
    "If you are not ready to update now, you can check again later using File->Check for "
    "Updates.");
// The same %AppName% rule holds here: one replacement, after translation.
inline constexpr char kQuitWhenDownloaded[] =
    QT_TR_NOOP("%AppName% will quit and automatically start the installer when the download is "
               "complete.");
inline constexpr char kSkipButton[] = QT_TR_NOOP("&Skip");
inline constexpr char kDownloadButton[] = QT_TR_NOOP("Download");

// Shown also when the installer file cannot be created, and when the server answers with any
// status other than 200.
inline constexpr char kNotFoundError[] = QT_TR_NOOP(
    "The download file was not found.  Be sure it is located in the location specified in "
    "the XML file on the server.");
inline constexpr char kVerifyError[] =
    QT_TR_NOOP("The downloaded installer could not be verified, so it was not opened and has been "
               "deleted.");
inline constexpr char kInsecureError[] =
    QT_TR_NOOP("The installer's address is not secure (https), so it was not downloaded.");
inline constexpr char kTooLargeError[] =
    QT_TR_NOOP("The download was stopped because the server sent more data than expected, "
               "so it was not opened and has been deleted.");
// "%1" is the installer's full path.
inline constexpr char kOpenError[] =
    QT_TR_NOOP("The installer was downloaded to %1 but could not be opened.  Open it yourself "
               "to install the update.");
inline constexpr char kStalledError[] =
    QT_TR_NOOP("The download was stopped because the server stopped sending data, so it was "
               "not opened and has been deleted.");

} // namespace UpdaterTexts
