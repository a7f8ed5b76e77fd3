/*
 * Renders the panel's windows and measures whether their text can be read. ContrastTest grabs each
 * window under the light palette and a dark palette and takes the WCAG contrast between each text
 * control's commonest colour and its most distinct pixel. TextFitTest raises the application font
 * and scales the canvases, then checks with font metrics that each text fits the room its control
 * gives it. ReadableTextTest saves the application palette and font when constructed and restores
 * them after stopping, so no case passes its palette or font on to the next. windows() builds the
 * extra windows once per fixture, and stop() releases them before the panel stops.
 */
#include "DarkPalette.h"
#include "PanelFixture.h"
#include "gui/AboutWindow.h"
#include "gui/ExportScenesOptions.h"
#include "gui/IRControlWindow.h"
#include "gui/ManageScenesWindow.h"
#include "gui/PictureCanvas.h"
#include "gui/RemotePanelWindow.h"
#include "gui/SerialTextWindow.h"
#include "gui/StatusLineView.h"
#include "model/ScenePanel.h"
#include "model/StatusLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <cmath>

namespace {

// Each sRGB channel is made linear (a straight division below 0.03928, a 2.4 power above it), then
// the channels are weighted, giving 0 for black and 1 for white.
double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// What the eye reads in `area` of a picture: the ground is the area's commonest colour, the
// writing the pixel that stands out most from it.
double writingContrast(const QImage& shot, const QRect& area) {
    // Counts every distinct RGB value in the area, with both edges included. An empty area leaves
    // the counts empty, so the result stays 1.0 and fails any bar above 1.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    // Starting below zero lets the first colour seen always become the ground; on a tie, the
    // colour the hash visits first wins.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            ground = it.key();
            most = it.value();
        }
    // Starts at 1, the ratio of the ground with itself, so one uniform area scores exactly 1.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(ground), QColor(it.key())));
    return best;
}

// Other widget kinds get an empty string, which makes textControls leave them out.
QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return {};
}

// Fills in the fields a style reads to lay out a button's contents, for the subElementRect calls
// below.
QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

QRect groupTitleRect(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    // The style is asked where it draws the title label, so the rectangle follows the current
    // style and font rather than a fixed size.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
}

// The part of a control its text is written in, in the control's own coordinates: past a
// button's icon and inside its face.
QRect textArea(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return groupTitleRect(box);
    if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
        // A tool button's text lies 4 pixels inside its face. With an icon, it starts after the
        // icon width plus 10, so a 32-wide icon puts the text's left edge at 42.
        QRect area = tool->rect().adjusted(4, 4, -4, -4);
        if (!tool->icon().isNull())
            area.setLeft(tool->iconSize().width() + 10);
        return area;
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        const QStyleOptionButton option = buttonOption(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
        const QStyleOptionButton option = buttonOption(check);
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
        const QStyleOptionButton option = buttonOption(push);
        return push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    // Labels and any other widget use their contents rectangle, inside their margins.
    return widget->contentsRect();
}

// Every control of a window that writes a text.
QList<QWidget*> textControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Children that sit in another top-level window are left to that window's own pass, and
        // blank or whitespace-only text is skipped.
        if (widget->window() == window && !textOf(widget).trimmed().isEmpty())
            controls.append(widget);
    }
    return controls;
}

std::string nameOf(const QWidget* widget) {
    return (widget->window()->objectName() + QLatin1Char('.') + widget->objectName() +
            QStringLiteral(" \"") + textOf(widget) + QLatin1Char('"'))
        .toStdString();
}

// Each window of the panel as the operator sees it, under the desktop's palette and type size.
class ReadableTextTest : public PanelFixture {
protected:
    // Captured at construction, before any case changes the palette or font.
    ReadableTextTest() : mSavedPalette(QApplication::palette()), mSavedFont(QApplication::font()) {}
    ~ReadableTextTest() override {
        // Calls this class's stop(), so the extra windows are released and the panel stopped
        // before the saved palette and font come back.
        stop();
        QApplication::setPalette(mSavedPalette);
        QApplication::setFont(mSavedFont);
    }

    // The font is set before start() so that every window is built under the chosen point size.
    void startWithSystemFont(int points) {
        QFont font = mSavedFont;
        font.setPointSize(points);
        QApplication::setFont(font);
        start();
        window->show();
    }

    // Grows or shrinks the window by exactly the gap between the wanted canvas and the current
    // one. A 400x300 canvas asked to be 800x600 adds 400x300 to the window, assuming the frame
    // around the canvas keeps its size.
    static void resizeCanvas(ElasticWindow& elastic, QSize canvas) {
        elastic.resize(elastic.size() + (canvas - elastic.canvas()->size()));
    }

    // The main window, the IR panel, the About window, the RS-232 window, the scenes' windows
    // with a scene chosen, and the Remote Panel window with its addresses, each shown.
    QList<QWidget*> windows() {
        // A null mAbout marks the first call. Every extra window is built then, and later calls
        // return the same list.
        if (!mAbout) {
            mAbout = std::make_unique<AboutWindow>(pictures);
            mSerial = std::make_unique<SerialTextWindow>(*panel, window.get());
            mAbout->show();
            mSerial->show();
            // A saved scene gives the scenes list a row 0 to select, so the scene controls show
            // with a scene chosen.
            panel->scenes().saveCurrentAs(QStringLiteral("Lecture"));
            mScenes =
                std::make_unique<ManageScenesWindow>(panel->scenes(), test.dialogs, window.get());
            mScenes->findChild<QListWidget*>()->setCurrentRow(0);
            mScenes->show();
            mExportOptions = std::make_unique<ExportScenesOptions>(window.get());
            mExportOptions->show();
            // A fresh key lets the Remote Panel window show its addresses instead of the note.
            remote->service().newAccessKey();
            window->menuItem(QStringLiteral("RemotePanel"))->trigger();
            // This window belongs to the main window and is only looked up here, which is why it
            // is held by a raw pointer.
            mRemotePanel = window->findChild<RemotePanelWindow*>();
        }
        return {window.get(),  window->irControl(),  mAbout.get(), mSerial.get(),
                mScenes.get(), mExportOptions.get(), mRemotePanel};
    }

    void stop() {
        mAbout.reset();
        mSerial.reset();
        mScenes.reset();
        mExportOptions.reset();
        // Only forgotten here, since the main window owns it.
        mRemotePanel = nullptr;
        PanelFixture::stop();
    }

    std::unique_ptr<AboutWindow> mAbout;
    std::unique_ptr<SerialTextWindow> mSerial;
    std::unique_ptr<ManageScenesWindow> mScenes;
    std::unique_ptr<ExportScenesOptions> mExportOptions;
    // The main window's own.
    RemotePanelWindow* mRemotePanel = nullptr;

private:
    QPalette mSavedPalette;
    QFont mSavedFont;
};

// The parameter picks the palette: true applies darkPalette(), false keeps the saved desktop
// palette.
class ContrastTest : public ReadableTextTest, public ::testing::WithParamInterface<bool> {};

// WCAG's bar for normal text.
constexpr double kReadable = 4.5;

TEST_P(ContrastTest, EveryTextStandsOutFromItsGroundUnderTheDesktopsPalette) {
    if (GetParam())
        QApplication::setPalette(darkPalette());
    start();
    window->show();
    int checked = 0;
    for (QWidget* shown : windows()) {
        const QImage shot = shown->grab().toImage();
        for (QWidget* control : textControls(shown)) {
            // Nothing is asked of a control that cannot be used now (a scene's Move Up on the
            // first row): its greyed text says just that.
            if (!control->isVisibleTo(shown) || !control->isEnabled())
                continue;
            // The text area is in the control's own coordinates. It is moved into the window's
            // coordinates and clipped to the grabbed image, so every pixel read stays inside the
            // shot.
            const QRect area = textArea(control)
                                   .translated(control->mapTo(shown, QPoint()))
                                   .intersected(shot.rect());
            EXPECT_GE(writingContrast(shot, area), kReadable) << nameOf(control);
            ++checked;
        }
    }
    // Raised and pressed bevels, radio buttons, headings, group titles, the status line.
    EXPECT_GT(checked, 40);
}

TEST_P(ContrastTest, TheAboutLogoStandsOutFromThePage) {
    if (GetParam())
        QApplication::setPalette(darkPalette());
    AboutWindow about(pictures);
    about.show();
    const QImage shot = about.grab().toImage();
    // Most of what the logo draws (its ink, not only a few bright edges) must stand out from
    // the page around it, as non-text graphics should (3:1).
    const QColor page = shot.pixelColor(2, 2);
    const QRect logo = about.logo->geometry();
    int drawn = 0;
    int standingOut = 0;
    for (int y = logo.top(); y <= logo.bottom(); ++y)
        for (int x = logo.left(); x <= logo.right(); ++x) {
            const double difference = contrast(page, shot.pixelColor(x, y));
            // A pixel counts as drawn once its ratio to the page passes 1.05, and as standing out
            // once it reaches 3. For example, 300 standing out of 500 drawn gives 0.6 and passes.
            drawn += difference > 1.05;
            standingOut += difference >= 3.0;
        }
    // Guards the division below: a logo area with nothing drawn fails here instead.
    ASSERT_GT(drawn, 0);
    EXPECT_GT(double(standingOut) / drawn, 0.5) << standingOut << " of " << drawn;
}

TEST_P(ContrastTest, TheStatusLineWritesReadablyOnItsOwnBackground) {
    if (GetParam())
        QApplication::setPalette(darkPalette());
    // Both background colours the status line is given in these tests are checked, under each
    // palette.
    for (const QColor& background : {QColor(0x00, 0x80, 0xff), QColor(255, 255, 0)}) {
        StatusLine line;
        StatusLineView status(line);
        status.setBackgroundColour(background);
        status.setBackgroundOn(true);
        // The ready text is made visible so that both labels have pixels to measure.
        status.readyText->setVisible(true);
        status.show();
        const QImage shot = status.grab().toImage();
        for (QLabel* label : {status.caption, status.readyText})
            EXPECT_GE(writingContrast(shot, label->geometry()), kReadable)
                << background.name().toStdString() << ' ' << nameOf(label);
    }
}

// Names the cases Light and Dark after the parameter.
INSTANTIATE_TEST_SUITE_P(Palettes, ContrastTest, ::testing::Values(false, true),
                         [](const auto& palette) { return palette.param ? "Dark" : "Light"; });

// One text-fit case: the application font size in points and the factor applied to each design
// canvas size.
struct FitCase {
    int systemPoints;
    int scale;
};

class TextFitTest : public ReadableTextTest, public ::testing::WithParamInterface<FitCase> {};

// The room a control gives its text, and how much of it the text takes.
void expectWhole(QWidget* control) {
    // The room starts as textArea's size. Tool buttons get it recomputed, group boxes only need
    // their title inside the box, word-wrapped labels are measured wrapped, and everything else is
    // measured line by line.
    const QFontMetricsF metrics(control->font());
    const QString text = textOf(control);
    QSize room = textArea(control).size();
    if (const auto* tool = qobject_cast<const QToolButton*>(control)) {
        // Inside the face's padding of 6, clear of the menu arrow (9 wide, 6 from the edge), and
        // past the icon and Qt's gap of 4 after it.
        room = tool->rect().adjusted(6, 2, -6, -2).size();
        if (tool->menu())
            room.rwidth() -= 9 + 6;
        if (!tool->icon().isNull())
            room.rwidth() -= tool->iconSize().width() + 4;
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
        EXPECT_TRUE(box->rect().contains(groupTitleRect(box))) << nameOf(control);
        return;
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label && label->wordWrap()) {
        const QRectF wrapped =
            metrics.boundingRect(QRectF(QPointF(), room), Qt::TextWordWrap, text);
        EXPECT_LE(wrapped.height(), room.height()) << nameOf(control);
        EXPECT_LE(wrapped.width(), room.width()) << nameOf(control);
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Needs one font height plus a line spacing for each further line. Two lines at height 15 and
    // spacing 17 need 32 pixels.
    EXPECT_LE(metrics.height() + (lines.size() - 1) * metrics.lineSpacing(), room.height())
        << nameOf(control);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room.width())
            << nameOf(control) << " " << room.width();
}

TEST_P(TextFitTest, EveryTextIsWholeInItsControl) {
    startWithSystemFont(GetParam().systemPoints);
    // The windows are built and shown before the canvases are scaled, so each check sees the
    // scaled layout.
    const QList<QWidget*> shown = windows();
    resizeCanvas(*window, ControlPanelWindow::kDesignSize * GetParam().scale);
    resizeCanvas(*window->irControl(), IRControlWindow::kDesignSize * GetParam().scale);
    for (QWidget* each : shown)
        for (QWidget* control : textControls(each))
            expectWhole(control);
}

// Each font size from 9 to 12 points, at the design size and at twice it.
INSTANTIATE_TEST_SUITE_P(SystemFonts, TextFitTest,
                         ::testing::Values(FitCase{9, 1}, FitCase{10, 1}, FitCase{11, 1},
                                           FitCase{12, 1}, FitCase{9, 2}, FitCase{10, 2},
                                           FitCase{11, 2}, FitCase{12, 2}),
                         [](const auto& fit) {
                             // Yields case names such as Points9Times1.
                             return "Points" + std::to_string(fit.param.systemPoints) + "Times" +
                                    std::to_string(fit.param.scale);
                         });

} // namespace
