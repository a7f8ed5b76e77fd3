// Draws every picture the panel loads from resources/. Keeping them as code means
// a colour or size change is an edit here and a re-run, and nothing in resources/
// comes from anywhere but this program.
//
//   QT_QPA_PLATFORM=offscreen draw-pictures <repo>/resources

#include <QByteArray>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLineF>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// One palette for all pictures, so icons from different corners of the panel
// still look like they belong together.
namespace colour {
// Each colour is built from 8-bit red, green and blue components at full opacity. These
// namespace-scope constants exist before main runs and are shared by every paint function below.
const QColor ink(0x1d, 0x34, 0x61);
const QColor blueDark(0x23, 0x46, 0x7f);
const QColor blue(0x2f, 0x6f, 0xc4);
const QColor blueLight(0x7f, 0xb0, 0xec);
const QColor paleBlue(0xe3, 0xed, 0xf9);
const QColor steelLight(0xe4, 0xe8, 0xee);
const QColor steel(0x9a, 0xa5, 0xb2);
const QColor steelDark(0x55, 0x60, 0x6d);
const QColor outline(0x3a, 0x43, 0x4f);
const QColor gold(0xe0, 0xb6, 0x4a);
const QColor red(0xd8, 0x34, 0x2b);
const QColor redDark(0x9e, 0x1f, 0x18);
const QColor yellow(0xf2, 0xc2, 0x1b);
const QColor yellowDark(0xb8, 0x8a, 0x00);
} // namespace colour

using Paint = std::function<void(QPainter&)>;

// main makes an image of `size`, fills it with `background`, runs `paint` on it, and then picks
// the file format from the suffix of `fileName`.
struct Picture {
    QString fileName;
    QSize size;
    Paint paint;
    // JPEG has no alpha, and Play1/Play need a white surround, so the fill is per picture.
    QColor background = Qt::transparent;
};

// ---------------------------------------------------------------- shape helpers

QPointF towards(QPointF from, QPointF to, qreal distance) {
    // Returns the point `distance` along the segment from `from`, capped at the segment's midpoint
    // so two rounded corners on one edge never overlap. On a 10-unit edge with radius 1.3 the
    // point lies 1.3 in; with radius 8 it stops at 5, the midpoint.
    const QLineF line(from, to);
    const qreal d = std::min(distance, line.length() / 2);
    return line.pointAt(d / line.length());
}

// Small icons read better with softened corners than with razor-sharp polygons.
QPainterPath roundedPolygon(const QList<QPointF>& points, qreal radius) {
    // For each corner, a straight line runs to an entry point cut back towards the previous
    // vertex. A quadratic curve then uses the corner itself as the control point and ends at an
    // exit point towards the next vertex, so the sharp vertex is never reached.
    QPainterPath path;
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF corner = points[i];
        // Adding n before the modulo keeps the previous index non-negative when i is 0.
        const QPointF in = towards(corner, points[(i + n - 1) % n], radius);
        const QPointF out = towards(corner, points[(i + 1) % n], radius);
        // Only the first entry point starts the path. Every later corner continues from the
        // previous corner's exit point.
        if (i == 0) {
            path.moveTo(in);
        } else {
            path.lineTo(in);
        }
        path.quadTo(corner, out);
    }
    // Closing draws the last straight edge, from the final corner's exit point back to the first
    // corner's entry point.
    path.closeSubpath();
    return path;
}

// The same radius on both axes gives circular corners, measured in the painter's units.
QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Gradient coordinates are in the painter's logical space, so `top` and `bottom` must match the
// span of the shape being filled. The x of 0 does not matter for a purely vertical ramp.
QLinearGradient vertical(qreal top, qreal bottom, const QColor& from, const QColor& to) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// Runs from the rectangle's top-left corner to its bottom-right corner, so the light colour sits
// at the upper left.
QLinearGradient diagonal(const QRectF& r, const QColor& from, const QColor& to) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// Brushed metal for connector shells and flanges.
QLinearGradient metal(qreal top, qreal bottom) {
    // The middle stop at 45% keeps most of the surface mid-grey and leaves only thin light and
    // dark bands at the edges.
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, colour::steelLight);
    g.setColorAt(0.45, QColor(0xc3, 0xcb, 0xd5));
    g.setColorAt(1, colour::steel);
    return g;
}

// Horizontal shading that makes a flat strip read as a cylinder.
QLinearGradient cylinder(qreal left, qreal right, const QColor& base) {
    // `darker(135)` divides the colour's value by 1.35 and `lighter(118)` multiplies it by 1.18.
    // The highlight sits at 30% of the width and the right edge ends darkest, so the strip looks
    // lit from the left.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, base.darker(135));
    g.setColorAt(0.3, base.lighter(118));
    g.setColorAt(0.55, base);
    g.setColorAt(1, base.darker(150));
    return g;
}

// The pen and brush stay set on the painter afterwards, so any later draw call inherits them
// unless it resets them.
void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& brush, const QColor& pen,
                  qreal width = 1.0) {
    p.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(brush);
    p.drawPath(path);
}

// The first vertex is at angle 0, so the hexagon has points at left and right and flat edges at
// top and bottom. Its corner radius scales with size, at 18% of the circumradius.
QPainterPath hexagon(QPointF centre, qreal radius) {
    QList<QPointF> points;
    for (int i = 0; i < 6; ++i) {
        const qreal a = std::numbers::pi / 3 * i;
        points << centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    return roundedPolygon(points, radius * 0.18);
}

// -------------------------------------------------------------- button icons

void paintRefresh(QPainter& p) {
    // The arc starts at 354° (62 + 292) and sweeps 292° clockwise to 62° in Qt's counter-clockwise
    // angle convention. That leaves a 68° gap at the right.
    const QPointF c(16, 16);
    const qreal radius = 9.5;
    // Open at the upper right; the head at the top end points clockwise.
    const qreal endDeg = 62;
    const qreal sweepDeg = -292;
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);

    QPainterPath arc;
    // `arcMoveTo` places the start point on the ellipse without drawing a line from the origin to
    // it.
    arc.arcMoveTo(box, endDeg - sweepDeg);
    arc.arcTo(box, endDeg - sweepDeg, sweepDeg);
    // The stroker turns the thin arc into a filled band 3.6 wide, so it can be merged with the
    // arrowhead into a single outline.
    QPainterPathStroker stroker;
    stroker.setWidth(3.6);
    // Flat caps end the band exactly at the arc's end, so the arrowhead's base meets it flush
    // instead of a round cap poking through.
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath shape = stroker.createStroke(arc);

    const qreal a = endDeg * std::numbers::pi / 180;
    // y is negated because screen y points down, while Qt's arc angles treat the ellipse as y-up.
    const QPointF end = c + QPointF(radius * std::cos(a), -radius * std::sin(a));
    const QPointF radial(std::cos(a), -std::sin(a));
    // This is the direction of clockwise travel at the arc's end. The tip at `tangent * 5.6`
    // therefore points the arrow onward along the arc, and the base spans 10.4 across the 3.6-wide
    // band.
    const QPointF tangent(std::sin(a), std::cos(a));
    QPainterPath head =
        roundedPolygon({end + radial * 5.2, end + tangent * 5.6, end - radial * 5.2}, 0.6);
    // Uniting and simplifying the two shapes gives one outline, so the pen does not draw a seam
    // where the head meets the band.
    shape = shape.united(head).simplified();

    fillOutlined(p, shape, diagonal(QRectF(4, 4, 24, 24), colour::blueLight, colour::blueDark),
                 colour::ink, 0.8);
}

// Each tooth contributes four points. Two lie on the root circle at ±30% of a tooth step from its
// centre line, and two lie on the outer circle at ±17%. With 8 teeth the step is 45°, so a tooth
// spans ±13.5° at the root and ±7.65° at the tip, and the gaps are straight chords between
// neighbouring root points.
QPainterPath gearShape(QPointF c, int teeth, qreal outer, qreal root, qreal hole) {
    QList<QPointF> points;
    const qreal step = 2 * std::numbers::pi / teeth;
    auto at = [&](qreal angle, qreal r) {
        return c + QPointF(r * std::cos(angle), r * std::sin(angle));
    };
    for (int i = 0; i < teeth; ++i) {
        const qreal mid = step * i;
        points << at(mid - step * 0.30, root) << at(mid - step * 0.17, outer)
               << at(mid + step * 0.17, outer) << at(mid + step * 0.30, root);
    }
    // The hole is subtracted after rounding so it stays a true circle.
    QPainterPath gear = roundedPolygon(points, 0.7);
    return gear.subtracted(circle(c, hole));
}

void paintGear(QPainter& p) {
    const QPointF c(16, 16);
    // Outer radius 14.2 keeps the gear, plus half its 0.9 pen, inside the 32-pixel square.
    const QPainterPath gear = gearShape(c, 8, 14.2, 10.6, 4.4);
    fillOutlined(p, gear,
                 diagonal(QRectF(3, 3, 26, 26), QColor(0xb4, 0xbf, 0xcc), colour::steelDark),
                 colour::outline, 0.9);
    // A recessed ring makes it read as a machined part rather than a flat badge.
    p.setPen(QPen(QColor(0x3a, 0x43, 0x4f, 110), 1.0));
    p.setBrush(Qt::NoBrush);
    // The ring at radius 7.4 falls between the 4.4 hole and the 10.6 root circle, so it never
    // touches either.
    p.drawEllipse(c, 7.4, 7.4);
}

void paintCancel(QPainter& p) {
    const QPointF c(16, 16);
    // A focal point up and left of the centre puts the highlight off-centre, which gives the disc
    // a lit, domed look.
    QRadialGradient body(c, 14.5, QPointF(12, 10));
    body.setColorAt(0, QColor(0xf2, 0x6b, 0x5b));
    body.setColorAt(0.6, colour::red);
    body.setColorAt(1, colour::redDark);
    // Radius 14.3 plus half the 1.0 pen spans 1.2 to 30.8, just inside the 32-pixel image.
    fillOutlined(p, circle(c, 14.3), body, QColor(0x85, 0x18, 0x12), 1.0);

    // Round caps on a 3.4-wide pen soften the ends of the cross. Each stroke runs 10 units along
    // both axes, centred on (16, 16).
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// D-sub shell outline: a trapezoid wider at the top, as on a real connector.
QPainterPath dShell(qreal top, qreal bottom, qreal topLeft, qreal topRight, qreal taper,
                    qreal radius) {
    // The points run clockwise from the top left. The bottom corners are pulled in by `taper` on
    // each side, so with the serial shell the bottom is 25 - 7 - 2 × 2.2 = 13.6 wide.
    return roundedPolygon(
        {{topLeft, top}, {topRight, top}, {topRight - taper, bottom}, {topLeft + taper, bottom}},
        radius);
}

// The layers are painted back to front: flange, the two screw holes, the metal shell, the dark
// insert inset 1.5 inside it, and the pins.
void paintSerialPort(QPainter& p) {
    fillOutlined(p, roundedRect(QRectF(1.5, 7.5, 29, 18), 2.4), metal(7.5, 25.5), colour::steelDark,
                 0.9);
    for (const qreal x : {4.6, 27.4}) {
        fillOutlined(p, circle(QPointF(x, 16.5), 1.9), QColor(0x2b, 0x33, 0x3d), colour::steelDark,
                     0.6);
    }
    fillOutlined(p, dShell(9, 24, 7, 25, 2.2, 2.4), metal(9, 24), colour::steelDark, 0.9);
    // This NoPen also carries into the `pin` lambda, which never sets a pen, so the pins are drawn
    // without outlines.
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(10.5, 22.6, QColor(0x34, 0x3e, 0x4b), QColor(0x1f, 0x25, 0x2d)));
    p.drawPath(dShell(10.5, 22.6, 8.6, 23.4, 1.9, 1.8));

    auto pin = [&](qreal x, qreal y) {
        QRadialGradient g(QPointF(x - 0.3, y - 0.4), 1.3);
        g.setColorAt(0, QColor(0xfb, 0xe7, 0xa6));
        g.setColorAt(1, colour::gold.darker(125));
        p.setBrush(g);
        p.drawEllipse(QPointF(x, y), 1.05, 1.05);
    };
    // The top row's five pins run from 10.5 to 21.5 at a 2.75 pitch. The bottom row starts half a
    // pitch later, at 11.875, so each of its four pins sits between two above it and both rows
    // centre on x = 16.
    for (int i = 0; i < 5; ++i) {
        pin(10.5 + 2.75 * i, 13.8);
    }
    for (int i = 0; i < 4; ++i) {
        pin(11.875 + 2.75 * i, 18.6);
    }
}

// One RCA plug standing upright on the local origin, which sits below the picture
// so that three of them can fan out from a common bundle.
void paintRcaPlug(QPainter& p, const QColor& body, const QColor& edge) {
    // The pieces go from the bottom up. The cable spans y −16 to 8, the strain relief −22 to −13,
    // the grip −38 to −21, the metal shell −46 to −37.4 and the centre pin −52.5 to −45. Each
    // piece overlaps the one below it slightly, so no gap shows after rotation.
    const QColor metalEdge = colour::steelDark;
    // Cable and strain relief first, so the grip overlaps them.
    fillOutlined(p, roundedRect(QRectF(-1.9, -16, 3.8, 24), 1.2), cylinder(-1.9, 1.9, body), edge,
                 0.7);
    fillOutlined(p, roundedPolygon({{-4.6, -22}, {4.6, -22}, {2.4, -13}, {-2.4, -13}}, 1.0),
                 cylinder(-4.6, 4.6, body), edge, 0.7);
    fillOutlined(p, roundedRect(QRectF(-4.8, -38, 9.6, 17), 2.2), cylinder(-4.8, 4.8, body), edge,
                 0.8);
    // Grip ridges.
    p.setPen(QPen(QColor(0, 0, 0, 45), 0.8));
    // Only `drawLine` runs here, so the brush left over from the previous fill has no effect.
    for (const qreal y : {-33.0, -30.0, -27.0}) {
        p.drawLine(QPointF(-4.0, y), QPointF(4.0, y));
    }
    fillOutlined(p, roundedRect(QRectF(-3.6, -46, 7.2, 8.6), 0.8),
                 cylinder(-3.6, 3.6, colour::steelLight), metalEdge, 0.7);
    fillOutlined(p, roundedRect(QRectF(-1.2, -52.5, 2.4, 7.5), 1.1),
                 cylinder(-1.2, 1.2, colour::steelLight), metalEdge, 0.6);
}

// Everything drawn for one plug is undone by save/restore, so the rotations never add up from one
// plug to the next.
void paintCompositeCables(QPainter& p) {
    struct Plug {
        qreal angle;
        QColor body;
        QColor edge;
    };
    // The middle plug is drawn last so it sits in front of the other two.
    const Plug plugs[] = {
        {-21, QColor(0xf4, 0xf4, 0xf1), QColor(0x8d, 0x93, 0x9b)},
        {21, colour::red, colour::redDark},
        {0, colour::yellow, colour::yellowDark},
    };
    for (const Plug& plug : plugs) {
        p.save();
        // The origin sits at the horizontal centre, 8 pixels below the 48-pixel image. The upright
        // middle pin's tip therefore lands at y = 56 − 52.5 = 3.5.
        p.translate(24, 56);
        // Positive angles turn clockwise on screen, so the +21° plug leans right. Its tip moves to
        // about (24 + 52.5·sin21°, 56 − 52.5·cos21°) ≈ (42.8, 7.0).
        p.rotate(plug.angle);
        paintRcaPlug(p, plug.body, plug.edge);
        p.restore();
    }
}

void paintTelevision(QPainter& p) {
    // The stand neck and base are drawn before the bezel, so the bezel, which ends at y = 47.5,
    // hides the top of the neck. The base, starting at 54, covers the neck's lower end.
    fillOutlined(p, roundedPolygon({{27, 46}, {37, 46}, {39, 55}, {25, 55}}, 1.0),
                 vertical(46, 55, QColor(0x4a, 0x52, 0x5e), QColor(0x2a, 0x30, 0x38)),
                 QColor(0x14, 0x18, 0x1e), 0.8);
    fillOutlined(p, roundedRect(QRectF(15.5, 54, 33, 5), 2.2),
                 vertical(54, 59, QColor(0x5a, 0x63, 0x70), QColor(0x23, 0x28, 0x30)),
                 QColor(0x14, 0x18, 0x1e), 0.8);

    const QRectF bezel(3.5, 6.5, 57, 41);
    fillOutlined(
        p, roundedRect(bezel, 3.5),
        vertical(bezel.top(), bezel.bottom(), QColor(0x46, 0x4e, 0x5b), QColor(0x1c, 0x21, 0x28)),
        QColor(0x12, 0x15, 0x1a), 1.0);

    // The screen is inset 3 from the bezel on the left, right and top, but 5 at the bottom. That
    // leaves room for the light drawn at y = 45.
    const QRectF screen(6.5, 9.5, 51, 33);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(0x4a, 0x8d, 0xdc));
    glass.setColorAt(0.55, colour::blue.darker(130));
    glass.setColorAt(1, QColor(0x0f, 0x2c, 0x57));
    p.setPen(QPen(QColor(0x0b, 0x0e, 0x12), 0.8));
    p.setBrush(glass);
    p.drawRect(screen);

    // A soft diagonal reflection is what makes a blue rectangle look like glass.
    p.save();
    // The clip keeps the reflection band from spilling onto the bezel. restore drops the clip and
    // brings back the 0.8 dark pen set before `save`, which then outlines the light below.
    p.setClipRect(screen);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 38));
    // Two corners match the screen's left edge. The right edge slants from x = 36 at the top to x
    // = 18 at the bottom, so the band narrows downward.
    p.drawPolygon(QPolygonF({{6.5, 9.5}, {36, 9.5}, {18, 42.5}, {6.5, 42.5}}));
    p.restore();

    p.setBrush(colour::blueLight);
    p.drawEllipse(QPointF(32, 45), 0.9, 0.9);
}

void paintProjector(QPainter& p) {
    const QColor edge(0x5e, 0x69, 0x77);
    for (const qreal x : {10.0, 48.0}) {
        // The feet go first so the front face, whose bottom is at y = 50, covers their tops and
        // only their lower parts show.
        fillOutlined(p, roundedRect(QRectF(x, 48, 6, 5), 1.2), QColor(0x3a, 0x41, 0x4b), edge, 0.7);
    }
    // Top face in light perspective, then the front.
    fillOutlined(p, roundedPolygon({{11, 17.5}, {53, 17.5}, {59.5, 27}, {4.5, 27}}, 1.6),
                 vertical(17.5, 27, QColor(0xf7, 0xf9, 0xfb), QColor(0xd3, 0xd9, 0xe1)), edge, 0.9);
    // The front starts at y = 25, two units above the top face's lower edge at 27. This hides the
    // joint, and its 4.5 to 59.5 width matches that edge.
    const QRectF front(4.5, 25, 55, 25);
    fillOutlined(
        p, roundedRect(front, 4.5),
        vertical(front.top(), front.bottom(), QColor(0xe6, 0xea, 0xef), QColor(0xa9, 0xb3, 0xbf)),
        edge, 0.9);

    // Ventilation slots on the right half.
    p.setPen(QPen(QColor(0x55, 0x5f, 0x6c), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const qreal y : {31.5, 35.5, 39.5, 43.5}) {
        p.drawLine(QPointF(39, y), QPointF(53, y));
    }
    // Status light on the top face.
    p.setPen(Qt::NoPen);
    p.setBrush(colour::blue);
    p.drawEllipse(QPointF(47, 22.3), 1.3, 1.0);

    const QPointF lens(21, 37.5);
    // The ring gradient spans the lens's 22-unit bounding square corner to corner, so it runs
    // light at the upper left and dark at the lower right.
    QLinearGradient ring(lens.x() - 11, lens.y() - 11, lens.x() + 11, lens.y() + 11);
    ring.setColorAt(0, QColor(0x8a, 0x94, 0xa1));
    ring.setColorAt(0.5, QColor(0x3e, 0x46, 0x51));
    ring.setColorAt(1, QColor(0x1e, 0x23, 0x2a));
    fillOutlined(p, circle(lens, 11), ring, QColor(0x1a, 0x1e, 0x24), 0.9);
    fillOutlined(p, circle(lens, 8.2), QColor(0x23, 0x29, 0x31), QColor(0x6d, 0x77, 0x84), 0.8);
    // The three circles shrink from 11 to 8.2 to 6.5 around one centre, each drawn over the last
    // to leave a metal rim and a dark band around the glass.
    QRadialGradient glass(lens, 6.5, lens + QPointF(-2, -2));
    glass.setColorAt(0, QColor(0x8c, 0xc4, 0xff));
    glass.setColorAt(0.45, colour::blue);
    glass.setColorAt(1, QColor(0x0c, 0x22, 0x45));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(lens, 6.5, 6.5);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(lens + QPointF(-2.4, -2.6), 1.8, 1.3);
}

void paintVgaJack(QPainter& p) {
    fillOutlined(p, roundedRect(QRectF(2.5, 12.5, 43, 23), 2.5), metal(12.5, 35.5),
                 colour::steelDark, 0.9);
    for (const qreal x : {7.5, 40.5}) {
        // Both standoffs sit at y = 24, the flange's vertical centre (12.5 + 23 / 2). `metal(20,
        // 28)` matches the hexagon's vertical span of about 24 ± 3.9.
        fillOutlined(p, hexagon(QPointF(x, 24), 3.9), metal(20, 28), colour::steelDark, 0.8);
        // The NoPen only affects the hole drawn right after it. The next `fillOutlined` sets its
        // own pen.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x22, 0x28, 0x30));
        p.drawEllipse(QPointF(x, 24), 1.6, 1.6);
    }
    fillOutlined(p, dShell(14.5, 33.5, 11.5, 36.5, 2.2, 2.6), metal(14.5, 33.5), colour::steelDark,
                 0.9);
    p.setPen(QPen(QColor(0x12, 0x2e, 0x66), 0.7));
    p.setBrush(vertical(16, 32, QColor(0x3a, 0x7b, 0xe0), QColor(0x17, 0x45, 0x9c)));
    p.drawPath(dShell(16.2, 31.9, 13.2, 34.8, 1.9, 2.0));

    // Fifteen contact holes in three staggered rows.
    auto hole = [&](qreal x, qreal y) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7c, 0xa9, 0xef, 160));
        p.drawEllipse(QPointF(x, y + 0.4), 1.2, 1.2);
        p.setBrush(QColor(0x08, 0x16, 0x30));
        p.drawEllipse(QPointF(x, y), 1.1, 1.1);
    };
    // The top row runs from 16 to 32 at a 4.0 pitch, the middle from 16.5 to 32.5, and the bottom
    // from 17 to 31 at a tighter 3.5 pitch, which fits the narrower lower part of the tapered
    // shell.
    for (int i = 0; i < 5; ++i) {
        hole(16.0 + 4.0 * i, 19.6);
        hole(15.0 + 4.0 * i + 1.5, 24.0);
        hole(17.0 + 3.5 * i, 28.3);
    }
}

void paintRcaJack(QPainter& p) {
    const QPointF c(24, 24);
    // The layers are concentric around (24, 24), drawn from the outside in: hex nut at 21.5, rim
    // at 17, plastic at 14.5, sleeve at 8.5, centre contact at 5.6 and hole at 2.2. Each one
    // covers the middle of the one before.
    fillOutlined(p, hexagon(c, 21.5), metal(3, 45), colour::steelDark, 1.0);
    QLinearGradient rim(4, 4, 44, 44);
    rim.setColorAt(0, colour::steelLight);
    rim.setColorAt(1, colour::steelDark);
    fillOutlined(p, circle(c, 17), rim, colour::outline, 0.9);

    QRadialGradient plastic(c, 15, c + QPointF(-4, -5));
    plastic.setColorAt(0, QColor(0xff, 0xe0, 0x6a));
    plastic.setColorAt(0.6, colour::yellow);
    plastic.setColorAt(1, colour::yellowDark);
    fillOutlined(p, circle(c, 14.5), plastic, colour::yellowDark.darker(130), 0.8);

    // Metal sleeve that grips the plug's shield.
    QLinearGradient sleeve(c.x() - 8, c.y() - 8, c.x() + 8, c.y() + 8);
    sleeve.setColorAt(0, QColor(0x5c, 0x66, 0x72));
    sleeve.setColorAt(0.5, QColor(0xd8, 0xde, 0xe5));
    sleeve.setColorAt(1, QColor(0x6e, 0x78, 0x84));
    fillOutlined(p, circle(c, 8.5), sleeve, colour::outline, 0.8);
    // The range 18 to 30 spans the 5.6-radius contact. Dark at the top and light at the bottom is
    // the reverse of the plastic around it, which makes the contact look recessed.
    fillOutlined(p, circle(c, 5.6), vertical(18, 30, colour::yellowDark, colour::yellow),
                 colour::yellowDark.darker(140), 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1a, 0x1d, 0x22));
    p.drawEllipse(c, 2.2, 2.2);
}

// ------------------------------------------------------------------ logos

void paintChapel(QPainter& p) {
    const QColor line(0x27, 0x49, 0x7e);
    const qreal lineWidth = 1.6;
    const QLinearGradient roof = vertical(8, 80, QColor(0x45, 0x6f, 0xb3), colour::blueDark);

    // The shadow ellipse is 58 wide but only 6 tall. Past the gradient's radius of 56 the last,
    // fully transparent stop applies, so the shadow fades out before its edge.
    QRadialGradient shadow(QPointF(66, 119), 56);
    shadow.setColorAt(0, QColor(0x27, 0x49, 0x7e, 70));
    shadow.setColorAt(1, QColor(0x27, 0x49, 0x7e, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(66, 119), 58, 6);

    // Nave, seen from its gable end.
    fillOutlined(p, roundedPolygon({{50, 118}, {50, 74}, {82, 38}, {114, 74}, {114, 118}}, 0.8),
                 vertical(40, 118, QColor(0xee, 0xf4, 0xfc), QColor(0xcd, 0xdd, 0xf1)), line,
                 lineWidth);
    // The roof is a band in the shape of an inverted V. Its outer edge runs (41, 80) to (82, 29)
    // to (123, 80), and its inner edge returns along (114, 80), (82, 41) and (50, 80). It is 12
    // thick at the ridge and overhangs each wall by 9.
    fillOutlined(
        p, roundedPolygon({{41, 80}, {82, 29}, {123, 80}, {114, 80}, {82, 41}, {50, 80}}, 1.0),
        roof, line, lineWidth);
    fillOutlined(p, circle(QPointF(82, 62), 6.5), colour::blueLight, line, lineWidth);
    p.setPen(QPen(line, 1.0));
    // The two bars each span 13, exactly the round window's diameter.
    p.drawLine(QPointF(82, 55.5), QPointF(82, 68.5));
    p.drawLine(QPointF(75.5, 62), QPointF(88.5, 62));

    // The sides rise straight to `top + half·1.6`. Two quadratic curves with control points at the
    // upper corners then meet in a point at (x, top). For width 9, the straight part ends 7.2
    // below the tip.
    auto lancet = [&](qreal x, qreal top, qreal width, qreal bottom, const QBrush& brush) {
        QPainterPath path;
        const qreal half = width / 2;
        path.moveTo(x - half, bottom);
        path.lineTo(x - half, top + half * 1.6);
        path.quadTo(x - half, top, x, top);
        path.quadTo(x + half, top, x + half, top + half * 1.6);
        path.lineTo(x + half, bottom);
        path.closeSubpath();
        fillOutlined(p, path, brush, line, lineWidth);
    };
    const QLinearGradient pane = vertical(80, 108, colour::blueLight, QColor(0x5a, 0x8c, 0xd0));
    // The windows at 69 and 95 sit 13 either side of the nave's axis at x = 82.
    lancet(69, 82, 9, 106, pane);
    lancet(95, 82, 9, 106, pane);

    // Tower with a steep spire, standing in front of the nave's left side.
    QPainterPath tower;
    // The tower is drawn after the nave and covers x = 17 to 50. Its right edge meets the nave
    // wall at 50 and hides the roof's left overhang from 41 to 50.
    tower.addRect(QRectF(17, 52, 33, 66));
    fillOutlined(p, tower, vertical(52, 118, QColor(0xe2, 0xec, 0xf8), QColor(0xc2, 0xd5, 0xee)),
                 line, lineWidth);
    // The spire's apex is at x = 33.5, the tower's centre (17 + 33 / 2). Its base overhangs the
    // tower by 5 on each side.
    fillOutlined(p, roundedPolygon({{12, 55}, {33.5, 10}, {55, 55}}, 1.2), roof, line, lineWidth);
    lancet(33.5, 62, 7, 78, pane);
    // The door is a wider lancet that reaches the ground line at 118, shaded from a mid blue down
    // to the outline colour.
    lancet(33.5, 91, 15, 118, vertical(91, 118, QColor(0x35, 0x5e, 0x9e), line));

    p.setPen(QPen(line, 2.0, Qt::SolidLine, Qt::RoundCap));
    // The cross's upright overlaps the spire apex at y = 10, so it stays attached at every scale
    // the icon is drawn at.
    p.drawLine(QPointF(33.5, 2.5), QPointF(33.5, 11));
    p.drawLine(QPointF(30, 5.5), QPointF(37, 5.5));
    p.setPen(QPen(line, lineWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 118), QPointF(120, 118));
}

// Quill in unit coordinates (nib at the origin, feather tip at y = -1), placed and
// sized by the caller so the same mark serves both logo sizes.
void paintQuill(QPainter& p, QPointF nib, qreal length, qreal angle, const QBrush& vane,
                const QColor& shaft) {
    // The feather outline starts and ends on the axis at (0, −0.14). It bulges left to about x =
    // −0.3 and reaches the tip near (0.1, −1).
    QPainterPath feather;
    feather.moveTo(0, -0.14);
    feather.cubicTo(-0.22, -0.22, -0.3, -0.55, -0.16, -0.78);
    feather.cubicTo(-0.08, -0.9, 0.02, -0.97, 0.1, -1.0);
    feather.cubicTo(0.16, -0.86, 0.18, -0.62, 0.12, -0.42);
    feather.cubicTo(0.08, -0.28, 0.05, -0.2, 0.0, -0.14);
    feather.closeSubpath();
    // Splits along the barbs, the detail that makes the shape read as a feather.
    for (const auto& cut : {QList<QPointF>{{-0.09, -0.42}, {-0.36, -0.6}, {-0.36, -0.67}},
                            QList<QPointF>{{-0.07, -0.62}, {-0.3, -0.8}, {-0.3, -0.87}},
                            QList<QPointF>{{0.06, -0.55}, {0.3, -0.7}, {0.3, -0.77}}}) {
        // Each wedge is a thin triangle reaching in from the vane's edge. Subtracting it cuts a
        // notch in the feather.
        QPainterPath wedge;
        wedge.addPolygon(QPolygonF(cut));
        wedge.closeSubpath();
        feather = feather.subtracted(wedge);
    }
    QPainterPath barrel;
    barrel.moveTo(0, 0);
    barrel.quadTo(0.035, -0.1, 0.028, -0.24);
    barrel.lineTo(-0.028, -0.24);
    barrel.quadTo(-0.035, -0.1, 0, 0);
    barrel.closeSubpath();
    // The rachis is left as an open path. It is only stroked, never filled.
    QPainterPath rachis;
    rachis.moveTo(0, -0.22);
    rachis.quadTo(0.02, -0.7, 0.09, -0.97);

    QTransform t;
    t.translate(nib.x(), nib.y());
    t.rotate(angle);
    // QTransform applies these steps in reverse order, so a point is scaled, then rotated, then
    // moved to the nib. In the about logo (length 74, angle 28°), the axis point (0, −1) lands at
    // about (26 + 34.7, 73 − 65.3) = (60.7, 7.7).
    t.scale(length, length);

    p.setPen(Qt::NoPen);
    p.setBrush(vane);
    p.drawPath(t.map(feather.united(barrel)));
    p.setBrush(Qt::NoBrush);
    // The path is mapped before stroking, so the pen width is not scaled with the quill. It
    // follows `length` instead: 74 gives 1.18, while 27 would give 0.43 and is raised to 0.8.
    p.setPen(QPen(shaft, std::max(0.8, length * 0.016), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(t.map(rachis));
}

void paintAboutLogo(QPainter& p) {
    const QPointF nib(26, 73);
    // The vane gradient runs from the nib end up towards the tip, dark at the nib and brighter
    // towards the feather.
    QLinearGradient vane(20, 75, 70, 8);
    vane.setColorAt(0, colour::ink);
    vane.setColorAt(1, colour::blue);
    paintQuill(p, nib, 74, 28, vane, colour::paleBlue);

    // The nib rests on a hairline that underlines the name, like a pen just lifted.
    QLinearGradient rule(nib.x(), 0, 292, 0);
    rule.setColorAt(0, colour::ink);
    rule.setColorAt(1, QColor(0x1d, 0x34, 0x61, 0));
    p.setPen(QPen(QBrush(rule), 1.3));
    p.drawLine(QPointF(nib.x() + 2, nib.y() + 0.5), QPointF(292, nib.y() + 0.5));

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(100);
    // 104% spacing widens the gaps between letters slightly.
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Quillmere"));
    // Fit the name to its box whatever font the machine substitutes.
    const QRectF box(82, 17, 205, 46);
    const QRectF bounds = word.boundingRect();
    // The smaller of the two ratios fits the word inside the box in both directions. For a word
    // path measuring, say, 500 × 120, the ratios are 0.41 and 0.383, so the scale is 0.383: 46
    // units tall and about 192 wide.
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    // Read in reverse: the path's bottom-left corner is moved to the origin, scaled, and then
    // placed on the box's bottom-left corner at (82, 63).
    t.translate(box.left(), box.bottom());
    t.scale(scale, scale);
    t.translate(-bounds.left(), -bounds.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(colour::ink);
    p.drawPath(t.map(word));
}

void paintSmallLogo(QPainter& p) {
    // A 31-unit tile in a 34 × 32 image. The 1.0 pen at an x of 1.5 keeps its edge at 1.0.
    const QRectF tile(1.5, 0.5, 31, 31);
    fillOutlined(p, roundedRect(tile, 6.5),
                 vertical(tile.top(), tile.bottom(), QColor(0x33, 0x66, 0xb5), colour::ink),
                 colour::ink.darker(130), 1.0);
    // A pale vane and a dark shaft make the quill stand out on the dark tile.
    paintQuill(p, QPointF(9.5, 27.5), 27, 30, QColor(0xee, 0xf3, 0xfb), colour::blueDark);
}

// ------------------------------------------------------------- remote-control keys

// Key symbols are drawn around the origin in a box of roughly 24 x 24 pixels.
using Symbol = void (*)(QPainter&);

QPainterPath triangleRight(qreal baseX, qreal tipX, qreal halfHeight) {
    // The base is vertical at `baseX` and spans ±`halfHeight`, with the tip at (`tipX`, 0). For
    // Play (−6, 9, 9) the triangle is 15 wide and 18 tall, and its centroid is at x = −1, close to
    // the key centre.
    return roundedPolygon({{baseX, -halfHeight}, {tipX, 0}, {baseX, halfHeight}}, 1.3);
}

void symbolPlay(QPainter& p) {
    p.drawPath(triangleRight(-6, 9, 9));
}

void symbolUp(QPainter& p) {
    // Rotating −90° turns the right-pointing triangle upward on screen. The rotation stays on the
    // painter until paintKey's `restore`.
    p.rotate(-90);
    p.drawPath(triangleRight(-5.5, 7, 10.5));
}

void symbolDown(QPainter& p) {
    p.rotate(90);
    p.drawPath(triangleRight(-5.5, 7, 10.5));
}

void symbolSelect(QPainter& p) {
    // Symbols get their colour only through the brush that paintKey sets. This one reads the
    // colour before swapping the brush for an outline pen.
    const QColor c = p.brush().color();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2.2));
    p.drawEllipse(QPointF(0, 0), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(0, 0), 5.5, 5.5);
}

void symbolPower(QPainter& p) {
    // The colour comes from paintKey's brush, because paintKey passes every symbol a painter with
    // NoPen.
    const QPen pen(p.brush().color(), 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF ring(-9, -8, 18, 18);
    // Angles are in sixteenths of a degree. The arc starts at 60° and sweeps 300° clockwise to
    // 120°, leaving a 60° gap centred on the top. The ring is centred at (0, 1).
    p.drawArc(ring, 60 * 16, -300 * 16); // open at the top, where the bar stands
    // The bar runs from above the ring's top (−8) down into its interior.
    p.drawLine(QPointF(0, -11), QPointF(0, -1));
}

void symbolPause(QPainter& p) {
    // The two bars span −7 to −2 and 2 to 7, mirror images around x = 0.
    p.drawPath(roundedRect(QRectF(-7, -9, 5, 18), 1.2));
    p.drawPath(roundedRect(QRectF(2, -9, 5, 18), 1.2));
}

void symbolEject(QPainter& p) {
    p.drawPath(roundedPolygon({{-10, 1.5}, {0, -10}, {10, 1.5}}, 1.3));
    // The bar starts 3.5 below the triangle's base at 1.5.
    p.drawPath(roundedRect(QRectF(-10, 5, 20, 4.5), 1.2));
}

void symbolReverse(QPainter& p) {
    // Mirroring x turns the forward pair into a leftward pair without a second set of coordinates.
    p.scale(-1, 1);
    p.drawPath(triangleRight(-10, -0.5, 8));
    p.drawPath(triangleRight(-0.5, 10, 8));
}

void symbolForward(QPainter& p) {
    // The first triangle's tip and the second's base share x = −0.5, so the two arrows touch.
    p.drawPath(triangleRight(-10, -0.5, 8));
    p.drawPath(triangleRight(-0.5, 10, 8));
}

void symbolNext(QPainter& p) {
    // The triangle ends at x = 4 and the bar starts at 5, leaving a one-unit gap.
    p.drawPath(triangleRight(-9, 4, 8.5));
    p.drawPath(roundedRect(QRectF(5, -8.5, 3.8, 17), 1.0));
}

void symbolPrevious(QPainter& p) {
    // Mirroring x turns the Next symbol, triangle and bar together, to point left.
    p.scale(-1, 1);
    symbolNext(p);
}

void symbolStop(QPainter& p) {
    p.drawPath(roundedRect(QRectF(-8, -8, 16, 16), 1.8));
}

struct Key {
    const char* normalFile;
    const char* pressedFile;
    Symbol symbol;
    bool accent = false; // the power key gets the warm colour so it is found without reading
    // When set, the key's images are filled with white instead of transparency before painting.
    bool whiteSurround = false;
};

// The key's own colours stay clear of pure white: the panel treats white as
// transparent on one of these faces, and only the surround may disappear.
void paintKey(QPainter& p, const Key& key, bool pressed) {
    // The face is 93 × 50 at 3.5 inside the 100 × 60 image. The wall below it reaches 56.5 plus
    // half its pen, so it stays clear of the bottom.
    const QRectF face(3.5, 3.5, 93, 50);
    const qreal radius = 11;
    const qreal travel = pressed ? 1.0 : 0.0;

    // The key's side wall; a pressed key sinks onto it and hides most of it.
    fillOutlined(p, roundedRect(face.translated(0, 3), radius), QColor(0x15, 0x18, 0x1d),
                 QColor(0x0e, 0x10, 0x14), 1.0);

    const QPainterPath top = roundedRect(face.translated(0, travel), radius);
    // The gradient moves by `travel` along with the face, so the shading stays aligned with it.
    QLinearGradient body(0, face.top() + travel, 0, face.bottom() + travel);
    // The pressed face is darker and runs dark at the top to lighter at the bottom, the reverse of
    // the raised face.
    if (pressed) {
        body.setColorAt(0, QColor(0x1f, 0x23, 0x29));
        body.setColorAt(0.5, QColor(0x2b, 0x30, 0x37));
        body.setColorAt(1, QColor(0x36, 0x3c, 0x45));
    } else {
        body.setColorAt(0, QColor(0x5d, 0x66, 0x73));
        body.setColorAt(0.5, QColor(0x3d, 0x44, 0x4e));
        body.setColorAt(1, QColor(0x2c, 0x31, 0x39));
    }
    fillOutlined(p, top, body, QColor(0x0e, 0x10, 0x14), 1.0);

    p.save();
    // Clipping to the face keeps the inner shadows and highlights from landing on the wall or the
    // outline.
    p.setClipPath(top);
    p.setPen(Qt::NoPen);
    if (pressed) {
        // Inner shadow along the top-left edge: the face now sits below its rim.
        p.setBrush(QColor(0, 0, 0, 110));
        // Subtracting a copy of the face shifted down and right leaves a crescent along its top
        // and left edges. The two layers at alphas 110 and 55 make the shadow fade gradually.
        p.drawPath(top.subtracted(top.translated(1.8, 2.6)));
        p.setBrush(QColor(0, 0, 0, 55));
        p.drawPath(top.subtracted(top.translated(3.5, 5.0)));
    } else {
        p.setBrush(QColor(255, 255, 255, 70));
        // A 1.4-unit sliver along the top edge acts as a lit rim.
        p.drawPath(top.subtracted(top.translated(0, 1.4)));
        p.setBrush(vertical(face.top(), face.center().y(), QColor(255, 255, 255, 28),
                            QColor(255, 255, 255, 0)));
        // The sheen covers only the upper half of the face and fades to transparent at the middle.
        p.drawRect(face.adjusted(0, 0, 0, -face.height() / 2));
    }
    p.restore();

    QColor ink = pressed ? QColor(0xbd, 0xc6, 0xd1) : QColor(0xe8, 0xed, 0xf3);
    if (key.accent) {
        // In both states the accent colour replaces the pale symbol colour.
        ink = pressed ? QColor(0xc0, 0x47, 0x3c) : QColor(0xf0, 0x5e, 0x50);
    }
    p.save();
    // The symbol moves one unit right and down when the key is pressed. The face itself only moves
    // down.
    p.translate(face.center() + QPointF(travel, travel));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    key.symbol(p);
    p.restore();
}

// ------------------------------------------------------------------ picture table

std::vector<Picture> allPictures() {
    // The three JPEG entries get a white background because JPEG stores no alpha. The TIFF and PNG
    // entries stay transparent.
    std::vector<Picture> pictures = {
        {"refresh32.jpg", {32, 32}, paintRefresh, Qt::white},
        {"preferences32.jpg", {32, 32}, paintGear, Qt::white},
        {"cancel32.tif", {32, 32}, paintCancel},
        {"RS232ICON.png", {32, 32}, paintSerialPort},
        {"48px-Composite-cables.jpg", {48, 48}, paintCompositeCables, Qt::white},
        {"video_television64.png", {64, 64}, paintTelevision},
        {"video_projector64.png", {64, 64}, paintProjector},
        {"Jack_icon_blue_VGA48.png", {48, 48}, paintVgaJack},
        {"Jack_icon_yellow_RCA.png", {48, 48}, paintRcaJack},
        {"church2.png", {128, 128}, paintChapel},
        {"about_logo.png", {297, 85}, paintAboutLogo},
        {"small_logo.png", {34, 32}, paintSmallLogo},
    };

    // `static` matters here. Each lambda below captures a reference to its Key and runs after
    // allPictures returns, so the array must outlive this call.
    static const Key keys[] = {
        {"Up1.png", "Up.png", symbolUp},
        {"Select1.png", "Select.png", symbolSelect},
        {"Down1.png", "Down.png", symbolDown},
        {"Power.png", "Power1.png", symbolPower, true},
        {"Pause1.png", "Pause.png", symbolPause},
        {"Eject1.png", "Eject.png", symbolEject},
        {"Reverse1.png", "Reverse.png", symbolReverse},
        {"Play1.png", "Play.png", symbolPlay, false, true},
        {"Forward1.png", "Forward.png", symbolForward},
        {"Previous1.png", "Previous.png", symbolPrevious},
        {"Stop1.png", "Stop.png", symbolStop},
        {"Next1.png", "Next.png", symbolNext},
    };
    // Each of the twelve keys adds two pictures, unpressed then pressed, so the list ends with 36
    // entries. Each picture's file name is taken as given in that key's table entry.
    for (const Key& key : keys) {
        const QColor surround = key.whiteSurround ? QColor(Qt::white) : QColor(Qt::transparent);
        for (const bool pressed : {false, true}) {
            pictures.push_back({pressed ? key.pressedFile : key.normalFile,
                                {100, 60},
                                [&key, pressed](QPainter& p) { paintKey(p, key, pressed); },
                                surround});
        }
    }
    return pictures;
}

// The suffix match is exact and case-sensitive. Every suffix other than `.jpg` or `.tif`,
// including `.JPG`, is written as PNG.
QByteArray formatFor(const QString& fileName) {
    if (fileName.endsWith(".jpg")) {
        return "jpeg";
    }
    if (fileName.endsWith(".tif")) {
        return "tiff";
    }
    return "png";
}

} // namespace

// The application's icon for the desktop, from the chapel drawn at 128 x 128: one PNG per size
// the icon theme asks for, and the same drawing as SVG for any other size.
int drawIcons(const QDir& out) {
    // The chapel is drawn in a 128-unit square, so each size is a uniform scale of it. 16 uses
    // 0.125 and 256 uses 2.0.
    constexpr qreal kDrawnAt = 128.0;
    int failures = 0;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own block so its destructor ends painting before the image
            // is converted and saved.
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            p.scale(size / kDrawnAt, size / kDrawnAt);
            paintChapel(p);
        }
        const QString name = QStringLiteral("tavrel-%1.png").arg(size);
        // The image is painted in premultiplied form and converted to plain ARGB32 before it is
        // written. The return value counts only failed PNG saves.
        if (!image.convertToFormat(QImage::Format_ARGB32).save(out.filePath(name), "png")) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(name));
            ++failures;
        }
    }
    QSvgGenerator svg;
    svg.setFileName(out.filePath(QStringLiteral("tavrel.svg")));
    // Size and view box both match the 128-unit drawing, so the chapel maps one to one into the
    // SVG.
    svg.setSize(QSize(128, 128));
    svg.setViewBox(QRect(0, 0, 128, 128));
    svg.setTitle(QStringLiteral("Tavrel"));
    svg.setDescription(QStringLiteral("The Tavrel control panel's icon"));
    {
        QPainter p(&svg);
        p.setRenderHint(QPainter::Antialiasing);
        paintChapel(p);
    }
    return failures;
}

int main(int argc, char* argv[]) {
    // A QGuiApplication must exist before QFont and QPainter are used. The header's `offscreen`
    // platform lets it run without a display.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Two command-line forms are accepted: a single output folder, or `--icons` followed by the
    // folder. Anything else exits with status 2.
    const bool icons = args.size() == 3 && args.at(1) == QLatin1String("--icons");
    if (args.size() != 2 && !icons) {
        std::fprintf(stderr, "usage: draw-pictures [--icons] <output folder>\n");
        return 2;
    }
    const QDir out(args.last());
    // `mkpath(".")` creates the folder and any missing parents, and it also succeeds when the
    // folder already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }

    // Icon mode writes only the desktop icons and skips the picture table.
    if (icons)
        return drawIcons(out) == 0 ? 0 : 1;

    int failures = 0;
    // The returned vector is a temporary whose lifetime is extended for the whole loop.
    for (const Picture& picture : allPictures()) {
        QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
        // Transparent premultiplied pixels are all zero, so converting them to RGB32 for JPEG
        // would give black. The white backgrounds in the table prevent that.
        image.fill(picture.background);
        {
            // As in drawIcons, the block ends the painter before the image is converted.
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                             QPainter::TextAntialiasing);
            picture.paint(p);
        }
        const QByteArray format = formatFor(picture.fileName);
        image =
            image.convertToFormat(format == "jpeg" ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        // The format is passed explicitly, so the writer does not have to guess it from the file
        // name.
        QImageWriter writer(out.filePath(picture.fileName), format);
        if (format == "jpeg") {
            // Small icons: keep the edges crisp rather than saving a few hundred bytes.
            writer.setQuality(96);
        }
        // A failed write is reported and counted, and the loop continues. The remaining pictures
        // are still written.
        if (!writer.write(image)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(picture.fileName),
                         qPrintable(writer.errorString()));
            ++failures;
        }
    }
    // Exit status 1 means at least one picture could not be written.
    return failures == 0 ? 0 : 1;
}
