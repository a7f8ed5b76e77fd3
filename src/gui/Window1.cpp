/*
 * Builds the panel's main window on a fixed design canvas: labels and group boxes placed in design
 * coordinates, source and control buttons created from tables, audio and port-zone selectors
 * created in loops, most controls handed their part of the ControlPanel model. The constructor
 * builds and names the controls, builds the menu bar and names shortcut keys, and only then
 * creates the native window so that a key filter can sit on its window handle. Event_Open runs the
 * start-up update check and starts the panel only when no installer was opened. sourceButton finds
 * the button drawing a model control by searching the same table that created the buttons.
 */
#include "gui/Window1.h"

#include "device/PanelSession.h"
#include "gui/AMonoff.h"
#include "gui/BevelStyle.h"
#include "gui/IRControl.h"
#include "gui/MatrixButtons.h"
#include "gui/PictureCanvas.h"
#include "gui/Pictures.h"
#include "gui/PortZone.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"
#include "gui/StatusContainer.h"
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
    QFont font = base;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the usual desktop density of 96 dpi is assumed.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // At 96 dpi an 18-point design size becomes 18 * 72 / 96 = 13.5 points, which draws 18 pixels
    // tall, as it did on the 72-dpi screen.
    font.setPointSizeF(points * 72.0 / dpi);
    font.setBold(bold);
    return font;
}

// Controls inside a group box are laid out in window coordinates; Qt places children relative
// to their parent.
QRect inside(const QWidget* parent, const QRect& windowRect) {
    // Only a group-box parent is offset; for GroupBox1 at (28, 460), the window rectangle at (154,
    // 508) becomes (126, 48) inside the box.
    const QWidget* box = qobject_cast<const QGroupBox*>(parent);
    return box ? windowRect.translated(-box->pos()) : windowRect;
}

// A size of 0 points keeps the parent's font and ignores bold; the given alignment is always
// combined with vertical centring.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text,
                  int points, bool bold, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(inside(parent, place));
    if (points > 0)
        label->setFont(pointFont(label->font(), points, bold));
    label->setAlignment(alignment | Qt::AlignVCenter);
    // TextFit::shrinkToFit is handed the label only once its text, font and geometry are final.
    TextFit::shrinkToFit(label);
    return label;
}

// The geometry is used as given, not passed through inside(), because every group box here sits
// directly on the canvas.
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

// One source button: the Window1 field that receives it, the model control it draws, its design
// position and caption, and an icon for the input jack where one is shown.
struct SourceButtonSpec {
    PushableBevel* Window1::*member;
    Column column;
    int index;
    int left;
    int top;
    const char* caption;
    std::optional<Picture> icon;
};

constexpr auto VGA = Picture::Jack_icon_blue_VGA48;
constexpr auto RCA = Picture::Jack_icon_yellow_RCA;
constexpr auto Composite = Picture::pxCompositecables1;
// Index is the row within its column; for the four display columns it is cast straight to
// VideoSource, so the rows must follow that enum's order. The table both creates the buttons and
// serves sourceButton's lookup.
const SourceButtonSpec kSourceButtons[] = {
    {&Window1::ZoneADark, Column::ZoneA, 0, 28, 145, "Darken", {}},
    {&Window1::ZoneAPC1VGA, Column::ZoneA, 1, 28, 207, "   PC1VGA", VGA},
    {&Window1::ZoneAPC2VGA, Column::ZoneA, 2, 28, 270, "   PC2VGA", VGA},
    {&Window1::ZoneAAVIn, Column::ZoneA, 3, 28, 332, "   A/V IN", RCA},
    {&Window1::Split, Column::Split, 0, 28, 395, "Split", {}},
    {&Window1::AV1Source, Column::AVSource, 0, 225, 145, "   AV1", Composite},
    {&Window1::AV2Source, Column::AVSource, 1, 225, 207, "   AV2", Composite},
    {&Window1::AV3Source, Column::AVSource, 2, 225, 269, "   AV3", Composite},
    {&Window1::AV4Source, Column::AVSource, 3, 225, 332, "   AV4", Composite},
    {&Window1::Scaler, Column::Scaler, 0, 225, 395, "Scaler Resolution", {}},
    {&Window1::MonitorDark, Column::Monitor, 0, 421, 145, "Darken", {}},
    {&Window1::MonitorPC1VGA, Column::Monitor, 1, 421, 207, "   PC1 VGA", VGA},
    {&Window1::MonitorPC2VGA, Column::Monitor, 2, 421, 269, "   PC2 VGA", VGA},
    {&Window1::MonitorAVIn, Column::Monitor, 3, 421, 332, "   AV Source", Composite},
    {&Window1::ProjectorDark, Column::Projector, 0, 620, 145, "Darken", {}},
    {&Window1::ProjectorPC1VGA, Column::Projector, 1, 620, 207, "   PC1 VGA", VGA},
    {&Window1::ProjectorPC2VGA, Column::Projector, 2, 620, 269, "   PC2 VGA", VGA},
    {&Window1::ProjectorAVIn, Column::Projector, 3, 620, 332, "   AV Source", Composite},
    {&Window1::ZoneBDark, Column::ZoneB, 0, 823, 145, "Darken", {}},
    {&Window1::ZoneBPC1VGA, Column::ZoneB, 1, 823, 207, "   PC1 VGA", VGA},
    {&Window1::ZoneBPC2VGA, Column::ZoneB, 2, 823, 269, "   PC2 VGA", VGA},
    {&Window1::ZoneBAVIn, Column::ZoneB, 3, 823, 332, "   A/V IN", RCA},
};

// Split and Scaler ignore the index; for the A/V column it picks the source by number.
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
        // Scaler leaves the switch for the final return, which also answers any value outside the
        // enum, so every path yields a reference.
        break;
    }
    return video.scaler();
}

// A label follows its model text: what it says, whether it is shown and usable.
void bindLabel(QLabel* label, const TextControl& text) {
    // The model text is captured by reference, so it must outlive the label; the connection below
    // ends when the label is destroyed, because the label is its context.
    const auto follow = [label, &text] {
        label->setText(text.text());
        // Visibility is set only on a mismatch: a hidden label whose text is visible is shown, a
        // shown label whose text is hidden is hidden, and otherwise nothing is called.
        if (label->isHidden() == text.isVisible())
            label->setVisible(text.isVisible());
        label->setEnabled(text.isEnabled());
    };
    QObject::connect(&text, &TextControl::changed, label, follow);
    // Run once now, so that the label shows the model's state before the first change.
    follow();
}

// The control buttons share one row at design top 620 and one size of 114 by 33, so only the left
// edge varies.
struct ControlButtonSpec {
    QToolButton* Window1::*member;
    const char* name;
    int left;
    const char* caption;
    Picture icon;
};

const ControlButtonSpec kControlButtons[] = {
    {&Window1::BevelButton21, "BevelButton21", 344, "Reset", Picture::refresh321},
    {&Window1::Setup, "Setup", 480, "Setup", Picture::preferences321},
    {&Window1::BevelButton23, "BevelButton23", 616, "Quit", Picture::cancel324},
    {&Window1::BevelButton24, "BevelButton24", 752, "RS-232", Picture::RS232ICON},
};

} // namespace

Window1::Window1(ControlPanel& panel, Pictures& pictures, UpdateServices updates, QWidget* parent)
    : ElasticWindow(kDesignSize, parent), mPanel(panel), mPictures(pictures),
      mQuit([] { QCoreApplication::quit(); }), mUpdates(std::move(updates)) {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Tavrel Broadcast System"));
    // Controls must exist before they are named, and the menu bar and shortcut keys come after
    // them.
    buildControls();
    nameControls();
    buildMenuBar();
    nameShortcutKeys();
    // Key events are watched where they enter the window, before any control sees them, so
    // that every one of them counts once, whichever control has the focus.
    create();
    windowHandle()->installEventFilter(this);
    connect(&panel.ir(), &IRPanel::showWanted, this, &Window1::showIRControl);
    // The teaching step holds the thread: its prompts, and the windows where the closed
    // message box was, are drawn now or not at all.
    connect(&panel.ir(), &IRPanel::drawNow, this, [this] {
        // repaint() draws at once, where update() would wait for the event loop the teaching step
        // is holding.
        repaint();
        if (mIRControl && mIRControl->isVisible())
            mIRControl->repaint();
    });
}

Window1::~Window1() = default;

void Window1::buildControls() {
    QWidget* canvas = this->canvas();
    const Qt::Alignment centred = Qt::AlignHCenter;

    // Design rectangles are left, top, width, height on the canvas; a point size of 0 keeps the
    // default type.
    Label1 = makeLabel(canvas, "Label1", {14, 10, 460, 34}, "Tavrel Broadcast System II", 24, true,
                       Qt::AlignLeft);
    Label10 = makeLabel(canvas, "Label10", {28, 97, 150, 32}, "Broadcast", 18, true, centred);
    Label11 = makeLabel(canvas, "Label11", {225, 97, 150, 32}, "A/V Source", 18, true, centred);
    // The pictures carry no text, so each canvas is given an accessible name.
    Canvas1 = new PictureCanvas(mPictures.get(Picture::video_television64), canvas);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAccessibleName(QStringLiteral("Monitor"));
    Canvas1->setGeometry(421, 83, 67, 62);
    Label12 = makeLabel(canvas, "Label12", {486, 97, 85, 32}, "Monitor", 18, true, centred);
    Canvas2 = new PictureCanvas(mPictures.get(Picture::video_projector64), canvas);
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    Canvas2->setAccessibleName(QStringLiteral("Projector"));
    Canvas2->setGeometry(618, 82, 66, 63);
    Label13 = makeLabel(canvas, "Label13", {687, 97, 88, 32}, "Projector", 18, true, centred);
    ZoneBLabel =
        makeLabel(canvas, "ZoneBLabel", {823, 97, 150, 32}, "Zone B ---", 18, true, centred);

    for (const SourceButtonSpec& spec : kSourceButtons) {
        // Each button is handed the model control its table row names; the size of 150 by 43 is
        // the same for all of them.
        auto* button = new PushableBevel(controlOf(mPanel.video(), spec), canvas);
        button->setGeometry(spec.left, spec.top, 150, 43);
        button->setText(QString::fromLatin1(spec.caption));
        if (spec.icon) {
            button->setIcon(mPictures.get(*spec.icon));
            button->setIconSize(QSize(32, 32));
        }
        // Stored through the table's member pointer, so that sourceButton can later map a model
        // control back to this field.
        this->*spec.member = button;
    }

    StatusContainer1 = new StatusContainer(mPanel.status(), canvas);
    StatusContainer1->setObjectName(QStringLiteral("StatusContainer1"));
    StatusContainer1->setGeometry(414, 387, 371, 61);
    StatusContainer1->setBackgroundOn(false);

    // The group box's own rectangle stays in window coordinates; its children go through inside().
    GroupBox1 = makeGroupBox(canvas, "GroupBox1", {28, 460, 296, 215}, "Audio Matrix", 18);
    AMonoff1 = new AMonoff(mPanel.audio(), GroupBox1);
    AMonoff1->setObjectName(QStringLiteral("AMonoff1"));
    AMonoff1->setGeometry(inside(GroupBox1, {43, 491, 53, 44}));
    // The group box's type size is its title's; the switch's captions keep the standard size.
    AMonoff1->setFont(QGuiApplication::font());
    // Column headings over the matrix, with the same design top for all four.
    makeLabel(GroupBox1, "Label6", {154, 508, 34, 20}, "PC1", 14, false, centred);
    makeLabel(GroupBox1, "Label7", {190, 508, 34, 20}, "PC2", 14, false, centred);
    makeLabel(GroupBox1, "Label8", {225, 508, 45, 20}, "A/V", 14, false, centred);
    makeLabel(GroupBox1, "Label9", {256, 508, 61, 20}, "MUTE", 14, false, centred);
    // A label's design top differs from its selector's, since the caption is centred against a
    // taller row.
    struct Row {
        MatrixButtons* Window1::*member;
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
        {&Window1::AmpAudio, AudioOutput::Amp, "AmpAudio", "Label2", "AMP", 44, 540, 530, 29},
        {&Window1::PCAudio, AudioOutput::PC, "PCAudio", "Label3", "PC", 42, 568, 560, 30},
        {&Window1::ZoneAAudio, AudioOutput::ZoneA, "ZoneAAudio", "Label4", "Zone A", 42, 598, 590,
         30},
        {&Window1::ZoneBAudio, AudioOutput::ZoneB, "ZoneBAudio", "Label5", "Zone B", 42, 630, 620,
         30},
    };
    for (const Row& row : rows) {
        makeLabel(GroupBox1, row.labelName, {row.labelLeft, row.labelTop, 100, 20}, row.label, 16,
                  false, Qt::AlignRight);
        // The selector's name is built from its row caption, giving for instance "AMP audio".
        auto* selector = new MatrixButtons(mPanel.audio(), row.output,
                                           QString::fromLatin1(row.label) + " audio", GroupBox1);
        selector->setObjectName(QString::fromLatin1(row.name));
        selector->setGeometry(inside(GroupBox1, {144, row.top, 164, row.height}));
        this->*row.member = selector;
    }

    GroupBox2 = makeGroupBox(canvas, "GroupBox2", {346, 460, 447, 126}, "Port Zone Matrix", 18);
    // Design left edge of each of the eight port columns, about 46 to 47 units apart.
    const int columnLefts[8] = {422, 468, 515, 561, 608, 654, 701, 748};
    for (int port = 1; port <= 8; ++port) {
        const int left = columnLefts[port - 1];
        // Ports 1 to 8 get labels Label18 to Label25 captioned P1 to P8; the temporary name bytes
        // live until makeLabel returns, which copies them into the object name before then.
        makeLabel(GroupBox2, QStringLiteral("Label%1").arg(17 + port).toLatin1().constData(),
                  {left + 4, 491, 23, 20}, QStringLiteral("P%1").arg(port), 14, false, centred);
        // The model and the PortZones array count ports from 0, the captions from 1.
        auto* zone = new PortZone(mPanel.ports(), port - 1, GroupBox2);
        zone->setObjectName(QStringLiteral("PortZone%1").arg(port));
        zone->setGeometry(inside(GroupBox2, {left, 516, 27, 57}));
        PortZones[static_cast<size_t>(port - 1)] = zone;
    }
    makeLabel(GroupBox2, "Label16", {355, 516, 54, 20}, "Zone A", 15, false, Qt::AlignLeft);
    makeLabel(GroupBox2, "Label17", {355, 540, 54, 20}, "Zone B", 15, false, Qt::AlignLeft);

    // This group box has no point size of its own and keeps the default title font.
    GroupBox4 = makeGroupBox(canvas, "GroupBox4", {336, 590, 547, 85}, "Control", 0);
    for (const ControlButtonSpec& spec : kControlButtons) {
        auto* button = new QToolButton(GroupBox4);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setGeometry(inside(GroupBox4, {spec.left, 620, 114, 33}));
        button->setText(QString::fromLatin1(spec.caption));
        button->setIcon(mPictures.get(spec.icon));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        this->*spec.member = button;
    }

    // An untitled box that only frames the microphone caption and its two radio buttons.
    GroupBox5 = makeGroupBox(canvas, "GroupBox5", {804, 485, 169, 62}, QString(), 0);
    Label26 = makeLabel(GroupBox5, "Label26", {814, 492, 159, 20}, "Kelvane Microphone", 0, false,
                        Qt::AlignLeft);
    // On and Off are each bound to a model control of their own.
    MicOn = new PushableRadioButton(mPanel.microphoneOn(), QStringLiteral("On"), GroupBox5);
    MicOn->setGeometry(inside(GroupBox5, {842, 514, 49, 20}));
    MicOff = new PushableRadioButton(mPanel.microphoneOff(), QStringLiteral("Off"), GroupBox5);
    MicOff->setGeometry(inside(GroupBox5, {893, 514, 45, 20}));

    Canvas3 = new PictureCanvas(mPictures.get(Picture::SmallLogo), canvas);
    Canvas3->setObjectName(QStringLiteral("Canvas3"));
    Canvas3->setAccessibleName(QStringLiteral("Quillmere logo"));
    Canvas3->setGeometry(14, 687, 34, 32);
    // The notice is not stored; nothing refers to it after it is built.
    makeLabel(canvas, "NoticeLabel", {52, 693, 413, 20},
              QStringLiteral("Tavrel Broadcast System II \u00b7 \u00a9 Quillmere"), 0, false,
              Qt::AlignLeft);

    // The two headings take their text from the model at once, replacing the design captions
    // "Broadcast" and "Zone B ---".
    bindLabel(Label10, mPanel.video().zoneAHeading());
    bindLabel(ZoneBLabel, mPanel.video().zoneBHeading());
    buildControlButtons();

    // A style is not passed on to children: each bevel button of the panel takes it.
    auto* bevels = new BevelStyle;
    bevels->setParent(this);
    // findChildren searches the whole tree, so buttons inside the group boxes are included; it
    // runs after buildControlButtons so those buttons are found too.
    for (QToolButton* button : canvas->findChildren<QToolButton*>()) {
        button->setStyle(bevels);
        // Captions are fitted after the style is set, since the room a caption has comes from that
        // style.
        TextFit::shrinkToFit(button, {button->text()}, BevelStyle::captionRoom(*button));
    }
}

void Window1::Event_Open() {
    // Start-up waits for the check; it shows nothing unless a newer build is offered. Once an
    // installer has been opened the application is ending: the device and the settings are
    // left as they were, for the new build to restore.
    if (UpdateCheck::atStartup(mPanel.session().platform().dialogs, mPictures, mUpdates))
        return;
    // Reached only when the update check did not open an installer.
    mPanel.start();
}

PushableBevel* Window1::sourceButton(VideoDisplay display, VideoSource source) const {
    // The model control for the pair is found first; buttons are then matched by address, not by
    // their display and source.
    const ButtonControl& control = mPanel.video().sourceButton(display, source);
    for (const SourceButtonSpec& spec : kSourceButtons) {
        if (&controlOf(mPanel.video(), spec) == &control)
            return this->*spec.member;
    }
    // No table row draws that control.
    return nullptr;
}
