#include "ReportPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace Rpt {

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;
// Texts are measured in a font this many pixels high, unhinted, so that a
// width is the same at any resolution. The painter draws with the very same
// font, scaled to the sheet: what was measured is what is drawn.
constexpr int MeasuredPixels = 1000;
// From one line of a text to the next, in ems: Chinese characters fill about
// one em, so two lines of 9 points stand in a row of 8.5 mm.
constexpr double LineSpacing = 1.2;

QFont measuringFont(const Font &font)
{
    QFont f(font.family);
    f.setPixelSize(MeasuredPixels);
    f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Millimetres per measured pixel at the font's size.
double mmPerPixel(const Font &font) { return font.pointSize * MmPerPoint / MeasuredPixels; }

// A line's width does not count the blanks (and line ends) it ends with.
QString withoutTrailingBlanks(const QString &line)
{
    qsizetype n = line.size();
    while (n > 0 && line.at(n - 1).isSpace())
        --n;
    return line.left(n);
}

// A line end in the text (a memo's text has them), by the Unicode rules.
bool hasLineEnd(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85)
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// Breaks one text into lines of a given width: where the Unicode rules allow
// a break (between Chinese characters, after a blank), and a run that has no
// such place and is too long (a long number) between any two characters.
// The widths are measured once, in measured pixels, whatever the size.
class Wrapper {
public:
    Wrapper(const QString &text, const Font &font) : m_text(text), m_metrics(measuringFont(font))
    {
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        for (qsizetype at = lines.toNextBoundary(); at > 0; at = lines.toNextBoundary()) {
            m_breaks << at;
            // The end of the text counts as one by the rules, yet ends no line.
            const auto reasons = lines.boundaryReasons();
            if (at < text.size() && reasons.testFlag(QTextBoundaryFinder::MandatoryBreak))
                m_mandatory << at;
        }
        // After a blank a line may always end, and after the hyphen or slash
        // inside a code or phone number ("0571-", "XS-2026-"): Qt's rules keep
        // numbers together across both.
        for (qsizetype at = 1; at < text.size(); ++at) {
            const QChar before = text.at(at - 1), after = text.at(at);
            const bool joint = (before == u'-' || before == u'/') && at >= 2
                && text.at(at - 2).isLetterOrNumber() && after.isLetterOrNumber();
            if ((before.isSpace() || joint) && !after.isSpace() && !m_breaks.contains(at))
                m_breaks << at;
        }
        std::sort(m_breaks.begin(), m_breaks.end());
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
            m_characters << at;
    }

    // The lines of the text where a line holds this many measured pixels;
    // anywhere: between any two characters, not only where the rules allow.
    QStringList lines(double limit, bool anywhere)
    {
        QStringList out;
        qsizetype start = 0;
        while (start < m_text.size()) {
            const qsizetype end = lineEnd(start, limit, anywhere ? m_characters : m_breaks);
            out << m_text.mid(start, end - start);
            start = end;
        }
        return out;
    }

    double width(qsizetype from, qsizetype to)
    {
        const quint64 key = (quint64(from) << 32) | quint64(to);
        auto it = m_widths.constFind(key);
        if (it == m_widths.constEnd()) {
            const QString line = withoutTrailingBlanks(m_text.mid(from, to - from));
            it = m_widths.insert(key, m_metrics.horizontalAdvance(line));
        }
        return *it;
    }

    bool hasMandatoryBreak() const { return !m_mandatory.isEmpty(); }

private:
    qsizetype lineEnd(qsizetype start, double limit, const QList<qsizetype> &breaks)
    {
        qsizetype fitting = -1, firstBreak = -1;
        for (qsizetype at : breaks) {
            if (at <= start)
                continue;
            if (firstBreak < 0)
                firstBreak = at;
            if (width(start, at) > limit)
                break;
            fitting = at;
            if (m_mandatory.contains(at))
                break;
        }
        if (fitting > 0)
            return fitting;
        // Not even the first run fits: it is cut between characters, at
        // least one character a line.
        qsizetype end = -1;
        for (qsizetype at : m_characters) {
            if (at <= start)
                continue;
            if (at > firstBreak || (end > 0 && width(start, at) > limit))
                break;
            end = at;
        }
        return end > 0 ? end : firstBreak;
    }

    QString m_text;
    QFontMetricsF m_metrics;
    QList<qsizetype> m_breaks, m_characters;
    QList<qsizetype> m_mandatory; // line ends in the text
    QHash<quint64, double> m_widths;
};

} // namespace

double textWidth(const QString &text, const Font &font)
{
    return QFontMetricsF(measuringFont(font)).horizontalAdvance(text) * mmPerPixel(font);
}

double lineHeight(const Font &font) { return font.pointSize * MmPerPoint * LineSpacing; }

void fitText(PageItem &item)
{
    item.lines.clear();
    if (item.text.isEmpty())
        return;
    const double width = item.rect.width(), height = item.rect.height();
    if (!hasLineEnd(item.text) && textWidth(withoutTrailingBlanks(item.text), item.font) <= width) {
        item.lines << item.text; // fits: printed as it is
        return;
    }
    Wrapper wrapper(item.text, item.font);
    const double oneLine = wrapper.width(0, item.text.size());
    const bool oneLineOnly = !wrapper.hasMandatoryBreak();
    Font font = item.font;
    if (item.number && oneLineOnly && oneLine > 0) {
        const double scale = width / (oneLine * mmPerPixel(item.font));
        font.pointSize = std::floor(item.font.pointSize * scale * 100) / 100;
        if (font.pointSize >= LeastPoints) {
            item.font = font;
            item.lines << item.text;
            return;
        }
    }
    // The largest size, in steps of a tenth of a point, at which the wrapped
    // text stands in the lines the rect holds: broken where the rules allow,
    // else between any two characters, at the least size or more; a text too
    // long for that, at the largest size that holds it whole.
    constexpr double Step = 0.1, Smallest = 1;
    auto wrapped = [&](double points, bool anywhere, bool whatever = false) {
        font.pointSize = std::round(points * 100) / 100;
        const QStringList lines = wrapper.lines(width / mmPerPixel(font), anywhere);
        const int room = qMax(1, int(std::floor(height / lineHeight(font) + 1e-9)));
        if (lines.size() > room && !whatever)
            return false;
        item.font = font;
        item.lines = lines;
        return true;
    };
    const double base = item.font.pointSize;
    for (bool anywhere : {false, true})
        for (int i = 0; base - i * Step >= LeastPoints - 1e-9; ++i)
            if (wrapped(base - i * Step, anywhere))
                return;
    const double below = qMin(base, LeastPoints);
    for (int i = 0; below - i * Step >= Smallest - 1e-9; ++i)
        if (wrapped(below - i * Step, false) || wrapped(below - i * Step, true))
            return;
    wrapped(Smallest, true, true); // beyond any reading: the smallest there is
}

void paintText(QPainter &painter, const PageItem &item, double dotsPerMm)
{
    if (item.lines.isEmpty())
        return;
    const QFont font = measuringFont(item.font);
    const QFontMetricsF metrics(font);
    const double scale = mmPerPixel(item.font) * dotsPerMm; // device pixels per measured pixel
    const QRectF r(item.rect.x() * dotsPerMm, item.rect.y() * dotsPerMm,
                   item.rect.width() * dotsPerMm, item.rect.height() * dotsPerMm);
    const double pitch = lineHeight(item.font) * dotsPerMm;
    const double block = pitch * item.lines.size();
    double top = item.align.testFlag(Qt::AlignTop)      ? r.top()
                 : item.align.testFlag(Qt::AlignBottom) ? r.bottom() - block
                                                        : r.center().y() - block / 2;
    // Each line's baseline centres its font's height in the line, as a single
    // line has always been centred in its box.
    const double toBaseline = pitch / 2 + (metrics.ascent() - metrics.descent()) / 2 * scale;
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const QString &line : item.lines) {
        const QString shown = withoutTrailingBlanks(line);
        const double w = metrics.horizontalAdvance(shown) * scale;
        const double x = item.align.testFlag(Qt::AlignRight)     ? r.right() - w
                         : item.align.testFlag(Qt::AlignHCenter) ? r.center().x() - w / 2
                                                                 : r.left();
        painter.save();
        painter.translate(x, top + toBaseline);
        painter.scale(scale, scale);
        painter.drawText(QPointF(0, 0), shown);
        painter.restore();
        top += pitch;
    }
    painter.restore();
}

} // namespace Rpt
