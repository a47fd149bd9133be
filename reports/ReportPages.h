#pragma once

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// A report laid out into pages of positioned items, in millimetres from the
// top-left corner of the sheet. This is what gets painted, and what tests read.
namespace Rpt {

struct Font {
    QString family = QStringLiteral("宋体");
    double pointSize = 10;
    bool bold = false;
};

// The width of a text in the font, in mm.
double textWidth(const QString &text, const Font &font);
// From one line of a text to the next, in mm.
double lineHeight(const Font &font);
// A text is made no smaller than this to fit its box, while it can fit there.
constexpr double LeastPoints = 7;

struct PageItem {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    QRectF rect;  // a line has zero width or zero height
    QString text; // the whole text
    Font font;    // as laid out: made smaller where the text needs it
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString source; // the field, label name or expression that gave the text
    // A number or code: made smaller to stay on one line, as far as the least
    // size, before it wraps. Free text wraps first.
    bool number = false;
    // The text as laid out, line by line: joined they are the whole text; each
    // line (without the blanks it ends with) is as wide as its rect at most,
    // and all of them together as high. The painter draws exactly these.
    QStringList lines;
};

// Lays a text item out in its rect: one line as it is where it fits, else
// wrapped into the lines the rect's height holds, made smaller only as far as
// that needs. A text too long even at the least size is made as small as it
// must to stand whole in its rect: never cut.
void fitText(PageItem &item);
// Paints a text item as it was laid out, on a device of the given resolution.
void paintText(QPainter &painter, const PageItem &item, double dotsPerMm);

struct Page {
    QList<PageItem> items;
    QStringList texts() const;
};

struct PageSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double left = 10, top = 10, right = 10, bottom = 10; // margins in mm

    double paperWidth() const { return orientation == QPageLayout::Portrait ? 210 : 297; }
    double paperHeight() const { return orientation == QPageLayout::Portrait ? 297 : 210; }
    double printableWidth() const { return paperWidth() - left - right; }
};

struct Document {
    QString title; // names the PDF file when there is no printer
    PageSetup setup;
    QList<Page> pages;
};

} // namespace Rpt
