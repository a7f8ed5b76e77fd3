/*
 * Builds the control panel window's widgets at fixed places in the 1001×721 design, each bound to
 * its model control. Two tables drive most of it. Each row of kSourceButtons and kControlButtons
 * names the ControlPanelWidgets field to fill, its place and its caption. controlOf turns a source
 * row into the video panel's button control, and sourceButton searches the same table backwards.
 * The constructor builds the widgets before naming them and their function keys. It then creates
 * the native window so its key filter can be installed. open runs the update check before the
 * panel starts.
 */
#include "gui/ControlPanelWindow.h"

#include "device/PanelSession.h"
#include "gui/AudioMatrixSwitch.h"
#include "gui/AudioSelector.h"
#include "gui/BevelButton.h"
#include "gui/BevelStyle.h"
#include "gui/ChoiceButton.h"
#include "gui/IRControlWindow.h"
#include "gui/LabelBinding.h"
#include "gui/PictureCanvas.h"
#include "gui/Pictures.h"
#include "gui/PortZoneColumn.h"
#include "gui/StatusLineView.h"
#include "gui/UpdateCheck.h"
#include "model/AudioPanel.h"
#include "model/ButtonControl.h"
#include "model/ControlPanel.h"
#include "model/IRPanel.h"
#include "model/PortZonePanel.h"
#include "model/StatusLine.h"
#include "model/TextControl.h"
#include "model/VideoPanel.h"
#include "platform/widgets/TextFit.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {

// The panel was laid out with type sizes in points of 1/72 inch on a 72-dpi screen, one point a
// pixel; keep the same size against the controls on screens of any density.
QFont pointFont(const QFont& base, int points, bool bold = false) {
    // The font is copied, so only the returned font changes size and weight.
    QFont font = base;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the common 96 dpi is assumed.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // At 96 logical dpi, 18 design points become 13.5 points. Qt draws those 13.5 × 96 / 72 = 18
    // pixels tall, the same 18 pixels the 72-dpi design had.
    font.setPointSizeF(points * 72.0 / dpi);
    font.setBold(bold);
    return font;
}

// Controls inside a group box are laid out in window coordinates; Qt places children relative
// to their parent.
QRect inside(const QWidget* parent, const QRect& windowRect) {
    // Only a group box shifts the place. The canvas takes window coordinates as they are. A box at
    // (28, 460) turns the window place (43, 491) into (15, 31) inside it.
    const QWidget* box = qobject_cast<const QGroupBox*>(parent);
    return box ? windowRect.translated(-box->pos()) : windowRect;
}

// points of 0 keeps the font the label inherits, and bold is then ignored. Vertical centring is
// always added to the alignment. The fit runs last, once text, font and place are set.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text,
                  int points, bool bold, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(inside(parent, place));
    if (points > 0)
        label->setFont(pointFont(label->font(), points, bold));
    label->setAlignment(alignment | Qt::AlignVCenter);
    TextFit::shrinkToFit(label);
    return label;
}

// The place is not passed through inside, so a box is set in its parent's own coordinates, which
// for the canvas are window coordinates. points of 0 leaves the title in the inherited font.
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QRect& place, const QString& title,
                        int points) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    if (points > 0)
        box->setFont(pointFont(box->font(), points));
    return box;
}

// Which model control a source button draws.
enum class Column { ZoneA, ZoneB, Monitor, Projector, Split, AVSource, Scaler };

// member is the ControlPanelWidgets field the new button is stored in. column and index pick the
// model control, and left and top are window coordinates for a 150×43 button. A row without icon
// gets none.
struct SourceButtonSpec {
    BevelButton* ControlPanelWidgets::*member;
    Column column;
    int index;
    int left;
    int top;
    const char* caption;
    std::optional<Picture> icon;
};

constexpr auto VGA = Picture::vgaJack;
constexpr auto RCA = Picture::rcaJack;
constexpr auto Composite = Picture::compositeCables;
// Creation order follows this table. In a display column the index is cast to VideoSource, so each
// row's index must be the enumerator of the source its caption names. sourceButton finds a button
// by searching these 22 rows.
const SourceButtonSpec kSourceButtons[] = {
    {&ControlPanelWidgets::zoneADark, Column::ZoneA, 0, 28, 145, "Darken", {}},
    {&ControlPanelWidgets::zoneAPC1VGA, Column::ZoneA, 1, 28, 207, "   PC1VGA", VGA},
    {&ControlPanelWidgets::zoneAPC2VGA, Column::ZoneA, 2, 28, 270, "   PC2VGA", VGA},
    {&ControlPanelWidgets::zoneAAVIn, Column::ZoneA, 3, 28, 332, "   A/V IN", RCA},
    {&ControlPanelWidgets::splitButton, Column::Split, 0, 28, 395, "Split", {}},
    {&ControlPanelWidgets::av1Source, Column::AVSource, 0, 225, 145, "   AV1", Composite},
    {&ControlPanelWidgets::av2Source, Column::AVSource, 1, 225, 207, "   AV2", Composite},
    {&ControlPanelWidgets::av3Source, Column::AVSource, 2, 225, 269, "   AV3", Composite},
    {&ControlPanelWidgets::av4Source, Column::AVSource, 3, 225, 332, "   AV4", Composite},
    {&ControlPanelWidgets::scalerButton, Column::Scaler, 0, 225, 395, "Scaler Resolution", {}},
    {&ControlPanelWidgets::monitorDark, Column::Monitor, 0, 421, 145, "Darken", {}},
    {&ControlPanelWidgets::monitorPC1VGA, Column::Monitor, 1, 421, 207, "   PC1 VGA", VGA},
    {&ControlPanelWidgets::monitorPC2VGA, Column::Monitor, 2, 421, 269, "   PC2 VGA", VGA},
    {&ControlPanelWidgets::monitorAVIn, Column::Monitor, 3, 421, 332, "   AV Source", Composite},
    {&ControlPanelWidgets::projectorDark, Column::Projector, 0, 620, 145, "Darken", {}},
    {&ControlPanelWidgets::projectorPC1VGA, Column::Projector, 1, 620, 207, "   PC1 VGA", VGA},
    {&ControlPanelWidgets::projectorPC2VGA, Column::Projector, 2, 620, 269, "   PC2 VGA", VGA},
    {&ControlPanelWidgets::projectorAVIn, Column::Projector, 3, 620, 332, "   AV Source",
     Composite},
    {&ControlPanelWidgets::zoneBDark, Column::ZoneB, 0, 823, 145, "Darken", {}},
    {&ControlPanelWidgets::zoneBPC1VGA, Column::ZoneB, 1, 823, 207, "   PC1 VGA", VGA},
    {&ControlPanelWidgets::zoneBPC2VGA, Column::ZoneB, 2, 823, 269, "   PC2 VGA", VGA},
    {&ControlPanelWidgets::zoneBAVIn, Column::ZoneB, 3, 823, 332, "   A/V IN", RCA},
};

// Split and Scaler ignore the index, while AVSource passes it on: {AVSource, 2} gives avSource(2),
// the AV3 button.
ButtonControl& controlOf(const VideoPanel& video, const SourceButtonSpec& spec) {
    switch (spec.column) {
    case Column::ZoneA:
        return video.sourceButton(VideoDisplay::ZoneA, static_cast<VideoSource>(spec.index));
    case Column::ZoneB:
        return video.sourceButton(VideoDisplay::ZoneB, static_cast<VideoSource>(spec.index));
    case Column::Monitor:
        return video.sourceButton(VideoDisplay::Monitor, static_cast<VideoSource>(spec.index));
    case Column::Projector:
        return video.sourceButton(VideoDisplay::Projector, static_cast<VideoSource>(spec.index));
    case Column::Split:
        return video.split();
    case Column::AVSource:
        return video.avSource(spec.index);
    case Column::Scaler:
        // Scaler leaves the switch and returns below. That return also answers any value outside
        // the enum, so every path gives a control.
        break;
    }
    return video.scaler();
}

// name is set as the object name as it stands. Every button shares top 620 and a 114×33 size, so
// only left differs.
struct ControlButtonSpec {
    QToolButton* ControlPanelWidgets::*member;
    const char* name;
    int left;
    const char* caption;
    Picture icon;
};

// The lefts step by 136, leaving 22 pixels between 114-pixel buttons. In the control box at (336,
// 590), Reset lands at (8, 30).
const ControlButtonSpec kControlButtons[] = {
    {&ControlPanelWidgets::resetButton, "BevelButton21", 344, "Reset", Picture::resetIcon},
    {&ControlPanelWidgets::setupButton, "Setup", 480, "Setup", Picture::setupIcon},
    {&ControlPanelWidgets::quitButton, "BevelButton23", 616, "Quit", Picture::quitIcon},
    {&ControlPanelWidgets::rs232Button, "BevelButton24", 752, "RS-232", Picture::rs232Icon},
};

} // namespace

// mQuit quits the application until setQuitHandler replaces it.
ControlPanelWindow::ControlPanelWindow(ControlPanel& panel, Pictures& pictures,
                                       UpdateServices updates, QWidget* parent)
    : ElasticWindow(kDesignSize, parent), mPanel(panel), mPictures(pictures),
      mQuit([] { QCoreApplication::quit(); }), mUpdates(std::move(updates)) {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Tavrel Broadcast System"));
    // Widgets come first: nameShortcutKeys writes into the tooltips of buttons that buildControls
    // makes.
    buildControls();
    nameControls();
    buildMenuBar();
    nameShortcutKeys();
    // Key events are watched where they enter the window, before any control sees them, so
    // that every one of them counts once, whichever control has the focus.
    create();
    // windowHandle() is null until create() has made the native window, so create() must come
    // before this call.
    windowHandle()->installEventFilter(this);
    // Learning asks for the IR panel through this signal, and showIRControl puts it on screen.
    connect(&panel.ir(), &IRPanel::showWanted, this, &ControlPanelWindow::showIRControl);
    // The teaching step holds the thread: its prompts, and the windows where the closed
    // message box was, are drawn now or not at all.
    connect(&panel.ir(), &IRPanel::drawNow, this, [this] {
        // repaint paints at once, where update would wait for an event loop that the teaching step
        // is holding.
        repaint();
        // The QPointer is null once the IR panel is destroyed, and a hidden panel has nothing to
        // draw.
        if (mIRControl && mIRControl->isVisible())
            mIRControl->repaint();
    });
}

ControlPanelWindow::~ControlPanelWindow() = default;

void ControlPanelWindow::buildControls() {
    QWidget* canvas = this->canvas();
    const Qt::Alignment centred = Qt::AlignHCenter;

    titleLabel = makeLabel(canvas, "Label1", {14, 10, 460, 34}, "Tavrel Broadcast System II", 24,
                           true, Qt::AlignLeft);
    zoneAHeading = makeLabel(canvas, "Label10", {28, 97, 150, 32}, "Broadcast", 18, true, centred);
    avSourceHeading =
        makeLabel(canvas, "Label11", {225, 97, 150, 32}, "A/V Source", 18, true, centred);
    // Picture canvases bypass makeLabel. They get an accessible name since their picture carries
    // no text.
    monitorPicture = new PictureCanvas(mPictures.get(Picture::monitor), canvas);
    monitorPicture->setObjectName(QStringLiteral("Canvas1"));
    monitorPicture->setAccessibleName(QStringLiteral("Monitor"));
    monitorPicture->setGeometry(421, 83, 67, 62);
    monitorHeading = makeLabel(canvas, "Label12", {486, 97, 85, 32}, "Monitor", 18, true, centred);
    projectorPicture = new PictureCanvas(mPictures.get(Picture::projector), canvas);
    projectorPicture->setObjectName(QStringLiteral("Canvas2"));
    projectorPicture->setAccessibleName(QStringLiteral("Projector"));
    projectorPicture->setGeometry(618, 82, 66, 63);
    projectorHeading =
        makeLabel(canvas, "Label13", {687, 97, 88, 32}, "Projector", 18, true, centred);
    zoneBHeading =
        makeLabel(canvas, "ZoneBLabel", {823, 97, 150, 32}, "Zone B ---", 18, true, centred);

    // Each row gives one BevelButton bound to its model control. The first row, for example, puts
    // Zone A's Darken button at (28, 145).
    for (const SourceButtonSpec& spec : kSourceButtons) {
        auto* button = new BevelButton(controlOf(mPanel.video(), spec), canvas);
        button->setGeometry(spec.left, spec.top, 150, 43);
        button->setText(QString::fromLatin1(spec.caption));
        if (spec.icon) {
            button->setIcon(mPictures.get(*spec.icon));
            button->setIconSize(QSize(32, 32));
        }
        // The window inherits ControlPanelWidgets, so the row's member pointer applies to this.
        this->*spec.member = button;
    }

    statusLine = new StatusLineView(mPanel.status(), canvas);
    statusLine->setObjectName(QStringLiteral("StatusContainer1"));
    statusLine->setGeometry(414, 387, 371, 61);
    statusLine->setBackgroundOn(false);

    audioMatrixBox = makeGroupBox(canvas, "GroupBox1", {28, 460, 296, 215}, "Audio Matrix", 18);
    audioMatrixSwitch = new AudioMatrixSwitch(mPanel.audio(), audioMatrixBox);
    audioMatrixSwitch->setObjectName(QStringLiteral("AMonoff1"));
    // The box sits at (28, 460), so the switch goes to (15, 31) inside it.
    audioMatrixSwitch->setGeometry(inside(audioMatrixBox, {43, 491, 53, 44}));
    // The group box's type size is its title's; the switch's captions keep the standard size.
    audioMatrixSwitch->setFont(QGuiApplication::font());
    // Column heads over the selectors, which start at x = 144.
    makeLabel(audioMatrixBox, "Label6", {154, 508, 34, 20}, "PC1", 14, false, centred);
    makeLabel(audioMatrixBox, "Label7", {190, 508, 34, 20}, "PC2", 14, false, centred);
    makeLabel(audioMatrixBox, "Label8", {225, 508, 45, 20}, "A/V", 14, false, centred);
    makeLabel(audioMatrixBox, "Label9", {256, 508, 61, 20}, "MUTE", 14, false, centred);
    // labelLeft and labelTop place the row's caption. top and height place its 164-wide selector
    // at x = 144.
    struct Row {
        AudioSelector* ControlPanelWidgets::*member;
        AudioOutput output;
        const char* name;
        const char* labelName;
        const char* label;
        int labelLeft;
        int labelTop;
        int top;
        int height;
    };
    const Row rows[] = {
        {&ControlPanelWidgets::ampAudio, AudioOutput::Amp, "AmpAudio", "Label2", "AMP", 44, 540,
         530, 29},
        {&ControlPanelWidgets::pcAudio, AudioOutput::PC, "PCAudio", "Label3", "PC", 42, 568, 560,
         30},
        {&ControlPanelWidgets::zoneAAudio, AudioOutput::ZoneA, "ZoneAAudio", "Label4", "Zone A", 42,
         598, 590, 30},
        {&ControlPanelWidgets::zoneBAudio, AudioOutput::ZoneB, "ZoneBAudio", "Label5", "Zone B", 42,
         630, 620, 30},
    };
    for (const Row& row : rows) {
        makeLabel(audioMatrixBox, row.labelName, {row.labelLeft, row.labelTop, 100, 20}, row.label,
                  16, false, Qt::AlignRight);
        // The third argument is the row's caption with " audio" appended, as in "Zone A audio".
        auto* selector = new AudioSelector(
            mPanel.audio(), row.output, QString::fromLatin1(row.label) + " audio", audioMatrixBox);
        selector->setObjectName(QString::fromLatin1(row.name));
        selector->setGeometry(inside(audioMatrixBox, {144, row.top, 164, row.height}));
        this->*row.member = selector;
    }

    portZoneBox = makeGroupBox(canvas, "GroupBox2", {346, 460, 447, 126}, "Port Zone Matrix", 18);
    const int columnLefts[8] = {422, 468, 515, 561, 608, 654, 701, 748};
    // Ports are counted from 1 for captions and names, and from 0 for the model and the array.
    // Port 3, for example, has left 515, label Label20 reading "P3" at x 519, and column PortZone3
    // on index 2.
    for (int port = 1; port <= 8; ++port) {
        const int left = columnLefts[port - 1];
        // The Latin-1 temporary lives until makeLabel returns, and makeLabel copies it.
        makeLabel(portZoneBox, QStringLiteral("Label%1").arg(17 + port).toLatin1().constData(),
                  {left + 4, 491, 23, 20}, QStringLiteral("P%1").arg(port), 14, false, centred);
        auto* zone = new PortZoneColumn(mPanel.ports(), port - 1, portZoneBox);
        zone->setObjectName(QStringLiteral("PortZone%1").arg(port));
        zone->setGeometry(inside(portZoneBox, {left, 516, 27, 57}));
        portZones[static_cast<size_t>(port - 1)] = zone;
    }
    makeLabel(portZoneBox, "Label16", {355, 516, 54, 20}, "Zone A", 15, false, Qt::AlignLeft);
    makeLabel(portZoneBox, "Label17", {355, 540, 54, 20}, "Zone B", 15, false, Qt::AlignLeft);

    // points of 0 leaves the Control title in the inherited type size.
    controlBox = makeGroupBox(canvas, "GroupBox4", {336, 590, 547, 85}, "Control", 0);
    for (const ControlButtonSpec& spec : kControlButtons) {
        auto* button = new QToolButton(controlBox);
        button->setObjectName(QString::fromLatin1(spec.name));
        // All four buttons share window top 620, so each lands 30 pixels into the box.
        button->setGeometry(inside(controlBox, {spec.left, 620, 114, 33}));
        button->setText(QString::fromLatin1(spec.caption));
        button->setIcon(mPictures.get(spec.icon));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        this->*spec.member = button;
    }

    // The microphone box has no title. Its label stands in for one inside the box.
    microphoneBox = makeGroupBox(canvas, "GroupBox5", {804, 485, 169, 62}, QString(), 0);
    microphoneLabel = makeLabel(microphoneBox, "Label26", {814, 492, 159, 20}, "Kelvane Microphone",
                                0, false, Qt::AlignLeft);
    // On and Off share the microphone box as parent, so they form one exclusive group, as their
    // two choices do.
    microphoneOn = new ChoiceButton(mPanel.microphoneOn(), QStringLiteral("On"), microphoneBox);
    microphoneOn->setGeometry(inside(microphoneBox, {842, 514, 49, 20}));
    microphoneOff = new ChoiceButton(mPanel.microphoneOff(), QStringLiteral("Off"), microphoneBox);
    microphoneOff->setGeometry(inside(microphoneBox, {893, 514, 45, 20}));

    logo = new PictureCanvas(mPictures.get(Picture::smallLogo), canvas);
    logo->setObjectName(QStringLiteral("Canvas3"));
    logo->setAccessibleName(QStringLiteral("Quillmere logo"));
    logo->setGeometry(14, 687, 34, 32);
    makeLabel(canvas, "NoticeLabel", {52, 693, 413, 20},
              QStringLiteral("Tavrel Broadcast System II \u00b7 \u00a9 Quillmere"), 0, false,
              Qt::AlignLeft);

    bindLabel(zoneAHeading, mPanel.video().zoneAHeading());
    bindLabel(zoneBHeading, mPanel.video().zoneBHeading());
    buildControlButtons();

    // A style is not passed on to children: each bevel button of the panel takes it.
    auto* bevels = new BevelStyle;
    bevels->setParent(this);
    // findChildren searches the whole tree, so tool buttons inside group boxes get the style too.
    // The caption fit comes after setStyle because captionRoom measures the room this style
    // leaves.
    for (QToolButton* button : canvas->findChildren<QToolButton*>()) {
        button->setStyle(bevels);
        TextFit::shrinkToFit(button, {button->text()}, BevelStyle::captionRoom(*button));
    }
}

void ControlPanelWindow::open() {
    // Start-up waits for the check; it shows nothing unless a newer build is offered. Once an
    // installer has been opened the application is ending: the device and the settings are
    // left as they were, for the new build to restore.
    if (UpdateCheck::atStartup(mPanel.session().platform().dialogs, mPictures, mUpdates))
        return;
    // Reached only when the check did not end in the application's quit.
    mPanel.start();
}

// A reverse lookup: the model's control for the display and source is compared by address with
// each row's control. The Monitor column with index 2 finds the monitorPC2VGA row. A control that
// no row draws gives nullptr.
BevelButton* ControlPanelWindow::sourceButton(VideoDisplay display, VideoSource source) const {
    const ButtonControl& control = mPanel.video().sourceButton(display, source);
    for (const SourceButtonSpec& spec : kSourceButtons) {
        if (&controlOf(mPanel.video(), spec) == &control)
            return this->*spec.member;
    }
    return nullptr;
}
