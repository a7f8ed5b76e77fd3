#include "gui/Window1.h"

#include "device/Module1.h"
#include "gui/AMonoff.h"
#include "gui/BevelStyle.h"
#include "gui/MatrixButtons.h"
#include "gui/PictureCanvas.h"
#include "gui/Pictures.h"
#include "gui/PortZone.h"
#include "gui/PushableBevel.h"
#include "gui/PushableRadioButton.h"
#include "gui/StatusContainer.h"
#include "gui/UpdateCheck.h"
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
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(points * 72.0 / dpi);
    font.setBold(bold);
    return font;
}

// Controls inside a group box are laid out in window coordinates; Qt places children relative
// to their parent.
QRect inside(const QWidget* parent, const QRect& windowRect) {
    const QWidget* box = qobject_cast<const QGroupBox*>(parent);
    return box ? windowRect.translated(-box->pos()) : windowRect;
}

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

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QRect& place, const QString& title,
                        int points) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    if (points > 0)
        box->setFont(pointFont(box->font(), points));
    return box;
}

struct SourceButtonSpec {
    PushableBevel* Window1::*member;
    const char* name;
    int left;
    int top;
    const char* caption;
    std::optional<Picture> icon;
    int type;
    bool pressed;
};

constexpr auto VGA = Picture::Jack_icon_blue_VGA48;
constexpr auto RCA = Picture::Jack_icon_yellow_RCA;
constexpr auto Composite = Picture::pxCompositecables1;
constexpr int M = PushableBevel::Momentary;
constexpr int T = PushableBevel::Toggle;
constexpr int S = PushableBevel::Sticky;

const SourceButtonSpec kSourceButtons[] = {
    {&Window1::ZoneADark, "ZoneADark", 28, 145, "Darken", {}, S, true},
    {&Window1::ZoneAPC1VGA, "ZoneAPC1VGA", 28, 207, "   PC1VGA", VGA, S, false},
    {&Window1::ZoneAPC2VGA, "ZoneAPC2VGA", 28, 270, "   PC2VGA", VGA, S, false},
    {&Window1::ZoneAAVIn, "ZoneAAVIn", 28, 332, "   A/V IN", RCA, S, false},
    {&Window1::Split, "Split", 28, 395, "Split", {}, T, false},
    {&Window1::AV1Source, "AV1Source", 225, 145, "   AV1", Composite, S, true},
    {&Window1::AV2Source, "AV2Source", 225, 207, "   AV2", Composite, S, false},
    {&Window1::AV3Source, "AV3Source", 225, 269, "   AV3", Composite, S, false},
    {&Window1::AV4Source, "AV4Source", 225, 332, "   AV4", Composite, S, false},
    {&Window1::Scaler, "Scaler", 225, 395, "Scaler Resolution", {}, M, false},
    {&Window1::MonitorDark, "MonitorDark", 421, 145, "Darken", {}, S, false},
    {&Window1::MonitorPC1VGA, "MonitorPC1VGA", 421, 207, "   PC1 VGA", VGA, S, true},
    {&Window1::MonitorPC2VGA, "MonitorPC2VGA", 421, 269, "   PC2 VGA", VGA, S, false},
    {&Window1::MonitorAVIn, "MonitorAVIn", 421, 332, "   AV Source", Composite, S, false},
    {&Window1::ProjectorDark, "ProjectorDark", 620, 145, "Darken", {}, S, true},
    {&Window1::ProjectorPC1VGA, "ProjectorPC1VGA", 620, 207, "   PC1 VGA", VGA, S, false},
    {&Window1::ProjectorPC2VGA, "ProjectorPC2VGA", 620, 269, "   PC2 VGA", VGA, S, false},
    {&Window1::ProjectorAVIn, "ProjectorAVIn", 620, 332, "   AV Source", Composite, S, false},
    {&Window1::ZoneBDark, "ZoneBDark", 823, 145, "Darken", {}, S, true},
    {&Window1::ZoneBPC1VGA, "ZoneBPC1VGA", 823, 207, "   PC1 VGA", VGA, S, false},
    {&Window1::ZoneBPC2VGA, "ZoneBPC2VGA", 823, 269, "   PC2 VGA", VGA, S, false},
    {&Window1::ZoneBAVIn, "ZoneBAVIn", 823, 332, "   A/V IN", RCA, S, false},
};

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

Window1::Window1(Module1& module, Tavrel& application, Pictures& pictures, UpdateServices updates,
                 QWidget* parent)
    : ElasticWindow(kDesignSize, parent), mModule(module), mApplication(application),
      mPictures(pictures), mQuit([] { QCoreApplication::quit(); }), mUpdates(std::move(updates)) {
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Tavrel Broadcast System"));
    buildControls();
    nameControls();
    buildMenuBar();
    nameShortcutKeys();
    // Key events are watched where they enter the window, before any control sees them, so
    // that every one of them counts once, whichever control has the focus.
    create();
    windowHandle()->installEventFilter(this);
    mModule.setSysReadyVisibility(
        [this](bool visible) { StatusContainer1->SysReady->setVisible(visible); });
    mModule.setLineLostNotice([this](bool lost) { StatusContainer1->showLineLost(lost); });
}

Window1::~Window1() {
    mModule.setSysReadyVisibility({});
    mModule.setLineLostNotice({});
}

void Window1::buildControls() {
    QWidget* canvas = this->canvas();
    const Qt::Alignment centred = Qt::AlignHCenter;

    Label1 = makeLabel(canvas, "Label1", {14, 10, 460, 34}, "Tavrel Broadcast System II", 24, true,
                       Qt::AlignLeft);
    Label10 = makeLabel(canvas, "Label10", {28, 97, 150, 32}, "Broadcast", 18, true, centred);
    Label11 = makeLabel(canvas, "Label11", {225, 97, 150, 32}, "A/V Source", 18, true, centred);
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
        auto* button = new PushableBevel(mModule.platform().clock, spec.type, canvas);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setGeometry(spec.left, spec.top, 150, 43);
        button->setText(QString::fromLatin1(spec.caption));
        if (spec.icon) {
            button->setIcon(mPictures.get(*spec.icon));
            button->setIconSize(QSize(32, 32));
        }
        button->setValue(spec.pressed);
        this->*spec.member = button;
    }

    StatusContainer1 = new StatusContainer(canvas);
    StatusContainer1->setObjectName(QStringLiteral("StatusContainer1"));
    StatusContainer1->setGeometry(414, 387, 371, 61);
    StatusContainer1->setBackgroundOn(false);

    GroupBox1 = makeGroupBox(canvas, "GroupBox1", {28, 460, 296, 215}, "Audio Matrix", 18);
    AMonoff1 = new AMonoff(*this, GroupBox1);
    AMonoff1->setObjectName(QStringLiteral("AMonoff1"));
    AMonoff1->setGeometry(inside(GroupBox1, {43, 491, 53, 44}));
    // The group box's type size is its title's; the switch's captions keep the standard size.
    AMonoff1->setFont(QGuiApplication::font());
    makeLabel(GroupBox1, "Label6", {154, 508, 34, 20}, "PC1", 14, false, centred);
    makeLabel(GroupBox1, "Label7", {190, 508, 34, 20}, "PC2", 14, false, centred);
    makeLabel(GroupBox1, "Label8", {225, 508, 45, 20}, "A/V", 14, false, centred);
    makeLabel(GroupBox1, "Label9", {256, 508, 61, 20}, "MUTE", 14, false, centred);
    struct Row {
        MatrixButtons* Window1::*member;
        const char* name;
        const char* labelName;
        const char* label;
        int labelLeft;
        int labelTop;
        int top;
        int height;
    };
    const Row rows[] = {
        {&Window1::AmpAudio, "AmpAudio", "Label2", "AMP", 44, 540, 530, 29},
        {&Window1::PCAudio, "PCAudio", "Label3", "PC", 42, 568, 560, 30},
        {&Window1::ZoneAAudio, "ZoneAAudio", "Label4", "Zone A", 42, 598, 590, 30},
        {&Window1::ZoneBAudio, "ZoneBAudio", "Label5", "Zone B", 42, 630, 620, 30},
    };
    for (const Row& row : rows) {
        makeLabel(GroupBox1, row.labelName, {row.labelLeft, row.labelTop, 100, 20}, row.label, 16,
                  false, Qt::AlignRight);
        auto* selector =
            new MatrixButtons(*this, QString::fromLatin1(row.label) + " audio", GroupBox1);
        selector->setObjectName(QString::fromLatin1(row.name));
        selector->setGeometry(inside(GroupBox1, {144, row.top, 164, row.height}));
        this->*row.member = selector;
    }

    GroupBox2 = makeGroupBox(canvas, "GroupBox2", {346, 460, 447, 126}, "Port Zone Matrix", 18);
    const int columnLefts[8] = {422, 468, 515, 561, 608, 654, 701, 748};
    for (int port = 1; port <= 8; ++port) {
        const int left = columnLefts[port - 1];
        makeLabel(GroupBox2, QStringLiteral("Label%1").arg(17 + port).toLatin1().constData(),
                  {left + 4, 491, 23, 20}, QStringLiteral("P%1").arg(port), 14, false, centred);
        auto* zone = new PortZone(*this, port, GroupBox2);
        zone->setObjectName(QStringLiteral("PortZone%1").arg(port));
        zone->setGeometry(inside(GroupBox2, {left, 516, 27, 57}));
        // The column's index: its bit in the port zone mask.
        zone->Indx = port - 1;
        PortZones[static_cast<size_t>(port - 1)] = zone;
    }
    makeLabel(GroupBox2, "Label16", {355, 516, 54, 20}, "Zone A", 15, false, Qt::AlignLeft);
    makeLabel(GroupBox2, "Label17", {355, 540, 54, 20}, "Zone B", 15, false, Qt::AlignLeft);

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

    GroupBox5 = makeGroupBox(canvas, "GroupBox5", {804, 485, 169, 62}, QString(), 0);
    Label26 = makeLabel(GroupBox5, "Label26", {814, 492, 159, 20}, "Kelvane Microphone", 0, false,
                        Qt::AlignLeft);
    MicOn = new PushableRadioButton(QStringLiteral("On"), GroupBox5);
    MicOn->setObjectName(QStringLiteral("MicOn"));
    MicOn->setGeometry(inside(GroupBox5, {842, 514, 49, 20}));
    MicOff = new PushableRadioButton(QStringLiteral("Off"), GroupBox5);
    MicOff->setObjectName(QStringLiteral("MicOff"));
    MicOff->setGeometry(inside(GroupBox5, {893, 514, 45, 20}));
    MicOff->setValue(true);

    Canvas3 = new PictureCanvas(mPictures.get(Picture::SmallLogo), canvas);
    Canvas3->setObjectName(QStringLiteral("Canvas3"));
    Canvas3->setAccessibleName(QStringLiteral("Quillmere logo"));
    Canvas3->setGeometry(14, 687, 34, 32);
    makeLabel(canvas, "NoticeLabel", {52, 693, 413, 20},
              QStringLiteral("Tavrel Broadcast System II \u00b7 \u00a9 Quillmere"), 0, false,
              Qt::AlignLeft);

    mColumns = {{
        {&Window1::ZoneA, {ZoneADark, ZoneAPC1VGA, ZoneAPC2VGA, ZoneAAVIn}, ZoneAAudio},
        {&Window1::ZoneB, {ZoneBDark, ZoneBPC1VGA, ZoneBPC2VGA, ZoneBAVIn}, ZoneBAudio},
        {&Window1::Monitor, {MonitorDark, MonitorPC1VGA, MonitorPC2VGA, MonitorAVIn}, AmpAudio},
        {&Window1::Projector,
         {ProjectorDark, ProjectorPC1VGA, ProjectorPC2VGA, ProjectorAVIn},
         PCAudio},
    }};
    mAVSources = {AV1Source, AV2Source, AV3Source, AV4Source};

    // Zone B has a column of its own only in split mode.
    ZoneBLabel->setVisible(false);
    ZoneBLabel->setEnabled(false);
    for (PushableBevel* button : column(Display::ZoneB).buttons) {
        button->setVisible(false);
        button->setEnabled(false);
    }

    using Handler = void (Window1::*)();
    const std::pair<PushableBevel*, Handler> bevelHandlers[] = {
        {ZoneADark, &Window1::ZoneADark_Action},
        {ZoneAPC1VGA, &Window1::ZoneAPC1VGA_Action},
        {ZoneAPC2VGA, &Window1::ZoneAPC2VGA_Action},
        {ZoneAAVIn, &Window1::ZoneAAVIn_Action},
        {ZoneBDark, &Window1::ZoneBDark_Action},
        {ZoneBPC1VGA, &Window1::ZoneBPC1VGA_Action},
        {ZoneBPC2VGA, &Window1::ZoneBPC2VGA_Action},
        {ZoneBAVIn, &Window1::ZoneBAVIn_Action},
        {MonitorDark, &Window1::MonitorDark_Action},
        {MonitorPC1VGA, &Window1::MonitorPC1VGA_Action},
        {MonitorPC2VGA, &Window1::MonitorPC2VGA_Action},
        {MonitorAVIn, &Window1::MonitorAVIn_Action},
        {ProjectorDark, &Window1::ProjectorDark_Action},
        {ProjectorPC1VGA, &Window1::ProjectorPC1VGA_Action},
        {ProjectorPC2VGA, &Window1::ProjectorPC2VGA_Action},
        {ProjectorAVIn, &Window1::ProjectorAVIn_Action},
        {Split, &Window1::Split_Action},
        {AV1Source, &Window1::AV1Source_Action},
        {AV2Source, &Window1::AV2Source_Action},
        {AV3Source, &Window1::AV3Source_Action},
        {AV4Source, &Window1::AV4Source_Action},
        {Scaler, &Window1::Scaler_Action},
    };
    for (const auto& [button, handler] : bevelHandlers)
        connect(button, &PushableBevel::Action, this, handler);
    connect(MicOn, &PushableRadioButton::Action, this, &Window1::MicOn_Action);
    connect(MicOff, &PushableRadioButton::Action, this, &Window1::MicOff_Action);
    connect(ZoneAAudio, &MatrixButtons::AudioChange, this, &Window1::ZoneAAudio_AudioChange);
    connect(AMonoff1, &AMonoff::MatrixTurnedOn, this, &Window1::AMonoff1_MatrixTurnedOn);

    Scaler_Open();

    const std::pair<QToolButton*, Handler> controlHandlers[] = {
        {BevelButton21, &Window1::BevelButton21_Action},
        {BevelButton23, &Window1::BevelButton23_Action},
        {BevelButton24, &Window1::BevelButton24_Action},
    };
    for (const auto& [button, handler] : controlHandlers)
        connect(button, &QToolButton::clicked, this, handler);
    Setup_Open();

    // A style is not passed on to children: each bevel button of the panel takes it.
    auto* bevels = new BevelStyle;
    bevels->setParent(this);
    for (QToolButton* button : canvas->findChildren<QToolButton*>()) {
        button->setStyle(bevels);
        TextFit::shrinkToFit(button, {button->text()}, BevelStyle::captionRoom(*button));
    }
}

void Window1::Event_Open() {
    // Start-up waits for the check; it shows nothing unless a newer build is offered. Once an
    // installer has been opened the application is ending: the device and the settings are
    // left as they were, for the new build to restore.
    if (UpdateCheck::atStartup(mModule.platform().dialogs, mPictures, mUpdates))
        return;
    mModule.Serial1 = mModule.platform().newSerialPort();
    mModule.PortDuSerial = mModule.TavrelDB->serialPortIndex().value_or(0);
    mModule.PortLocation = mModule.TavrelDB->serialPortLocation().value_or(QString());
    if (mModule.OpenSerialPort())
        SystemInitialize();
    else
        // Nothing goes to the device, but the panel must show what is stored: a click on a
        // panel that shows its designed state would store that state over the operator's.
        showStoredState();
}

PushableBevel* Window1::sourceButton(Display display, Source source) const {
    return mColumns[static_cast<size_t>(display)].buttons[static_cast<size_t>(source)];
}

Window1::DisplayColumn& Window1::column(Display display) {
    return mColumns[static_cast<size_t>(display)];
}
