/*
 * Checks that an ElasticWindow keeps every control on its canvas in proportion to a design size.
 * Positions and sizes scale by the canvas's width and height factors, and fonts and icon sizes
 * scale by the smaller factor. Going back to the design size must put everything back exactly. The
 * fixture builds one window with a mix of controls and records each control's design rectangle and
 * point size in a Placed list. expectScaled then works out from the live sizes where each control
 * should be. Controls inside an ElasticContainerControl follow the container's own factors rather
 * than the canvas's.
 */
#include "platform/widgets/ElasticWindow.h"

#include "platform/widgets/ElasticContainerControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr QSize windowDesign(200, 150);
constexpr QSize containerDesign(60, 30);
constexpr qreal inheritedPoints = 10;
constexpr qreal labelPoints = 12;
constexpr QSize buttonIcon(16, 16);

// Rounds x, y, width and height each on their own, not the right and bottom edges: at 274 by 122
// the factors are 1.37 and about 0.813, and {10, 20, 60, 24} becomes {14, 16, 82, 20}.
QRect scaled(const QRect& design, double x, double y) {
    return QRect(qRound(design.x() * x), qRound(design.y() * y), qRound(design.width() * x),
                 qRound(design.height() * y));
}

// One control to check: where it was placed, and whose factors move it.
struct Placed {
    const char* name;
    QWidget* widget;
    QRect design;
    qreal points;
    // Whether the control's factors come from the container's current size rather than from the
    // canvas.
    bool insideContainer;
};

// A window as the panel builds one: controls straight on the canvas, inside a plain group box,
// a hidden disabled one, a label with its own font, a list box and a container of its own.
class ElasticWindowTest : public testing::Test {
protected:
    ElasticWindowTest() {
        // The font is set on the canvas before any control exists, so every control inherits 10
        // points unless it sets its own, as the label does.
        QFont font = window.canvas()->font();
        font.setPointSizeF(inheritedPoints);
        window.canvas()->setFont(font);

        button = place<QPushButton>(window.canvas(), {10, 20, 60, 24});
        button->setIconSize(buttonIcon);
        auto* group = place<QGroupBox>(window.canvas(), {80, 10, 100, 60});
        groupButton = place<QPushButton>(group, {10, 20, 40, 20});
        hiddenButton = place<QPushButton>(window.canvas(), {10, 100, 50, 20});
        // Hidden and disabled, yet it is expected to scale like every other control.
        hiddenButton->hide();
        hiddenButton->setEnabled(false);
        label = place<QLabel>(window.canvas(), {120, 100, 60, 20});
        QFont bold = label->font();
        bold.setPointSizeF(labelPoints);
        bold.setBold(true);
        label->setFont(bold);
        list = place<QListWidget>(window.canvas(), {10, 50, 60, 40});
        // With both scroll bars off, the viewport should fill the list's contents rectangle
        // exactly, which expectScaled compares.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        container = new ElasticContainerControl(containerDesign, window.canvas());
        // The container is only moved and never resized, so it keeps its 60 by 30 design size and
        // its children start at factor 1.
        container->move(100, 80);
        innerButton = place<QPushButton>(container, {6, 4, 30, 20});

        placed = {
            {"button", button, {10, 20, 60, 24}, inheritedPoints, false},
            {"group box", group, {80, 10, 100, 60}, inheritedPoints, false},
            {"button in group box", groupButton, {10, 20, 40, 20}, inheritedPoints, false},
            {"hidden disabled button", hiddenButton, {10, 100, 50, 20}, inheritedPoints, false},
            {"bold label", label, {120, 100, 60, 20}, labelPoints, false},
            {"list", list, {10, 50, 60, 40}, inheritedPoints, false},
            {"container", container, {{100, 80}, containerDesign}, inheritedPoints, false},
            {"button in container", innerButton, {6, 4, 30, 20}, inheritedPoints, true}};
    }

    // The window is shown only after every control exists; the restored variant overrides this to
    // resize first.
    void SetUp() override { window.show(); }

    template <class Control> Control* place(QWidget* parent, const QRect& geometry) {
        auto* control = new Control(parent);
        control->setGeometry(geometry);
        return control;
    }

    void resizeCanvas(const QSize& canvas) {
        // Changes the window by exactly the difference the canvas needs, so whatever surrounds the
        // canvas keeps its size; the assertion stops the test if the window cannot reach that
        // canvas size, for instance below its minimum.
        window.resize(window.size() + (canvas - window.canvas()->size()));
        ASSERT_EQ(window.canvas()->size(), canvas);
    }

    // Every control where its design geometry times the canvas's factors puts it, fonts and
    // icons scaled by the smaller factor; at the design size, exactly where it was placed.
    void expectScaled() {
        const double x = double(window.canvas()->width()) / windowDesign.width();
        const double y = double(window.canvas()->height()) / windowDesign.height();
        // These factors come from the container's current size, which the canvas factors have
        // already set: at 400 by 225 the container becomes 120 by 45, giving 2 and 1.5.
        const double containerX = double(container->width()) / containerDesign.width();
        const double containerY = double(container->height()) / containerDesign.height();
        for (const Placed& control : placed) {
            SCOPED_TRACE(control.name);
            const double ownX = control.insideContainer ? containerX : x;
            const double ownY = control.insideContainer ? containerY : y;
            EXPECT_EQ(control.widget->geometry(), scaled(control.design, ownX, ownY));
            EXPECT_DOUBLE_EQ(control.widget->font().pointSizeF(),
                             control.points * std::min(ownX, ownY));
        }
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(button->iconSize(),
                  scaled({{}, buttonIcon}, std::min(x, y), std::min(x, y)).size());
        // A list box lays out its own viewport inside its frame; scaling that viewport as a
        // control of its own would leave it off the frame.
        EXPECT_EQ(list->viewport()->geometry(), list->contentsRect());
    }

    ElasticWindow window{windowDesign};
    QPushButton* button;
    QPushButton* groupButton;
    QPushButton* hiddenButton;
    QLabel* label;
    QListWidget* list;
    ElasticContainerControl* container;
    QPushButton* innerButton;
    std::vector<Placed> placed;
};

// The window opens at the size it had last time, before anything of it was ever shown.
class ElasticWindowRestoredTest : public ElasticWindowTest {
protected:
    void SetUp() override {
        // Resizing before the first show must still produce controls scaled from their design
        // geometry, even though no layout has happened yet at the design size.
        window.resize(400, 225);
        window.show();
    }
};

TEST_F(ElasticWindowRestoredTest, OpensInProportionAndReturnsToDesign) {
    ASSERT_EQ(window.canvas()->size(), QSize(400, 225));
    expectScaled();
    resizeCanvas(windowDesign);
    expectScaled();
}

struct CanvasCase {
    const char* name;
    QSize canvas;
};

// Test names in CTest read as the case, not as its bytes.
void PrintTo(const CanvasCase& c, std::ostream* os) {
    *os << c.name;
}

class ElasticWindowResizeTest : public ElasticWindowTest,
                                public testing::WithParamInterface<CanvasCase> {};

TEST_F(ElasticWindowTest, OpensWithCanvasAtDesignSizeAndControlsWherePlaced) {
    EXPECT_EQ(window.canvas()->size(), windowDesign);
    expectScaled();
}

TEST_P(ElasticWindowResizeTest, ScalesEveryControlAndRestoresDesignExactlyWhenResizedBack) {
    resizeCanvas(GetParam().canvas);
    expectScaled();

    resizeCanvas(windowDesign);
    expectScaled();
}

// Each size is reached from the design size and then undone; 274 by 122 gives factors that leave
// fractions in most coordinates.
const CanvasCase canvasCases[] = {
    {"Twice", {400, 300}},
    {"TwiceWideOneAndAHalfHigh", {400, 225}},
    {"OneAndAHalfWideTwiceHigh", {300, 300}},
    {"Half", {100, 75}},
    {"FactorsThatDoNotRound", {274, 122}},
};

INSTANTIATE_TEST_SUITE_P(CanvasSizes, ElasticWindowResizeTest, testing::ValuesIn(canvasCases),
                         [](const testing::TestParamInfo<CanvasCase>& testCase) {
                             // The case name becomes the test name, so it must stay a valid
                             // identifier with no spaces.
                             return std::string(testCase.param.name);
                         });

TEST_F(ElasticWindowTest, WithUnevenFactorsFontsFollowTheSmallerOne) {
    resizeCanvas({400, 225});
    // At 400 by 225 the factors are 2 and 1.5, and fonts use 1.5: 10 points become 15, the label's
    // 12 become 18 and the 16 pixel icon becomes 24.
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(groupButton->font().pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(innerButton->font().pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 18);
    EXPECT_EQ(button->iconSize(), QSize(24, 24));
    // The container becomes 120 by 45, so its button's {6, 4, 30, 20} doubles across and grows by
    // half downwards.
    EXPECT_EQ(innerButton->geometry(), QRect(12, 6, 60, 30));
}

TEST_F(ElasticWindowTest, ManySmallResizesDoNotDrift) {
    // Nine resizes, with widths from 201 to 257 in steps of 7 and heights between 150 and 160;
    // going back to design must still be exact, so rounding errors must not build up from one
    // layout to the next.
    for (int width = 201; width < 260; width += 7)
        resizeCanvas({width, 150 + width % 13});
    resizeCanvas(windowDesign);
    expectScaled();
}

TEST_F(ElasticWindowTest, ControlAddedLaterKeepsItsPlaceInProportion) {
    resizeCanvas({400, 300});
    // Placed at twice the design size, its rectangle counts as already scaled, so going back to
    // design halves it.
    auto* late = place<QPushButton>(window.canvas(), {40, 60, 80, 40});
    late->show();
    resizeCanvas(windowDesign);
    EXPECT_EQ(late->geometry(), QRect(20, 30, 40, 20));
}

TEST_F(ElasticWindowTest, ControlsOfAHiddenContainerAreScaledToo) {
    container->hide();
    resizeCanvas({400, 300});
    // Even while hidden, the container doubles to 120 by 60, and its button's {6, 4, 30, 20}
    // doubles with it.
    EXPECT_EQ(innerButton->geometry(), QRect(12, 8, 60, 40));
}

TEST(ElasticWindowFrameTest, MenuBarSitsAboveTheCanvasAndKeepsItsHeight) {
    ElasticWindow window(windowDesign);
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto* button = new QPushButton(window.canvas());
    button->setGeometry(0, 0, 50, 20);
    window.show();
    const int menuHeight = window.menuBar()->height();
    ASSERT_GT(menuHeight, 0);
    EXPECT_EQ(window.canvas()->size(), windowDesign);
    // The canvas must start below the menu bar, not under it.
    EXPECT_GE(window.canvas()->y(), window.menuBar()->geometry().bottom() + 1);

    // Doubling the whole window does not double the canvas exactly, because the menu bar keeps its
    // height, so the expected button is worked out from the canvas's actual factors.
    window.resize(window.width() * 2, window.height() * 2);
    EXPECT_EQ(window.menuBar()->height(), menuHeight);
    EXPECT_EQ(button->geometry(),
              scaled({0, 0, 50, 20}, double(window.canvas()->width()) / windowDesign.width(),
                     double(window.canvas()->height()) / windowDesign.height()));
}

TEST(ElasticWindowFrameTest, KeepsBetweenMinimumAndMaximumSize) {
    ElasticWindow window(windowDesign);
    window.show();
    window.resize(10, 10);
    // A request for 10 by 10 is held at the minimum of 64 by 64.
    EXPECT_EQ(window.size(), QSize(64, 64));
    EXPECT_EQ(window.maximumSize(), QSize(32000, 32000));
}

TEST(ElasticContainerControlTest, ResizedOnItsOwnScalesItsChildrenAndNestedContainers) {
    QWidget host;
    host.resize(400, 300);
    ElasticContainerControl outer(QSize(100, 80), &host);
    QFont font = outer.font();
    font.setPointSizeF(inheritedPoints);
    outer.setFont(font);
    auto* child = new QPushButton(&outer);
    child->setGeometry(10, 10, 40, 20);
    auto* nested = new ElasticContainerControl(QSize(40, 40), &outer);
    nested->setGeometry(50, 30, 40, 40);
    auto* grandchild = new QPushButton(nested);
    grandchild->setGeometry(4, 8, 20, 10);
    host.show();

    struct Case {
        QSize size;
        QRect child;
        QRect nested;
        QRect grandchild;
        qreal points;
    };
    // The outer design size is 100 by 80. At 200 by 120 the factors are 2 and 1.5: the nested
    // container becomes 80 by 60, which gives it the same factors for the grandchild, and fonts
    // get 15 points. At 50 by 80 only widths halve and fonts get 5. The last case returns to
    // design exactly.
    const Case cases[] = {
        {{200, 120}, {20, 15, 80, 30}, {100, 45, 80, 60}, {8, 12, 40, 15}, 15},
        {{50, 80}, {5, 10, 20, 20}, {25, 30, 20, 40}, {2, 8, 10, 10}, 5},
        {{100, 80}, {10, 10, 40, 20}, {50, 30, 40, 40}, {4, 8, 20, 10}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        outer.resize(c.size);
        EXPECT_EQ(child->geometry(), c.child);
        EXPECT_EQ(nested->geometry(), c.nested);
        EXPECT_EQ(grandchild->geometry(), c.grandchild);
        EXPECT_DOUBLE_EQ(child->font().pointSizeF(), c.points);
    }
}

} // namespace
