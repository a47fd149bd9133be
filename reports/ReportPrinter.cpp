/*
 * Sends finished page documents to a printer or, when the system has none, to a PDF file in the
 * current folder. current() returns whichever ReportPrinter has been installed, else a static
 * SystemPrinter. Both output paths share paintDocument, which paints each page through paintPage
 * and turns millimetres into device pixels at the device's resolution. CapturedPrints installs
 * itself for as long as it lives and keeps the documents it receives, or throws when fail is set.
 * Every failure is raised as AppError.
 */
#include "ReportPrinter.h"
#include "Clock.h"
#include "Errors.h"
#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpression>

namespace Rpt {

// Only Text items are collected, in their order on the page; lines and boxes are skipped.
QStringList Page::texts() const
{
    QStringList out;
    for (const auto &item : items)
        if (item.kind == PageItem::Text)
            out << item.text;
    return out;
}

} // namespace Rpt

namespace {

// When this is null, current() falls back to the system printer.
ReportPrinter *g_installed = nullptr;

class SystemPrinter : public ReportPrinter {
public:
    void print(const Rpt::Document &doc, QWidget *parent) override
    {
        if (hasPrinter())
            printOnDefaultPrinter(doc, parent);
        else
            printToPdfFile(doc, parent);
    }
};

void setUpPage(QPagedPaintDevice &device, const Rpt::Document &doc)
{
    // The sheet is always A4 with no margins, so item positions count from the sheet's corner; the
    // report's own margins are already in the positions.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(doc.setup.orientation);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints every page; progress, when given, follows the pages.
void paintDocument(QPagedPaintDevice &device, const Rpt::Document &doc, double dpi,
                   QProgressDialog *progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("无法开始打印: %1").arg(doc.title));
    for (int i = 0; i < doc.pages.size(); ++i) {
        // A new page is started before every page but the first, because begin() already opened
        // one.
        if (i > 0 && !device.newPage())
            throw AppError(QStringLiteral("打印失败: %1").arg(doc.title));
        ReportPrinter::paintPage(painter, doc.pages.at(i), dpi);
        // After page i is painted the progress shows i+1, which reaches the maximum of
        // pages.size() on the last page.
        if (progress)
            progress->setValue(i + 1);
    }
    if (!painter.end())
        throw AppError(QStringLiteral("打印失败: %1").arg(doc.title));
}

} // namespace

ReportPrinter *ReportPrinter::current()
{
    // The fallback is made on the first call and lives until the program ends.
    static SystemPrinter system;
    return g_installed ? g_installed : &system;
}

void ReportPrinter::install(ReportPrinter *printer) { g_installed = printer; }

bool ReportPrinter::hasPrinter() { return !QPrinterInfo::availablePrinters().isEmpty(); }

void ReportPrinter::paintPage(QPainter &painter, const Rpt::Page &page, double dpi)
{
    // k is device dots per millimetre. At 300 dpi k is about 11.81, so the 0.2 mm pen is about
    // 2.36 dots wide.
    const double k = dpi / 25.4;
    auto dev = [k](const QRectF &mm) {
        return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
    };
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * k);
    for (const auto &item : page.items) {
        const QRectF r = dev(item.rect);
        switch (item.kind) {
        case Rpt::PageItem::Line:
            painter.setPen(pen);
            // A line item's rect has zero width or zero height, so its top-left to bottom-right is
            // the line itself.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Rpt::PageItem::Box:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case Rpt::PageItem::Text: Rpt::paintText(painter, item, k); break;
        }
    }
}

void ReportPrinter::printOnDefaultPrinter(const Rpt::Document &doc, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title);
    printer.setFullPage(true);
    setUpPage(printer, doc);
    // A null cancel text gives the dialog no cancel button, and its range is 0 to the page count.
    QProgressDialog progress(QStringLiteral("正在打印 %1 ...").arg(doc.title), QString(), 0,
                             int(doc.pages.size()), parent);
    progress.setWindowTitle(Msg::defaultTitle());
    progress.setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the dialog at once instead of after Qt's usual delay.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    paintDocument(printer, doc, printer.resolution(), &progress);
}

namespace {
QString notSaved(const QString &title, const QString &where, const QString &reason)
{
    return QStringLiteral("报表“%1”无法保存为文件：\n%2\n%3").arg(title, where, reason);
}

// Why the file cannot be made, in the user's words where the folder says it.
QString unwritable(const QString &fileName, const QFile &file)
{
    // The folder is checked in order: whether it exists, whether it is a folder, then whether it
    // is writable. Only if all three pass is the file's own error returned.
    const QFileInfo folder(QFileInfo(fileName).absolutePath());
    const QString path = QDir::toNativeSeparators(folder.filePath());
    if (!folder.exists())
        return QStringLiteral("文件夹 %1 不存在。").arg(path);
    if (!folder.isDir())
        return QStringLiteral("%1 不是文件夹。").arg(path);
    if (!folder.isWritable())
        return QStringLiteral("文件夹 %1 不允许写入。").arg(path);
    return file.errorString();
}
} // namespace

void ReportPrinter::writePdf(const Rpt::Document &doc, const QString &fileName)
{
    // The file is opened before anything is painted: one that cannot be made
    // is said so in the print's error, and no painter begins on it.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(
            notSaved(doc.title, QDir::toNativeSeparators(fileName), unwritable(fileName, file)));
    try {
        QPdfWriter pdf(&file);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("huoyun"));
        // The output is painted at 300 dpi, so paintPage scales millimetres by 300 / 25.4.
        pdf.setResolution(300);
        setUpPage(pdf, doc);
        paintDocument(pdf, doc, pdf.resolution(), nullptr);
    } catch (const AppError &) {
        file.remove(); // no half-written file is left behind
        throw;
    }
}

QString ReportPrinter::printToPdfFile(const Rpt::Document &doc, QWidget *parent)
{
    QString base = doc.title;
    // Path separators, characters Windows forbids in names and any whitespace each become "_". A
    // title such as "A B" gives "A_B", and an empty title falls back to "report".
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]")), QStringLiteral("_"));
    if (base.isEmpty())
        base = QStringLiteral("report");
    // The time stamp keeps files from different prints apart; the loop below handles prints in the
    // same second.
    base += QLatin1Char('_') + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // A current folder that was removed has no path any more.
    if (QDir::currentPath().isEmpty())
        throw AppError(notSaved(doc.title, base + QStringLiteral(".pdf"),
                                QStringLiteral("当前文件夹已不存在。")));
    const QDir dir = QDir::current();
    QString path = dir.absoluteFilePath(base + QStringLiteral(".pdf"));
    // Numbering starts at 2, giving base_2.pdf, then base_3.pdf, until a free name is found.
    for (int n = 2; QFile::exists(path); ++n) // two prints within one second
        path = dir.absoluteFilePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
    writePdf(doc, path);
    // The user is told the full path only after the file has been written without error.
    Msg::information(QStringLiteral("没有安装打印机，报表已保存为文件：\n%1").arg(path), parent);
    return path;
}

// The printer that was installed before is remembered, so nested captures restore the outer one
// when they end.
CapturedPrints::CapturedPrints() : m_previous(g_installed) { install(this); }

CapturedPrints::~CapturedPrints() { install(m_previous); }

void CapturedPrints::print(const Rpt::Document &doc, QWidget *)
{
    // When fail is set, print throws the same AppError a real print failure would, and it records
    // nothing.
    if (fail)
        throw AppError(QStringLiteral("打印失败: %1").arg(doc.title));
    documents.append(doc);
}
