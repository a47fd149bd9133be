// The report layer, the fourteen layouts and the report choice dialog.
#include "Codes.h"
#include "BandedReport.h"
#include "Clock.h"
#include "Db.h"
#include "Guard.h"
#include "ReportPrinter.h"
#include "TestDb.h"
#include "Useleprn.h"
#include "rep_cght.h"
#include "rep_chlchk.h"
#include "rep_chlchkmx.h"
#include "rep_chlrk.h"
#include "rep_chlrkmx.h"
#include "rep_custacc.h"
#include "rep_gyshxx.h"
#include "rep_khxx.h"
#include "rep_provacc.h"
#include "rep_rshxx.h"
#include "rep_saleyj.h"
#include "rep_shbb.h"
#include "rep_xshht.h"
#include "rep_ywyyj.h"
#include "Format.h"
#include "SalesFixture.h"
#include "SaveFile.h"
#include "Usalesyj.h"
#include "Usaleyjtj.h"
#include "Utax.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The fixed time that tests pass to Clock::setNow. It is why dates print as 2024-05-06 and why the
// PDF name carries 20240506_093000.
const QDateTime Today(QDate(2024, 5, 6), QTime(9, 30, 0));

// Only Text items match, on their whole text; the first match wins, and the result is null when
// there is none. The pointer points into page.items and is valid only while that page lives.
const Rpt::PageItem *findText(const Rpt::Page &page, const QString &text)
{
    for (const auto &item : page.items)
        if (item.kind == Rpt::PageItem::Text && item.text == text)
            return &item;
    return nullptr;
}

// Items of any kind match by the field or label they were printed from. The first one in page
// order wins, so a source printed on several rows gives its first row.
const Rpt::PageItem *findSource(const Rpt::Page &page, const QString &source)
{
    for (const auto &item : page.items)
        if (item.source == source)
            return &item;
    return nullptr;
}

// The text item that starts where the given item ends, on the same line.
QString textAfter(const Rpt::Page &page, const QString &caption)
{
    // Marker strings instead of an empty result make a failed comparison show whether the caption
    // or the text after it was missing. They also keep both cases apart from a real empty text.
    const Rpt::PageItem *c = findText(page, caption);
    if (!c)
        return QStringLiteral("<no caption>");
    // The next text must start where the caption's box ends and share its top, each within 0.01
    // mm. The first such item in page order is returned.
    for (const auto &item : page.items)
        if (item.kind == Rpt::PageItem::Text && qAbs(item.rect.left() - c->rect.right()) < 0.01
            && qAbs(item.rect.top() - c->rect.top()) < 0.01)
            return item.text;
    return QStringLiteral("<nothing after>");
}

// Why a laid-out text would not read whole in its box; empty when it does:
// all of it in its lines, at the least size or more, every line as wide as
// its box at most and the lines together as high.
QString unreadable(const Rpt::PageItem &item, double least = Rpt::LeastPoints)
{
    // Non-text items and empty texts always read. The checks below run in order and report only
    // the first failure, after a description of the item.
    if (item.kind != Rpt::PageItem::Text || item.text.isEmpty())
        return {};
    const QString what = QStringLiteral("%1 [%2] %3 pt in %4 x %5 mm as \"%6\": ")
                             .arg(item.text, item.source)
                             .arg(item.font.pointSize)
                             .arg(item.rect.width())
                             .arg(item.rect.height())
                             .arg(item.lines.join('|'));
    // Joining the lines with nothing must give back the text exactly, so a break may neither drop
    // nor add characters. A line ending in "\n" keeps that newline.
    if (item.lines.join(QString()) != item.text)
        return what + "not whole";
    // Callers lower least only when a text cannot stand at Rpt::LeastPoints; the default requires
    // the least size.
    if (item.font.pointSize < least)
        return what + "too small";
    for (QString line : item.lines) {
        // A line broken after a space keeps that space, as in "0571-88886666 ". Trailing spaces
        // take no room on paper, so they are not measured.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        // The 1e-9 margin lets a line exactly as wide as its box pass despite floating-point
        // rounding.
        if (Rpt::textWidth(line, item.font) > item.rect.width() + 1e-9)
            return what + "a line wider than its box";
    }
    // The height needed is the line count times one line height. For example, three lines of 4 mm
    // need a box at least 12 mm high.
    if (item.lines.size() * Rpt::lineHeight(item.font) > item.rect.height() + 1e-9)
        return what + "higher than its box";
    return {};
}

// Whether a text could stand in its box at the least size, broken between
// any characters where it must.
bool fitsAtTheLeastSize(const Rpt::PageItem &item)
{
    // This breaks greedily at Rpt::LeastPoints: each line takes at least one character and grows
    // while the next character still fits, with trailing spaces not measured. With room for three
    // characters a line, a seven-character text takes lines of 3, 3 and 1, so it fits if the box
    // is three line heights high.
    Rpt::Font font = item.font;
    font.pointSize = Rpt::LeastPoints;
    auto width = [&](QString line) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        return Rpt::textWidth(line, font);
    };
    int lines = 0;
    // The line count grows in the loop's increment, once for each line started. An empty text
    // gives 0 lines and always fits.
    for (qsizetype start = 0; start < item.text.size(); ++lines) {
        qsizetype end = start + 1;
        while (end < item.text.size()
               && width(item.text.mid(start, end + 1 - start)) <= item.rect.width())
            ++end;
        start = end;
    }
    return lines * Rpt::lineHeight(font) <= item.rect.height() + 1e-9;
}

// A rule or box edge that runs through a text's box: the box leaves its cell.
QString crossedRule(const Rpt::Page &page, const Rpt::PageItem &text)
{
    // A box may touch a rule by a hair: its ink stands well inside it.
    const QRectF inner = text.rect.adjusted(0.05, 0.05, -0.05, -0.05);
    // A segment with equal x ends is vertical. It crosses when its x lies strictly inside the
    // shrunken box and its span overlaps the box's height; any other segment is checked as
    // horizontal at a's y. The strict comparisons let a rule that only touches the box pass.
    auto crosses = [&](QPointF a, QPointF b) {
        if (a.x() == b.x())
            return a.x() > inner.left() && a.x() < inner.right()
                && qMax(a.y(), b.y()) > inner.top() && qMin(a.y(), b.y()) < inner.bottom();
        return a.y() > inner.top() && a.y() < inner.bottom()
            && qMax(a.x(), b.x()) > inner.left() && qMin(a.x(), b.x()) < inner.right();
    };
    for (const auto &item : page.items) {
        const QRectF r = item.rect;
        QList<std::pair<QPointF, QPointF>> edges;
        // A Line item is the segment from its rect's top-left to its bottom-right, so a rule has a
        // rect of zero width or height. A Box gives its four edges, and every other kind gives
        // none, texts included.
        if (item.kind == Rpt::PageItem::Line)
            edges = {{r.topLeft(), r.bottomRight()}};
        else if (item.kind == Rpt::PageItem::Box)
            edges = {{r.topLeft(), r.topRight()}, {r.bottomLeft(), r.bottomRight()},
                     {r.topLeft(), r.bottomLeft()}, {r.topRight(), r.bottomRight()}};
        // The first crossing found is reported with the text, its source and the segment's two
        // ends.
        for (const auto &[a, b] : edges)
            if (crosses(a, b))
                return QStringLiteral("%1 [%2] crosses the rule %3,%4-%5,%6")
                    .arg(text.text, text.source)
                    .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
    }
    return {};
}

// Small rows of every table that a layout reads: one of each partner, one
// contract of each kind with its lines, one car received and sold.
void seedAll(TestDb &db)
{
    // One company row, which both contracts print as the own party, with its name and address.
    db.insert("bgsxx", {{"gsmc", "岚峰汽车"}, {"address", "本公司地址"}, {"lxr", "李经理"},
                        {"bank", "工行"}, {"bankacc", "6222"}, {"phone", "0571-1"}});
    db.insert("ccustomer", {{"customerid", "C001"}, {"custname", "客户甲"}, {"address", "客户地址"},
                            {"legalperson", "王五"}, {"legalpersonid", "330101"},
                            {"bank", "农行"}, {"accountid", "9559"}, {"phone", "139"}});
    db.insert("cprovider", {{"providerid", "P001"}, {"provname", "供应商乙"},
                            {"address", "供方地址"}, {"legalperson", "赵六"}, {"linkman", "钱七"},
                            {"bank", "建行"}, {"accountid", "4367"}, {"phone", "138"}});
    // The join keys line up across tables: customerid C001 and contract XS-001 match ccustomer and
    // caroutstock, so every joined layout finds its rows.
    db.insert("csalecontract", {{"salecont_no", "SS2405-0001"}, {"contract_no", "XS-001"},
                                {"customerid", "C001"}, {"custname", "客户甲"},
                                {"conttype", "现货"}, {"bodcontract", "2024-05-01"},
                                {"eodcontract", "2024-12-31"}, {"recorder", "张三"}});
    db.insert("csalecontdetail", {{"salecont_no", "SS2405-0001"}, {"carmodel", "桑塔纳"},
                                  {"producingarea", "上海"}, {"qty", 2}, {"unitprice", 117000.0}});
    db.insert("csalecontdetail", {{"salecont_no", "SS2405-0001"}, {"carmodel", "捷达"},
                                  {"producingarea", "长春"}, {"qty", 1}, {"unitprice", 58500.0}});
    db.insert("cbuycontract", {{"buycont_no", "BS2405-0001"}, {"contract_no", "CG-001"},
                               {"providerid", "P001"}, {"provname", "供应商乙"}});
    db.insert("cbuycontdetail", {{"buycont_no", "BS2405-0001"}, {"carmodel", "桑塔纳"},
                                 {"qty", 3}, {"unitprice", 100000.0}});
    // The only car is sold and has one stock-in, one stock-out, one present and one service
    // record, so each list and slip has exactly one row to print.
    db.insert("carinfor", {{"carserial_no", "CAR001"}, {"carmodel", "桑塔纳"}, {"color", "红"},
                           {"chassis_no", "DP001"}, {"engine_no", "FD001"}, {"carprice", 100000.0},
                           {"factory_date", "2024-01-02"}, {"carstatus", codeValue(CarStatus::Sold)}});
    db.insert("carinstock", {{"carin_no", "RS2405-0001"}, {"buycontract_no", "CG-001"},
                             {"providerid", "P001"}, {"provname", "供应商乙"},
                             {"carserial_no", "CAR001"}, {"buyrecorder", "张三"},
                             {"instock_date", "2024-05-02"}, {"buyinvoice_no", "FP-IN"}});
    db.insert("caroutstock", {{"carout_no", "CS2405-0001"}, {"salecontract_no", "XS-001"},
                              {"customerid", "C001"}, {"custname", "客户甲"},
                              {"carserial_no", "CAR001"}, {"sales", "孙八"},
                              {"outstock_date", "2024-05-03"}, {"saleinvoice_no", "FP-OUT"},
                              {"saleprice", 117000.0}});
    db.insert("presentcost", {{"presentid", "ZS1"}, {"carserial_no", "CAR001"}, {"cost", 500.0}});
    db.insert("servicecost", {{"serviceid", "VS1"}, {"carserial_no", "CAR001"}, {"cost", 800.0}});
    // Both account rows are marked EntryKind::Payment. The outgo 50000 and the voucher PZ-K are
    // texts that the provacc and custacc cases expect.
    db.insert("cprovaccount", {{"paccountid", "PS1"}, {"provname", "供应商乙"},
                               {"provaccttype", "付款"}, {"outgo", 50000.0},
                               {"certificate_no", "PZ-P"}, {"isprepay", codeValue(EntryKind::Payment)}});
    db.insert("ccustaccount", {{"caccountid", "KS1"}, {"custname", "客户甲"},
                               {"custaccttype", "预付款"}, {"income", 20000.0},
                               {"certificate_no", "PZ-K"}, {"isprepay", codeValue(EntryKind::Payment)}});
}

// The texts of a dealer's real papers that are too long for their columns:
// long partner names and addresses, 18-digit identity numbers, two phone
// numbers in one field, bank accounts, long models and large amounts; several
// cars, so that the lists run over pages.
void seedLongTexts(TestDb &db)
{
    // These texts are sized to overflow their columns: 18-character identity numbers, two phone
    // numbers in one field, a long model name and amounts with four decimals.
    const QString provider = "上海大众汽车销售公司", address = "浙江省杭州市西湖区文三路478号华星时代广场A座1801室",
                  phones = "0571-88886666 13905711234", person = "欧阳建国";
    db.insert("bgsxx", {{"gsmc", "岚峰汽车销售服务有限公司"}, {"address", "浙江省杭州市萧山区市心北路1234号汽车城"},
                        {"lxr", "司马相如"}, {"bank", "中国农业银行杭州萧山支行营业部"},
                        {"bankacc", "19085101040012345678"}, {"phone", phones}});
    const QStringList customers{"杭州出租汽车公司", "深圳市鹏城贸易有限公司"};
    // Two customers. The first gets the all-digit identity number and the second the one ending in
    // X.
    for (int c = 0; c < customers.size(); ++c)
        db.insert("ccustomer", {{"customerid", QString("C00%1").arg(c + 1)}, {"custname", customers[c]},
                                {"address", address}, {"legalperson", person},
                                {"legalpersonid", c ? "33010219800101123X" : "440301198512310016"},
                                {"bank", "中国工商银行杭州市西湖支行营业部"},
                                {"accountid", "6222021202041234567"}, {"phone", phones}});
    db.insert("cprovider", {{"providerid", "P2026001"}, {"provname", provider},
                            {"address", "上海市嘉定区安亭镇于田路123号上海国际汽车城"},
                            {"legalperson", "诸葛明亮"}, {"linkman", "欧阳建国"},
                            {"bank", "中国建设银行上海嘉定支行"}, {"accountid", "31001234567890123456"},
                            {"phone", "021-69551234 13801234567"}});
    db.insert("cpersonnel", {{"personnelid", "P0099"}, {"Name", person}, {"Sex", "男"},
                             {"Nation", "维吾尔族"}, {"Degree", "硕士研究生"},
                             {"Job", "销售部经理助理"}, {"HireMode", "劳务派遣合同制"},
                             {"Address", address}, {"Phone", phones}});
    db.insert("csalecontract", {{"salecont_no", "SS2405-0001"}, {"contract_no", "XS-2026-HZ-000123"},
                                {"customerid", "C002"}, {"custname", customers[1]},
                                {"conttype", "现货销售合同"}, {"bodcontract", "2026-12-01"},
                                {"eodcontract", "2027-12-31"}, {"arrive_date", "2027-01-15"},
                                {"contract_date", "2026-12-01"},
                                {"contractarea", "杭州市萧山区汽车城展厅"}, {"recorder", person}});
    db.insert("cbuycontract", {{"buycont_no", "BS2405-0001"}, {"contract_no", "CG-2026-SH-000123"},
                               {"providerid", "P2026001"}, {"provname", provider},
                               {"conttype", "期货采购合同"}, {"contractarea", "上海市嘉定区安亭镇"},
                               {"recorder", person}});
    // table[1] tells the two tables apart, 's' for csalecontdetail and 'b' for cbuycontdetail.
    // Each contract gets three identical lines.
    for (const char *table : {"csalecontdetail", "cbuycontdetail"})
        for (int i = 0; i < 3; ++i)
            db.insert(table, {{table[1] == 's' ? "salecont_no" : "buycont_no",
                               table[1] == 's' ? "SS2405-0001" : "BS2405-0001"},
                              {"carmodel", "上海大众桑塔纳2000GSi时代超人自动豪华型"},
                              {"producingarea", "上海安亭国际汽车城"}, {"qty", 1200},
                              {"unitprice", 1234567.8901}});
    // Twelve cars: odd numbers are sold and even ones in stock, so both lists run to several rows.
    // Every car gets a stock-in record and an addcost row.
    for (int i = 1; i <= 12; ++i) {
        // The number is padded to two digits, so car 7 becomes LSVAG2180E2123407. The same text
        // also fills the chassis and VIN fields.
        const QString serial = QString("LSVAG2180E21234%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString n = QString("%1").arg(i, 4, 10, QLatin1Char('0'));
        db.insert("carinfor", {{"carserial_no", serial}, {"carmodel", "桑塔纳2000GSi时代超人"},
                               {"color", "典雅黑"}, {"chassis_no", serial}, {"vin_no", serial},
                               {"engine_no", "AYJ1234567890"}, {"customs_no", "310120260000012345"},
                               {"qualifier_no", "WAC0123456789012"},
                               {"commodity_no", "3101202600012345"},
                               {"producingarea", "上海安亭国际汽车城"},
                               {"storearea", "杭州市萧山区汽车城二号仓库"}, {"carprice", 12345678.9012},
                               {"factory_date", "2026-11-02"},
                               {"carstatus", codeValue(i % 2 ? CarStatus::Sold : CarStatus::InStock)}});
        db.insert("carinstock", {{"carin_no", "RS2405-" + n}, {"buycontract_no", "CG-2026-SH-000123"},
                                 {"providerid", "P2026001"}, {"provname", provider},
                                 {"carserial_no", serial}, {"buyrecorder", person},
                                 {"instock_date", "2026-12-02"}, {"buyinvoice_no", "No.0012345678901"}});
        db.insert("addcost", {{"addcostid", "AS" + n}, {"carserial_no", serial}, {"cost", 123456.7891}});
        // Even cars stop here. Only the six sold cars get a stock-out, a present, a service and
        // one account entry on each side.
        if (i % 2 == 0)
            continue;
        // Cars 3, 7 and 11 go to C001 and cars 1, 5 and 9 go to C002, so the sold lists carry both
        // customer names.
        db.insert("caroutstock", {{"carout_no", "CS2405-" + n}, {"salecontract_no", "XS-2026-HZ-000123"},
                                  {"customerid", QString("C00%1").arg(i % 4 == 3 ? 1 : 2)},
                                  {"custname", customers[i % 4 == 3 ? 0 : 1]}, {"carserial_no", serial},
                                  {"sales", person}, {"outstock_date", "2026-12-03"},
                                  {"saleinvoice_no", "No.0098765432101"}, {"saleprice", 98765432.1234}});
        db.insert("presentcost", {{"presentid", "ZS" + n}, {"carserial_no", serial}, {"cost", 123456.78}});
        db.insert("servicecost", {{"serviceid", "VS" + n}, {"carserial_no", serial}, {"cost", 876543.21}});
        db.insert("cprovaccount", {{"paccountid", "PS" + n}, {"provname", provider},
                                   {"provaccttype", "预付货款"}, {"outgo", 12345678.9012},
                                   {"certificate_no", "PZ-2026-12-000123"}, {"invoice_no", "No.0012345678901"},
                                   {"account_date", "2026-12-04"}, {"affirm_recorder", person},
                                   {"remarks", "12月份第三批车辆预付款，含运费及保险"},
                                   {"isprepay", codeValue(EntryKind::Payment)}});
        db.insert("ccustaccount", {{"caccountid", "KS" + n}, {"custname", customers[i % 4 == 3 ? 0 : 1]},
                                   {"custaccttype", "预付购车款"}, {"income", 98765432.1234},
                                   {"certificate_no", "PZ-2026-12-000456"}, {"invoice_no", "No.0098765432101"},
                                   {"account_date", "2026-12-04"}, {"affirm_recorder", person},
                                   {"remarks", "客户预付购车定金，余款提车时付清"},
                                   {"isprepay", codeValue(EntryKind::Payment)}});
    }
}

// The data set is closed before the statement is set, so the new SQL takes effect on open. :aa is
// bound only when a value is given; the default invalid QVariant binds nothing.
void openWith(DataSet *q, const QString &sql, const QVariant &aa = {})
{
    q->close();
    q->setSql(sql);
    if (aa.isValid())
        q->setParam(QStringLiteral(":aa"), aa);
    q->open();
}

// Each layout, prepared as the window that prints it does.
struct Case {
    // Builds a new layout with its data sets opened. The caller owns the result and frees it, here
    // through unique_ptr.
    std::function<BandedReport *()> make;
    QString title;
    // Landscape layouts are checked for a 6 mm left margin and a 285 mm printable width, portrait
    // ones for 10 mm and 190 mm.
    bool landscape = false;
    QString expected; // a text of the fixture that must print
};

// Each branch repeats what the printing window does before it prints. Any name not matched, ywyyj
// included, gives the last layout.
Case layoutCase(const QString &name)
{
    if (name == "xshht")
        return {[] {
                    auto *r = new Tfrep_xshht;
                    openWith(r->rep_salecont,
                             "SELECT csalecontract.*, ccustomer.legalperson, ccustomer.address, "
                             "ccustomer.phone, ccustomer.bank, ccustomer.accountid  FROM "
                             "csalecontract, ccustomer  WHERE "
                             "csalecontract.customerid=ccustomer.customerid  and salecont_no=:aa",
                             "SS2405-0001");
                    openWith(r->rep_salecontmx,
                             "select * from csalecontdetail where salecont_no=:aa", "SS2405-0001");
                    r->rep_bgs->open();
                    return r;
                },
                "汽车销售合同单", false, "XS-001"};
    if (name == "cght")
        return {[] {
                    auto *r = new Tfrep_cght;
                    openWith(r->rep_buycont,
                             "SELECT cbuycontract.*, cprovider.legalperson, cprovider.address, "
                             "cprovider.phone, cprovider.bank, cprovider.accountid  FROM "
                             "cbuycontract, cprovider  WHERE "
                             "cbuycontract.providerid=cprovider.providerid  and buycont_no=:aa",
                             "BS2405-0001");
                    openWith(r->rep_buycontmx, "select * from cbuycontdetail where buycont_no=:aa",
                             "BS2405-0001");
                    r->rep_bgs->open();
                    return r;
                },
                "汽车采购合同单", false, "供应商乙"};
    if (name == "chlrk")
        return {[] {
                    auto *r = new Tfrep_chlrk;
                    // QRLabel17 takes the operator's name, which
                    // slipPrintsFirstRowPlaceholdersAndDate finds right after the operator
                    // caption.
                    r->QRLabel17->setCaption("张三");
                    openWith(r->rep_chlrk,
                             "select * from carinfor,carinstock  where "
                             "carinfor.carserial_no=carinstock.carserial_no  and "
                             "carinstock.carin_no=:aa ",
                             "RS2405-0001");
                    return r;
                },
                "车辆入库单", false, "RS2405-0001"};
    if (name == "chlchk")
        return {[] {
                    auto *r = new Tfrep_chlchk;
                    r->QRLabel17->setCaption("张三");
                    openWith(r->rep_chlchk,
                             "select carinfor.*,caroutstock.*,ccustomer.legalpersonid  from  "
                             "carinfor,caroutstock,ccustomer  where "
                             "carinfor.carserial_no=caroutstock.carserial_no  and "
                             "caroutstock.customerid=ccustomer.customerid  and carout_no=:aa",
                             "CS2405-0001");
                    return r;
                },
                "车辆出库单", false, "330101"};
    if (name == "chlrkmx")
        return {[] {
                    auto *r = new Tfrep_chlrkmx;
                    // This rewrites a copy of the layout's own statement, turning carstatus=0 into
                    // carstatus=1. Without that text the statement is used unchanged. The
                    // fixture's one car must match the new filter for FP-IN to print.
                    openWith(r->rep_chlrkmx, QString(r->rep_chlrkmx->sql())
                                                 .replace("carstatus=0", "carstatus=1"));
                    return r;
                },
                "车辆入库明细表", true, "FP-IN"};
    if (name == "chlchkmx")
        return {[] { return new Tfrep_chlchkmx; }, "车辆出库明细表", true, "800"};
    if (name == "provacc")
        return {[] { return new Tfrep_provacc; }, "预付供应商帐目表", false, "50000"};
    if (name == "custacc")
        return {[] { return new Tfrep_custacc; }, "客户预付帐目表", false, "PZ-K"};
    if (name == "rshxx")
        return {[] { return new Tfrep_rshxx; }, "人事信息表", false, "管理员"};
    if (name == "gyshxx")
        return {[] { return new Tfrep_gyshxx; }, "供应商信息单", false, "钱七"};
    if (name == "khxx")
        return {[] { return new Tfrep_khxx; }, "客户信息单", false, "330101"};
    if (name == "saleyj")
        return {[] {
                    auto *r = new Tfrep_saleyj;
                    // The window fills this figure in real use. The text set here is also the one
                    // expected on the page.
                    r->QRLabel27->setCaption("12345.6");
                    return r;
                },
                "销售业绩统计报表", false, "12345.6"};
    if (name == "shbb")
        return {[] { return new Tfrep_shbb; }, "税报表", false, "117000"};
    return {[] { return new Tfrep_ywyyj; }, "业务员业绩汇总表", false, "孙八"};
}

// The first page of a layout printed from the small fixture with one value
// put into it by an update statement.
Rpt::Page printedWith(const QString &layout, const QString &update, const QString &value)
{
    // Each call uses a fresh database, with the update's :v bound to the value. The page is
    // returned by value because the captured prints and the database end with this function.
    TestDb db;
    seedAll(db);
    db.exec(update, {{":v", value}});
    CapturedPrints prints;
    std::unique_ptr<BandedReport> r(layoutCase(layout).make());
    r->Print();
    return prints.documents.first().pages.first();
}

// n sold cars for the tax report, numbered in the order the list is sorted.
void seedSoldCars(TestDb &db, int n)
{
    db.insert("ccustomer", {{"customerid", "C001"}, {"custname", "客户甲"}});
    for (int i = 1; i <= n; ++i) {
        const QString serial = QStringLiteral("CAR%1").arg(i, 3, 10, QLatin1Char('0'));
        db.insert("carinfor", {{"carserial_no", serial}, {"carmodel", "M" + QString::number(i)},
                               {"carprice", 1000.0 * i}, {"carstatus", codeValue(CarStatus::Sold)}});
        db.insert("caroutstock", {{"carout_no", "CS" + serial}, {"customerid", "C001"},
                                  {"custname", "客户甲"}, {"carserial_no", serial},
                                  {"saleprice", 1100.5 * i}});
    }
}

} // namespace

// Each private slot is one test run by QTEST_MAIN. A slot ending in _data supplies the rows for
// the slot with the same name.
class TestReports : public QObject {
    Q_OBJECT

private slots:
    void eachLayoutPrintsFromAFixture_data();
    void eachLayoutPrintsFromAFixture();
    void longListSpansPagesWithSummaryAfterLastRow();
    void emptyListPrintsTitleAndEmptySummary();
    void contractTotalInTenThousands_data();
    void contractTotalInTenThousands();
    void contractTotalAtTheEdgeOfMoney_data();
    void contractTotalAtTheEdgeOfMoney();
    void slipPrintsFirstRowPlaceholdersAndDate();
    void placeholderNotSetPrintsEmpty();
    void absentFieldPrintsNothingRestOfRowPrints();
    void failingQueryPrintsNothing();
    void printFailureReachesCaller();
    void everyTextReadsWhole_data();
    void everyTextReadsWhole();
    void howALongTextFits_data();
    void howALongTextFits();
    void wrappedTextIsPaintedAsLaidOut();
    void textTooLongForTheLeastSizeStandsWhole_data();
    void textTooLongForTheLeastSizeStandsWhole();
    void numbersPrintWhole_data();
    void numbersPrintWhole();
    void chineseFontsAreSubstituted();
    void pdfWhenNoPrinter();
    void pdfThatCannotBeWritten_data();
    void pdfThatCannotBeWritten();

    void choiceDialog_data();
    void choiceDialog();

    // The statistics windows and the tax report
    void salesFigures_data();
    void salesFigures();
    void salesFiguresPrintAsShown();
    void salesmanFigures_data();
    void salesmanFigures();
    void salesmanPrint();
    void salesmanExportBytes();
    void exportBeforeStatisticsWritesNothing();
    void taxList_data();
    void taxList();
    void taxPrintCountsAndSums();
    void badDateIsRefused();
    void enterMovesOnThroughTheDates_data();
    void enterMovesOnThroughTheDates();
    void failingStatisticsShowNothing();
};

// ---------------------------------------------------------------- layouts

void TestReports::eachLayoutPrintsFromAFixture_data()
{
    QTest::addColumn<QString>("layout");
    for (const char *n : {"xshht", "cght", "chlrk", "chlrkmx", "chlchk", "chlchkmx", "provacc",
                          "custacc", "rshxx", "gyshxx", "khxx", "saleyj", "shbb", "ywyyj"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestReports::eachLayoutPrintsFromAFixture()
{
    QFETCH(QString, layout);
    TestDb db;
    seedAll(db);
    Clock::setNow(Today);
    CapturedPrints prints;
    const Case c = layoutCase(layout);
    std::unique_ptr<BandedReport> r(c.make());
    // guard returns true when the call raised no error. The message list must stay empty as well.
    QVERIFY(guard([&] { r->Print(); }));
    QCOMPARE(db.messages.messages.size(), 0);

    QCOMPARE(prints.documents.size(), 1);
    const Rpt::Document &doc = prints.documents.first();
    QCOMPARE(doc.title, c.title);
    QCOMPARE(doc.pages.size(), 1);
    const Rpt::Page &page = doc.pages.first();
    // The title is the first text on the page and also the document's own title.
    QCOMPARE(page.texts().first(), c.title);
    QCOMPARE(doc.setup.orientation, c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(doc.setup.left, c.landscape ? 6.0 : 10.0);
    QCOMPARE(doc.setup.printableWidth(), c.landscape ? 285.0 : 190.0);
    QVERIFY2(page.texts().contains(c.expected), qPrintable(page.texts().join('|')));
    if (!layout.endsWith("ht")) // the contracts print no date of today
        QVERIFY(page.texts().contains("2024-05-06"));
    // Short texts print as they are: on one line at the layout's size, in
    // their boxes.
    for (const auto &item : page.items) {
        if (item.kind != Rpt::PageItem::Text || item.text.isEmpty())
            continue;
        QVERIFY2(unreadable(item).isEmpty(), qPrintable(unreadable(item)));
        if (item.number) // a long quotient is made smaller or wraps
            continue;
        // A short text stays on one line at a whole point size, meaning the size the layout gave
        // it rather than one shrunk to fit.
        QCOMPARE(item.lines, QStringList{item.text});
        QCOMPARE(item.font.pointSize, std::round(item.font.pointSize));
    }
    // Nothing stands outside the printable area.
    for (const auto &item : page.items) {
        // The printable area runs from the left margin to the paper width less the right margin,
        // and down to the paper height less the bottom margin, with 0.01 mm of slack.
        QVERIFY(item.rect.left() >= doc.setup.left - 0.01);
        QVERIFY2(item.rect.right() <= doc.setup.paperWidth() - doc.setup.right + 0.01,
                 qPrintable(item.text + item.source));
        QVERIFY(item.rect.bottom() <= doc.setup.paperHeight() - doc.setup.bottom + 0.01);
    }
}

void TestReports::longListSpansPagesWithSummaryAfterLastRow()
{
    TestDb db;
    // Sixty cars are more than one page holds, so the list must break across pages at least once.
    seedSoldCars(db, 60);
    CapturedPrints prints;
    Tfrep_shbb r;
    openWith(r.rep_shbb, r.rep_shbb->sql() + " order by caroutstock.carserial_no");
    r.QRLabel15->setCaption("管理员");
    r.Print();

    const Rpt::Document &doc = prints.documents.first();
    QVERIFY(doc.pages.size() >= 2);
    const double bottom = doc.setup.paperHeight() - doc.setup.bottom;
    QStringList models;
    double lastRowBottom = 0;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const Rpt::Page &page = doc.pages[p];
        // Headings and title on the first page only.
        QCOMPARE(bool(findText(page, "车  型")), p == 0);
        QCOMPARE(bool(findText(page, "税报表")), p == 0);
        double top = 1e9;
        for (const auto &item : page.items) {
            QVERIFY(item.rect.bottom() <= bottom + 0.01);
            top = qMin(top, item.rect.top());
            // Rows are gathered in page order, and matching M1 to M60 shows that no row is lost or
            // repeated across the breaks. The last carmodel item gives the bottom of the last row.
            if (item.source == "carmodel") {
                models << item.text;
                lastRowBottom = item.rect.bottom();
            }
        }
        QCOMPARE(top, p == 0 ? 10.5 : 10.0); // a new page starts at the top margin
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << "M" + QString::number(i);
    QCOMPARE(models, expected);

    const Rpt::Page &last = doc.pages.last();
    const Rpt::PageItem *count = findSource(last, "count");
    QVERIFY(count);
    QCOMPARE(count->text, QString("60"));
    // The summary stands below the last row on the last page, never above it.
    QVERIFY(count->rect.top() >= lastRowBottom);
    QCOMPARE(findSource(last, "sum(carprice)")->text, QString("1830000"));    // 1000 * 1830
    QCOMPARE(findSource(last, "sum(saleprice)")->text, QString("2013915")); // 1100.5 * 1830
}

void TestReports::emptyListPrintsTitleAndEmptySummary()
{
    TestDb db;
    CapturedPrints prints;
    Tfrep_shbb r;
    // Printed with no rows at all, the report still gives one page with its title and column
    // headings.
    r.Print();
    const Rpt::Document &doc = prints.documents.first();
    QCOMPARE(doc.pages.size(), 1);
    const Rpt::Page &page = doc.pages.first();
    QVERIFY(findText(page, "税报表"));
    QVERIFY(findText(page, "销售价格"));
    QVERIFY(!findSource(page, "carmodel"));
    // Over no rows, count gives 0 while sum gives NULL, which prints as nothing.
    QCOMPARE(findSource(page, "count")->text, QString("0"));
    QCOMPARE(findSource(page, "sum(carprice)")->text, QString());
    QCOMPARE(findSource(page, "sum(saleprice)")->text, QString());
}

void TestReports::contractTotalInTenThousands_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("total");
    // Sales: 2 × 117000 + 58500 = 292500, which is 29.25 in ten-thousands. Purchase: 3 × 100000 =
    // 300000, which is 30, printed without trailing zeros.
    QTest::newRow("sales") << "xshht" << "合计(万元)：" << "29.25";
    QTest::newRow("purchase") << "cght" << "合计(万元):" << "30";
}

void TestReports::contractTotalInTenThousands()
{
    QFETCH(QString, layout);
    QFETCH(QString, caption);
    QFETCH(QString, total);
    TestDb db;
    seedAll(db);
    CapturedPrints prints;
    std::unique_ptr<BandedReport> r(layoutCase(layout).make());
    r->Print();
    const Rpt::Page &page = prints.documents.first().pages.first();
    QCOMPARE(textAfter(page, caption), total);
    // Both parties print: the partner's name and the own company's.
    QVERIFY(findText(page, "岚峰汽车"));
    QVERIFY(findText(page, layout == "xshht" ? "客户甲" : "供应商乙"));
    QVERIFY(findText(page, "本公司地址"));
}

void TestReports::contractTotalAtTheEdgeOfMoney_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("qty");
    QTest::addColumn<QString>("total"); // empty: the print is refused
    // With the other line's 58500.
    QTest::newRow("largest typed line") << 99999999.9999 << 9999 << "99990005.8499";
    // 99999999999999 × 1000 is about 1e17, far beyond Money's largest value of
    // 922337203685477.5807.
    QTest::newRow("price 99999999999999 × 1000") << 99999999999999.0 << 1000 << "";
}

// A total that Money cannot hold is refused with a message, never printed wrong.
void TestReports::contractTotalAtTheEdgeOfMoney()
{
    QFETCH(double, price);
    QFETCH(int, qty);
    QFETCH(QString, total);
    TestDb db;
    seedAll(db);
    // Only the 桑塔纳 line changes; the other line keeps its 58500.
    db.exec("UPDATE csalecontdetail SET unitprice = :p, qty = :q WHERE carmodel = '桑塔纳'",
            {{":p", price}, {":q", qty}});
    CapturedPrints prints;
    std::unique_ptr<BandedReport> r(layoutCase("xshht").make());
    QString refusal;
    // An overflowing total must make Print throw AppError. The message is kept for comparison, and
    // no document may be captured.
    try {
        r->Print();
    } catch (const AppError &e) {
        refusal = e.message();
    }
    if (total.isEmpty()) {
        QCOMPARE(refusal, QString("金额超出可处理的范围（最大为922337203685477.5807）！"));
        QCOMPARE(prints.documents.size(), 0);
        return;
    }
    QCOMPARE(refusal, QString());
    QCOMPARE(textAfter(prints.documents.first().pages.first(), "合计(万元)："), total);
}

void TestReports::slipPrintsFirstRowPlaceholdersAndDate()
{
    TestDb db;
    seedAll(db);
    // A second car: the slip's query restricted to one number prints only its own.
    db.insert("carinfor", {{"carserial_no", "CAR002"}, {"chassis_no", "DP002"}});
    db.insert("carinstock", {{"carin_no", "RS2405-0002"}, {"carserial_no", "CAR002"}});
    Clock::setNow(Today);
    CapturedPrints prints;
    std::unique_ptr<BandedReport> r(layoutCase("chlrk").make());
    r->Print();
    const Rpt::Page &page = prints.documents.first().pages.first();
    QCOMPARE(textAfter(page, "操作员："), QString("张三"));
    QCOMPARE(textAfter(page, "日期："), QString("2024-05-06"));
    QCOMPARE(textAfter(page, "入库单号："), QString("RS2405-0001"));
    // Field values come from the first row of the query, which is the fixture's CAR001.
    QCOMPARE(findSource(page, "carinfor.carserial_no")->text, QString("CAR001"));
    QCOMPARE(findSource(page, "chassis_no")->text, QString("DP001"));
    QCOMPARE(findSource(page, "carprice")->text, QString("100000"));
    QCOMPARE(findSource(page, "instock_date")->text, QString("2024-05-02"));
    // DP002 belongs to the second car, so it must not appear.
    QVERIFY(!findText(page, "DP002"));
    QVERIFY(findText(page, "经办人（签字）："));
}

void TestReports::placeholderNotSetPrintsEmpty()
{
    TestDb db;
    CapturedPrints prints;
    Tfrep_chlchkmx r;
    r.QRLabel19->setCaption("管理员");
    r.Print();
    const Rpt::Page &page = prints.documents.first().pages.first();
    // Placeholders that nobody set print as empty text, never as their object names.
    QCOMPARE(findSource(page, "QRLabel16")->text, QString());
    QCOMPARE(findSource(page, "QRLabel17")->text, QString());
    QCOMPARE(findSource(page, "QRLabel19")->text, QString("管理员"));
    QVERIFY(!page.texts().join("").contains("QRLabel"));
    // A window may retitle the list (the stock-on-hand list).
    Tfrep_chlrkmx stock;
    stock.QRLabel1->setCaption("车辆库存明细表");
    stock.Print();
    QCOMPARE(prints.documents.last().title, QString("车辆库存明细表"));
    QCOMPARE(prints.documents.last().pages.first().texts().first(), QString("车辆库存明细表"));
}

void TestReports::absentFieldPrintsNothingRestOfRowPrints()
{
    TestDb db;
    seedAll(db);
    CapturedPrints prints;
    Tfrep_provacc r;
    // Removing ",remarks" from the statement leaves the field out of every row. Its item prints
    // empty, and the other fields of the row print normally.
    r.rep_provacc->setSql(QString(r.rep_provacc->sql()).remove(",remarks")); // no remarks selected
    r.Print();
    const Rpt::Page &page = prints.documents.first().pages.first();
    QCOMPARE(findSource(page, "remarks")->text, QString());
    QCOMPARE(findSource(page, "provname")->text, QString("供应商乙"));
    QCOMPARE(findSource(page, "pzhh")->text, QString("PZ-P"));
    QCOMPARE(findSource(page, "outgo")->text, QString("50000"));
}

void TestReports::failingQueryPrintsNothing()
{
    TestDb db;
    CapturedPrints prints;
    Tfrep_khxx r;
    r.rep_cust->setSql("select * from ccustomer where nosuchcolumn = 1");
    // guard returns false because the print raised an error. The error is shown once, and the
    // message carries the database's text naming the column.
    QVERIFY(!guard([&] { r.Print(); }));
    QCOMPARE(prints.documents.size(), 0);
    QCOMPARE(db.messages.messages.size(), 1);
    QCOMPARE(db.messages.messages.first().kind, Msg::Kind::Error);
    QVERIFY(db.messages.lastText().contains("nosuchcolumn"));
}

void TestReports::printFailureReachesCaller()
{
    TestDb db;
    CapturedPrints prints;
    // With fail set, the captured printer raises an error. Print passes it on as AppError without
    // showing a message.
    prints.fail = true;
    Tfrep_rshxx r;
    QVERIFY_THROWS_EXCEPTION(AppError, r.Print());
    QCOMPARE(db.messages.messages.size(), 0); // the caller decides whether to show it
}

void TestReports::everyTextReadsWhole_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected"); // a long text of the fixture that must print
    const struct {
        const char *layout, *expected;
    } rows[] = {
        {"xshht", "深圳市鹏城贸易有限公司"}, {"cght", "上海大众汽车销售公司"},
        {"chlrk", "上海大众汽车销售公司"},   {"chlrkmx", "上海大众汽车销售公司"},
        {"chlchk", "33010219800101123X"},    {"chlchkmx", "杭州出租汽车公司"},
        {"provacc", "上海大众汽车销售公司"}, {"custacc", "杭州出租汽车公司"},
        {"rshxx", "劳务派遣合同制"},         {"gyshxx", "021-69551234 13801234567"},
        {"khxx", "440301198512310016"},      {"saleyj", "-1234567890.1234"},
        {"shbb", "33010219800101123X"},      {"ywyyj", "欧阳建国"},
    };
    // Each row pairs a layout with a long text from seedLongTexts that must appear on some page.
    for (const auto &r : rows)
        QTest::newRow(r.layout) << QString::fromLatin1(r.layout) << QString::fromUtf8(r.expected);
}

// Every text on every page of every layout stands whole in its box, at 7
// points or more, and no box leaves its cell, also with a dealer's real texts
// that are longer than their columns.
void TestReports::everyTextReadsWhole()
{
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    TestDb db;
    seedLongTexts(db);
    Clock::setNow(Today);
    CapturedPrints prints;
    std::unique_ptr<BandedReport> r(layoutCase(layout).make());
    // Every placeholder the window has left empty gets a long amount.
    for (QRLabel *label : r->findChildren<QRLabel *>())
        if (label->caption().isEmpty())
            label->setCaption("-1234567890.1234");
    QVERIFY(guard([&] { r->Print(); }));
    const Rpt::Document &doc = prints.documents.first();
    bool printed = false;
    for (const Rpt::Page &page : doc.pages) {
        printed = printed || page.texts().contains(expected);
        for (const auto &item : page.items) {
            // Below the least size only what cannot stand whole at it.
            const QString fault = unreadable(item, fitsAtTheLeastSize(item) ? Rpt::LeastPoints : 1);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            // Only text boxes are checked against the rules; lines and boxes themselves are not.
            const QString crossed = item.kind == Rpt::PageItem::Text ? crossedRule(page, item) : QString();
            QVERIFY2(crossed.isEmpty(), qPrintable(crossed));
        }
    }
    // The expected text may be on any page. On failure, the first page's texts are shown.
    QVERIFY2(printed, qPrintable(doc.pages.first().texts().join('|')));
}

void TestReports::howALongTextFits_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("update"); // puts the value into the fixture
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("asDesigned"); // at the layout's size, else smaller
    const struct {
        const char *layout, *source, *update;
        QStringList lines;
        bool asDesigned;
    } rows[] = {
        // Free text wraps onto a second line at its own size.
        {"chlrkmx", "provname", "UPDATE carinstock SET provname=:v", {"上海大众汽车销售公", "司"}, true},
        {"provacc", "provname", "UPDATE cprovaccount SET provname=:v", {"上海大众汽车销售", "公司"}, true},
        {"custacc", "custname", "UPDATE ccustaccount SET custname=:v", {"深圳市鹏城贸易有", "限公司"}, true},
        {"chlchkmx", "cname", "UPDATE caroutstock SET custname=:v", {"杭州出租汽车公", "司"}, true},
        {"chlchkmx", "color", "UPDATE carinfor SET color=:v", {"典雅", "黑"}, true},
        {"chlrkmx", "color", "UPDATE carinfor SET color=:v", {"典雅", "黑"}, true},
        // A text of two lines keeps them.
        {"provacc", "remarks", "UPDATE cprovaccount SET remarks=:v", {"预付款\n", "含运费"}, true},
        // A code that fits one line at the least size is made smaller...
        {"khxx", "legalpersonid", "UPDATE ccustomer SET legalpersonid=:v", {"440301851231001"}, false},
        {"gyshxx", "phone", "UPDATE cprovider SET phone=:v", {"0431-8500001"}, false},
        // ...one too wide for it wraps: after a hyphen where it has one.
        {"chlchkmx", "legalpersonid", "UPDATE ccustomer SET legalpersonid=:v", {"3301021980", "0101123X"}, true},
        {"khxx", "legalpersonid", "UPDATE ccustomer SET legalpersonid=:v", {"3301021980010", "1123X"}, true},
        {"chlchkmx", "salecont", "UPDATE caroutstock SET salecontract_no=:v", {"XS-2026-HZ-", "000123"}, true},
        {"khxx", "phone", "UPDATE ccustomer SET phone=:v", {"0755-", "83451234"}, true},
        // The slip's wide cells hold the names on one line as they are.
        {"chlrk", "provname", "UPDATE carinstock SET provname=:v", {"上海大众汽车销售公司"}, true},
        {"chlchk", "custname", "UPDATE caroutstock SET custname=:v", {"深圳市鹏城贸易有限公司"}, true},
    };
    // Row names join the lines and show a line break as a space, so each name stays on one line of
    // output.
    for (const auto &r : rows)
        QTest::addRow("%s %s %s", r.layout, r.source, qPrintable(r.lines.join(QString()).replace('\n', ' ')))
            << r.layout << r.source << r.update << r.lines << r.asDesigned;
}

// A text too wide for its box wraps within its row, a number or code is made
// smaller on one line while it can be, and a text that fits prints as it is.
void TestReports::howALongTextFits()
{
    QFETCH(QString, layout);
    QFETCH(QString, source);
    QFETCH(QString, update);
    QFETCH(QStringList, lines);
    QFETCH(bool, asDesigned);
    // The value is the expected lines joined together, so one list gives both the text put in and
    // the places where it must break.
    const QString value = lines.join(QString());
    const Rpt::Page page = printedWith(layout, update, value);
    const Rpt::PageItem *item = findSource(page, source);
    QVERIFY(item);
    QCOMPARE(item->text, value);
    QVERIFY2(unreadable(*item).isEmpty(), qPrintable(unreadable(*item)));
    QVERIFY2(crossedRule(page, *item).isEmpty(), qPrintable(crossedRule(page, *item)));
    QCOMPARE(item->lines, lines);
    // A short text beside it in its row shows the layout's size.
    const Rpt::PageItem *designed = nullptr;
    // The neighbour is another non-empty, one-line text of the same font family whose centre lies
    // at the same height within 0.01 mm. When several qualify, the last in page order is kept.
    for (const auto &i : page.items)
        if (i.kind == Rpt::PageItem::Text && i.source != source && !i.source.isEmpty()
            && qAbs(i.rect.center().y() - item->rect.center().y()) < 0.01 && i.lines.size() == 1
            && !i.text.isEmpty() && i.font.family == item->font.family)
            designed = &i;
    QVERIFY(designed);
    // A wrapped text keeps its neighbour's size; a shrunk one must be strictly smaller.
    if (asDesigned)
        QCOMPARE(item->font.pointSize, designed->font.pointSize);
    else
        QVERIFY(item->font.pointSize < designed->font.pointSize);
}

// The painter draws the lines the layout made, where it measured them: in
// the box, each line as wide as laid out.
void TestReports::wrappedTextIsPaintedAsLaidOut()
{
    TestDb db;
    seedAll(db);
    // This name is long enough to wrap onto two lines in the customer-accounts layout.
    db.exec("UPDATE ccustaccount SET custname='深圳市鹏城贸易有限公司'");
    CapturedPrints prints;
    Tfrep_custacc r;
    r.Print();
    const Rpt::Document &doc = prints.documents.first();
    const Rpt::PageItem *name = findSource(doc.pages.first(), "custname");
    QCOMPARE(name->lines.size(), 2);

    // k turns millimetres into pixels at 300 dpi, about 11.81 pixels a millimetre, so a 210 mm
    // width would come to 2480 pixels.
    const double dpi = 300, k = dpi / 25.4;
    QImage image(int(doc.setup.paperWidth() * k), int(doc.setup.paperHeight() * k), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Rpt::Page only;
        only.items << *name;
        // Only this one item is painted, so every dark pixel belongs to it.
        ReportPrinter::paintPage(painter, only, dpi);
    }
    // The ink of each line: its rows and its right end.
    const QRectF box(name->rect.x() * k, name->rect.y() * k, name->rect.width() * k, name->rect.height() * k);
    const double middle = box.center().y();
    int outside = 0;
    int right[2] = {-1, -1};
    bool inked[2] = {false, false};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                if (!box.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5)) {
                    ++outside;
                    continue;
                }
                // With two lines, the box's vertical middle separates the first line's ink from
                // the second's.
                const int line = y < middle ? 0 : 1;
                inked[line] = true;
                right[line] = qMax(right[line], x);
            }
    QCOMPARE(outside, 0);
    QVERIFY(inked[0] && inked[1]);
    for (int line = 0; line < 2; ++line) {
        // A character's ink ends a little before its advance.
        const double laidOut = (name->rect.left() + Rpt::textWidth(name->lines[line], name->font)) * k;
        // An em in pixels. For example, a 9-point font is 3.175 mm, about 37.5 pixels, so a line's
        // ink may end up to about 9.4 pixels before its laid-out end, and no later than that end.
        const double em = name->font.pointSize * 25.4 / 72 * k;
        QVERIFY2(right[line] + 1 <= laidOut + 1 && right[line] + 1 >= laidOut - em / 4,
                 qPrintable(QString("line %1 ends at %2 px, laid out to %3 px").arg(line).arg(right[line]).arg(laidOut)));
    }
}

void TestReports::textTooLongForTheLeastSizeStandsWhole_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("lines"); // empty: more than two
    // Seven characters repeated eight times make 56.
    QTest::newRow("a name of 56 characters")
        << "custname" << QString("很长的客户名称").repeated(8) << QStringList();
    // Broken between characters at 7 points, each number would be cut in two.
    QTest::newRow("two phone numbers")
        << "phone" << "0571-88886666 13905711234" << QStringList{"0571-88886666 ", "13905711234"};
}

// A text that its box cannot hold at 7 points, even broken between any two
// characters, is never cut: it stands whole in its box, in as many lines as
// the box holds, words kept whole where they can be, as large as that allows.
void TestReports::textTooLongForTheLeastSizeStandsWhole()
{
    QFETCH(QString, source);
    QFETCH(QString, value);
    QFETCH(QStringList, lines);
    TestDb db;
    // A single customer with a short address, so only the field under test is crowded.
    db.insert("ccustomer", {{"customerid", "C1"}, {"custname", "客户甲"}, {"address", "短"}});
    // The column name comes from the data row, and the value is bound as :v.
    db.exec(QString("UPDATE ccustomer SET %1=:v").arg(source), {{":v", value}});
    CapturedPrints prints;
    Tfrep_khxx r;
    r.Print();
    const Rpt::Page &page = prints.documents.first().pages.first();
    const Rpt::PageItem *item = findSource(page, source);
    QCOMPARE(item->text, value);
    // The value must truly not fit at the least size, or the row would not exercise this case.
    QVERIFY(!fitsAtTheLeastSize(*item));
    // Below the least size, but never below 5 points, the text must still read whole.
    QVERIFY2(unreadable(*item, 5).isEmpty(), qPrintable(unreadable(*item, 5)));
    QVERIFY2(crossedRule(page, *item).isEmpty(), qPrintable(crossedRule(page, *item)));
    QVERIFY(item->font.pointSize < Rpt::LeastPoints);
    if (lines.isEmpty())
        QVERIFY(item->lines.size() > 2);
    else
        QCOMPARE(item->lines, lines);
    // The address beside it keeps its size.
    QCOMPARE(findSource(page, "address")->font.pointSize, 9.0);
}

void TestReports::numbersPrintWhole_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("source"); // the printed item's field
    QTest::addColumn<QString>("update"); // puts the value into the fixture
    QTest::addColumn<QString>("value");
    // Codes of realistic length shared by many rows: hyphenated contract numbers, a 17-character
    // VIN, an 18-character identity number and a 20-digit invoice number.
    const QString document = "RS2026120001", contract = "HT-2026-0001", vin = "LFV2A21K6D4000001",
                  id = "220102198001011234", invoice = "12345678901234567890";
    const struct {
        const char *layout, *source, *update;
        QString value;
    } rows[] = {
        {"chlrkmx", "carin_no", "UPDATE carinstock SET carin_no=:v", document},
        {"chlrkmx", "buycontract_no", "UPDATE carinstock SET buycontract_no=:v", contract},
        {"chlrkmx", "buyinvoice_no", "UPDATE carinstock SET buyinvoice_no=:v", invoice},
        {"chlrkmx", "chassis_no", "UPDATE carinfor SET chassis_no=:v", vin},
        {"chlrkmx", "carprice", "UPDATE carinfor SET carprice=:v", "1234567.8901"},
        {"chlchkmx", "carout_no", "UPDATE caroutstock SET carout_no=:v", "CS2026120001"},
        {"chlchkmx", "salecont", "UPDATE caroutstock SET salecontract_no=:v", contract},
        {"chlchkmx", "legalpersonid", "UPDATE ccustomer SET legalpersonid=:v", id},
        {"chlchkmx", "saleinvoice_no", "UPDATE caroutstock SET saleinvoice_no=:v", invoice},
        {"chlchkmx", "chassis_no", "UPDATE carinfor SET chassis_no=:v", vin},
        {"provacc", "pzhh", "UPDATE cprovaccount SET certificate_no=:v", vin},
        {"provacc", "invoice_no", "UPDATE cprovaccount SET invoice_no=:v", invoice},
        {"custacc", "pzhh", "UPDATE ccustaccount SET certificate_no=:v", vin},
        {"rshxx", "phone", "UPDATE cpersonnel SET Phone=:v", "0431-85000001"},
        {"gyshxx", "phone", "UPDATE cprovider SET phone=:v", "0431-8500001"},
        {"khxx", "phone", "UPDATE ccustomer SET phone=:v", "0431-8500001"},
        {"khxx", "legalpersonid", "UPDATE ccustomer SET legalpersonid=:v", id},
        {"shbb", "legalpersonid", "UPDATE ccustomer SET legalpersonid=:v", id},
        {"shbb", "chassis_no", "UPDATE carinfor SET chassis_no=:v", vin},
        {"chlrk", "buycontract_no", "UPDATE carinstock SET buycontract_no=:v", contract},
        {"chlrk", "buyinvoice_no", "UPDATE carinstock SET buyinvoice_no=:v", invoice},
        {"chlrk", "vin_no", "UPDATE carinfor SET vin_no=:v", vin},
        {"chlrk", "customs_no", "UPDATE carinfor SET customs_no=:v", "310120240000012345"},
        {"chlchk", "legalpersonid", "UPDATE ccustomer SET legalpersonid=:v", id},
        {"chlchk", "saleinvoice_no", "UPDATE caroutstock SET saleinvoice_no=:v", invoice},
        {"xshht", "contract_no", "UPDATE csalecontract SET contract_no=:v", contract},
        {"xshht", "phone", "UPDATE ccustomer SET phone=:v", "0431-85000001"},
        {"xshht", "accountid", "UPDATE ccustomer SET accountid=:v", "6222021001123456789"},
        {"cght", "phone", "UPDATE cprovider SET phone=:v", "0431-85000001"},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.layout, r.source) << r.layout << r.source << r.update << r.value;
}

// A number or code is printed whole: its text item holds all of it, in lines
// and a size that its box holds, and the box stays inside its cell.
void TestReports::numbersPrintWhole()
{
    QFETCH(QString, layout);
    QFETCH(QString, source);
    QFETCH(QString, update);
    QFETCH(QString, value);
    const Rpt::Page page = printedWith(layout, update, value);
    const Rpt::PageItem *item = nullptr;
    // Items are matched on source and exact text, so the value must arrive unchanged. When several
    // match, the last one in page order is kept.
    for (const auto &i : page.items)
        if (i.source == source && i.text == value)
            item = &i;
    QVERIFY2(item, qPrintable(page.texts().join('|')));
    // The layer must mark the item as a number.
    QVERIFY(item->number);
    QVERIFY2(unreadable(*item).isEmpty(), qPrintable(unreadable(*item)));
    // Its box is the one the layout gave it: between the rules of its cell.
    QVERIFY2(crossedRule(page, *item).isEmpty(), qPrintable(crossedRule(page, *item)));
}

void TestReports::chineseFontsAreSubstituted()
{
    Tfrep_shbb r; // the layer sets up its fonts when a layout is made
    for (const char *family : {"黑体", "宋体", "Arial"}) {
        QFont f(QString::fromUtf8(family));
        // QRawFont::fromFont resolves the family for Simplified Chinese. It must yield a font that
        // has the glyph, for the Chinese family names and for Arial alike.
        const QRawFont raw = QRawFont::fromFont(f, QFontDatabase::SimplifiedChinese);
        QVERIFY2(raw.supportsCharacter(QChar(0x5408)), family); // 合
    }
}

void TestReports::pdfWhenNoPrinter()
{
    TestDb db;
    seedAll(db);
    Clock::setNow(Today);
    std::unique_ptr<BandedReport> r(layoutCase("xshht").make());
    // layOut builds the document without printing, so the PDF writer receives it directly.
    const Rpt::Document doc = r->layOut();
    // With a null parent, the PDF lands in the database file's folder, named after the title and
    // the fixed time.
    const QString path = ReportPrinter::printToPdfFile(doc, nullptr);
    QCOMPARE(QFileInfo(path).fileName(), QString("汽车销售合同单_20240506_093000.pdf"));
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(db.path("x")).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // The title is in the document's information, as UTF-16 with a byte-order mark.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : doc.title) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    // The title may appear raw or as upper-case hex, the two forms a PDF string can take.
    QVERIFY(bytes.contains(utf16) || bytes.contains(utf16.toHex().toUpper()));
    // Exactly one information message, naming the file that was written.
    QCOMPARE(db.messages.messages.size(), 1);
    QCOMPARE(db.messages.messages.first().kind, Msg::Kind::Information);
    QVERIFY(db.messages.lastText().contains(path));

    // A second print in the same second does not overwrite the first.
    const QString second = ReportPrinter::printToPdfFile(doc, nullptr);
    QVERIFY(second != path);
    QVERIFY(QFile::exists(path) && QFile::exists(second));
}

namespace {
// The system's way without a printer: the pages go to a PDF file.
class PdfFilePrinter : public ReportPrinter {
public:
    // Installs itself as the current printer and puts the previous one back when destroyed, so it
    // acts only while it is in scope.
    PdfFilePrinter() : m_previous(current()) { install(this); }
    ~PdfFilePrinter() override { install(m_previous); }
    void print(const Rpt::Document &doc, QWidget *parent) override { printToPdfFile(doc, parent); }

private:
    ReportPrinter *m_previous;
};
} // namespace

void TestReports::pdfThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("current folder gone") << "gone" << "当前文件夹已不存在";
    QTest::newRow("current folder refuses writing") << "read-only" << "不允许写入";
    QTest::newRow("a file where the folder should be") << "under a file" << "不是文件夹";
}

// Where the file cannot be made, the print says why in its one error box,
// before anything is painted, and leaves no file behind.
void TestReports::pdfThatCannotBeWritten()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    // Any warning fails the test, so the print must not even try to paint into a file it cannot
    // open.
    QTest::failOnWarning(QRegularExpression(".")); // "QPainter::begin(): Returned false" among them
    TestDb db;
    seedAll(db);
    Clock::setNow(Today);
    std::unique_ptr<BandedReport> r(layoutCase("xshht").make());
    const QString folder = db.path("out");
    QVERIFY(QDir().mkdir(folder));
    // Write access is restored on every exit, so the database's folder can be removed afterwards.
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Writing a path under a plain file makes writePdf throw, with the reason and that file's path
    // in the message.
    if (where == "under a file") {
        QFile plain(db.path("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QString message;
        try {
            ReportPrinter::writePdf(r->layOut(), plain.fileName() + "/x.pdf");
        } catch (const AppError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(reason) && message.contains(plain.fileName()), qPrintable(message));
        return;
    }
    // The PDF goes to the current folder here, so that is the folder made unusable below.
    QVERIFY(QDir::setCurrent(folder));
    if (where == "gone") {
        // The current folder is removed while the process is still inside it.
        QVERIFY(QDir().rmdir(folder));
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // When the folder is still writable despite its permissions, this case cannot be tested.
        if (QFileInfo(folder).isWritable())
            QSKIP("this user writes into any folder");
    }
    PdfFilePrinter pdf;
    // printOrShowError must turn the failure into exactly one error box that names the reason and
    // the title.
    r->printOrShowError();
    QCOMPARE(db.messages.messages.size(), 1);
    QCOMPARE(db.messages.messages.first().kind, Msg::Kind::Error);
    QVERIFY2(db.messages.lastText().contains(reason), qPrintable(db.messages.lastText()));
    QVERIFY2(db.messages.lastText().contains("汽车销售合同单"), qPrintable(db.messages.lastText()));
    // No PDF may appear in the database's folder, and the folder made here stays empty whenever it
    // still exists.
    QVERIFY(QDir(db.path("")).entryList({"*.pdf"}, QDir::Files).isEmpty());
    if (where != "gone")
        QVERIFY(QDir(folder).isEmpty());
}

// ---------------------------------------------------------------- choice dialog

void TestReports::choiceDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    // The dialog's result is 1 for the slip, 6 for the list and 2 for cancel, whichever way it is
    // closed.
    QTest::newRow("OK untouched") << "ok" << 1;
    QTest::newRow("Enter untouched") << "enter" << 1;
    QTest::newRow("list then OK") << "list ok" << 6;
    QTest::newRow("list then slip then OK") << "list slip ok" << 1;
    QTest::newRow("cancel") << "cancel" << 2;
    QTest::newRow("cancel after list") << "list cancel" << 2;
    QTest::newRow("Escape") << "escape" << 2;
    QTest::newRow("close box") << "close" << 2;
}

void TestReports::choiceDialog()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    Tfseleprn dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QString("报表选择"));
    auto *ok = dlg.findChild<QPushButton *>("BitBtn1");
    auto *cancel = dlg.findChild<QPushButton *>("BitBtn2");
    auto *slip = dlg.findChild<QRadioButton *>("RadioGroup1Item0");
    auto *list = dlg.findChild<QRadioButton *>("RadioGroup1Item1");
    QVERIFY(ok && cancel && slip && list);
    // The slip is preselected, so OK or Enter with nothing touched gives 1.
    QVERIFY(slip->isChecked());
    // Steps run in order, so "list slip ok" ends on the slip and gives 1.
    for (const QString &step : action.split(' ')) {
        if (step == "ok")
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (step == "enter")
            QTest::keyClick(&dlg, Qt::Key_Return);
        else if (step == "list")
            QTest::mouseClick(list, Qt::LeftButton);
        else if (step == "slip")
            QTest::mouseClick(slip, Qt::LeftButton);
        else if (step == "cancel")
            QTest::mouseClick(cancel, Qt::LeftButton);
        else if (step == "escape")
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else if (step == "close")
            dlg.close();
    }
    // Every action must close the dialog.
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
}

// ---------------------------------------------------------------- statistics

namespace {

// A statistics window shown and active, driven from the keyboard.
template <class W>
struct Statistics {
    // The window is shown, made active and focused on the from date, so keys and Alt shortcuts
    // reach it.
    Statistics() : w(new W)
    {
        w->show();
        QApplication::setActiveWindow(w);
        w->DateEdit3->setFocus();
    }
    // w is a QPointer, so if a test deletes the window first, w becomes null and deleting it here
    // does nothing.
    ~Statistics() { delete w.data(); }
    W *operator->() const { return w.data(); }
    // Types the dates ("" leaves a field blank) and presses a speed button by
    // Alt and its place.
    void period(const QString &from, const QString &to) const
    {
        // Each date field is focused, emptied with select-all and Delete, and then typed into key
        // by key. An empty string leaves the field blank.
        for (auto [edit, digits] : {std::pair{w->DateEdit3, from}, {w->DateEdit4, to}}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, digits);
        }
    }
    void alt(int place) const
    {
        // Place 1 gives Alt+1, sent to the widget that has focus. processEvents then runs any work
        // the press queued before the test checks the result.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + place), Qt::AltModifier);
        QApplication::processEvents();
    }
    QPointer<W> w;
};

// The grid's rows as it shows them, cells joined by '|'.
QStringList gridRows(DBGrid *grid)
{
    QStringList rows;
    const QAbstractItemModel *model = grid->model();
    // An inactive data set gives no rows even if the model still has some. Cells join with '|', so
    // an empty first cell makes the row start with '|'.
    for (int r = 0; grid->dataSet()->isActive() && r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

QString sourceText(const Rpt::Page &page, const QString &source)
{
    const Rpt::PageItem *item = findSource(page, source);
    return item ? item->text : QStringLiteral("<none>");
}

// The six cars of the fixture, 张三 logged in.
struct SixCarsSeeded {
    SixCarsSeeded()
    {
        // The personnel name is changed and trsk refreshed before the cars are seeded, so the
        // windows then show the expected operator name.
        db.exec("UPDATE cpersonnel SET name = '张三'");
        db.dm->trsk->refresh();
        SalesFixture::sixCars(db);
    }
    // db is a member, built before the constructor body runs, so the statements above already work
    // on it.
    TestDb db;
};

// A statistics window over them, its printouts captured.
template <class W>
struct OverSixCars : SixCarsSeeded, Statistics<W> {
    // Bases are built in order: first the seeded database, then the window over it, then this
    // capture. Destruction runs the other way, so the window is deleted before the database.
    CapturedPrints prints;
};

} // namespace

void TestReports::salesFigures_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // a1 a2 a3 a6 a4 a5 a7 a8 services presents, as DBEdit1 to DBEdit10 show them
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("all the data: E once, for its sale of June")
        << "" << ""
        << QStringList{"5", "490000.1", "3", "2", "357000.5", "305128.6325", "47000.4", "40171.2821",
                       "2401.5", "1000.5"};
    QTest::newRow("May: F sold at 14:30 on the 31st, E's earlier record out")
        << "20240501" << "20240531"
        << QStringList{"3", "260000.1", "2", "2", "187000.5", "159829.4872", "27000.4", "23077.265",
                       "1601.5", "500.5"};
    QTest::newRow("up to May")
        << "" << "20240531"
        << QStringList{"5", "490000.1", "2", "2", "187000.5", "159829.4872", "27000.4", "23077.265",
                       "1601.5", "500.5"};
    QTest::newRow("from June: nothing received, E sold")
        << "20240601" << ""
        << QStringList{"0", "", "1", "2", "170000", "145299.1453", "20000", "17094.0171", "800", "500"};
}

void TestReports::salesFigures()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, figures);
    OverSixCars<Tfsaleyjtj> t;
    // Printing stays off until the statistics have run once.
    QVERIFY(!t->SpeedItem3->isEnabled());
    t.period(from, to);
    t.alt(1); // 统计
    QStringList shown;
    for (QLineEdit *e : {t->DBEdit1, t->DBEdit2, t->DBEdit3, t->DBEdit4, t->DBEdit5, t->DBEdit6,
                         t->DBEdit7, t->DBEdit8, t->DBEdit9, t->DBEdit10})
        shown << e->text();
    QCOMPARE(shown, figures);
    QVERIFY(t->SpeedItem3->isEnabled());
    QVERIFY(t.db.messages.messages.isEmpty());
}

void TestReports::salesFiguresPrintAsShown()
{
    OverSixCars<Tfsaleyjtj> t;
    t.period("20240501", "20240531");
    t.alt(1);
    // Clearing blanks the dates and keeps the figures; the sheet prints both as shown.
    t.alt(2);
    QCOMPARE(t->DateEdit3->displayText(), DateEdit::blankText());
    QCOMPARE(t->DBEdit3->text(), QStringLiteral("2"));
    t.alt(3);
    QCOMPARE(t.prints.documents.size(), 1);
    const Rpt::Page &page = t.prints.documents.first().pages.first();
    // A blank from date prints as the same blank text the field shows.
    QCOMPARE(sourceText(page, "QRLabel16"), DateEdit::blankText());
    QCOMPARE(sourceText(page, "QRLabel19"), QStringLiteral("张三"));
    const QList<std::pair<const char *, const char *>> placed{
        {"QRLabel12", "3"},         {"QRLabel23", "260000.1"}, {"QRLabel13", "2"},
        {"QRLabel24", "2"},         {"QRLabel20", "187000.5"}, {"QRLabel26", "159829.4872"},
        {"QRLabel22", "27000.4"},   {"QRLabel27", "23077.265"}, {"QRLabel21", "1601.5"},
        {"QRLabel25", "500.5"}};
    for (const auto &[label, text] : placed)
        QCOMPARE(sourceText(page, label), QString::fromUtf8(text));
}

void TestReports::salesmanFigures_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    // E's empty salesman and F's null one are one group.
    QTest::newRow("all the data")
        << "" << ""
        << QStringList{"|2|240000.3|500|867.67|205442.709401709|30367.97|25955.5299145299",
                       "张三|1|117000.2|500.5|1533.83|100883.358974359|18033.43|15413.188034188"};
    QTest::newRow("May")
        << "20240501" << "20240531"
        << QStringList{"|1|70000.3|0|67.67|59887.1538461539|10067.97|8605.10256410257",
                       "张三|1|117000.2|500.5|1533.83|100883.358974359|18033.43|15413.188034188"};
    QTest::newRow("only the to-date") << "" << "20240510"
                                      << QStringList{"张三|1|117000.2|500.5|1533.83|100883.358974359|18033.43|15413.188034188"};
}

void TestReports::salesmanFigures()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    OverSixCars<Tfsalesyj> t;
    t.period(from, to);
    t.alt(1);
    QCOMPARE(gridRows(t->DBGrid1), rows);
    QVERIFY(t->SpeedItem3->isEnabled());

    // A salesman whose cars lack their stock-in price has no difference and no profit.
    t.db.exec("UPDATE carinfor SET carprice = NULL WHERE carserial_no = 'B'");
    t.alt(1);
    // Without the stock-in price, the last two columns are empty while the rest of the row stays.
    QCOMPARE(gridRows(t->DBGrid1).constLast(),
             QStringLiteral("张三|1|117000.2|500.5|1533.83|100883.358974359||"));
    QVERIFY(t.db.messages.messages.isEmpty());
}

void TestReports::salesmanPrint()
{
    OverSixCars<Tfsalesyj> t;
    t.alt(1); // the grid over all the data
    // The print runs for the dates as they stand at the click.
    t.period("20240501", "20240531");
    t.alt(3);
    QCOMPARE(t.prints.documents.size(), 1);
    const Rpt::Page &page = t.prints.documents.first().pages.first();
    QCOMPARE(sourceText(page, "QRLabel12"), QStringLiteral("2024-05-01"));
    QCOMPARE(sourceText(page, "QRLabel13"), QStringLiteral("2024-05-31"));
    QCOMPARE(sourceText(page, "QRLabel5"), QStringLiteral("张三"));
    const QStringList texts = page.texts();
    // The quotients as the database gives them, the amounts as amounts.
    for (const char *text : {"张三", "117000.2", "100883.358974359", "15413.188034188", "70000.3",
                             "8605.10256410257", "18033.43"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QVERIFY(!texts.contains("140000.3"));
    QVERIFY(t.db.messages.messages.isEmpty());
}

void TestReports::salesmanExportBytes()
{
    OverSixCars<Tfsalesyj> t;
    const QString file = t.db.path("业绩");
    // The save dialog is replaced by a chooser that returns a path inside the database's folder.
    SaveFileDialog::setChooser([&](const QString &) { return file; });
    t.period("20240501", "20240531");
    t.alt(1);
    t.alt(5); // 数据导出
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // 业务员 销售车辆数 销售金额 赠品金额 服务费用 销售收入 进销差价 毛利润, then 张三, in code page 936
    const QByteArray expected =
        QByteArray("\xd2\xb5\xce\xf1\xd4\xb1\t\xcf\xfa\xca\xdb\xb3\xb5\xc1\xbe\xca\xfd\t"
                   "\xcf\xfa\xca\xdb\xbd\xf0\xb6\xee\t\xd4\xf9\xc6\xb7\xbd\xf0\xb6\xee\t"
                   "\xb7\xfe\xce\xf1\xb7\xd1\xd3\xc3\t\xcf\xfa\xca\xdb\xca\xd5\xc8\xeb\t"
                   "\xbd\xf8\xcf\xfa\xb2\xee\xbc\xdb\t\xc3\xab\xc0\xfb\xc8\xf3\t\r\n")
        + "\t1\t70000.3\t0\t67.67\t59887.1538461539\t10067.97\t8605.10256410257\t\r\n"
        + "\xd5\xc5\xc8\xfd\t1\t117000.2\t500.5\t1533.83\t100883.358974359\t18033.43\t15413.188034188\t\r\n";
    // Each line, headings included, ends with a tab before CRLF. The group with no salesman starts
    // with an empty field.
    QCOMPARE(f.readAll(), expected);
    QVERIFY(t.db.messages.messages.isEmpty());
}

void TestReports::exportBeforeStatisticsWritesNothing()
{
    TestDb db;
    bool asked = false;
    // asked records whether the chooser was consulted; it must not be.
    SaveFileDialog::setChooser([&](const QString &) {
        asked = true;
        return QStringLiteral("out.txt");
    });
    Statistics<Tfsalesyj> w;
    w.alt(5);
    QCOMPARE(db.messages.texts(), QStringList{"请先统计，再导出数据!"});
    QVERIFY(!asked);
    // The relative out.txt would land in the current folder, and it must not exist.
    QVERIFY(!QFile::exists("out.txt"));
}

void TestReports::taxList_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    const QString b = "B|桑塔纳|DP-B|K1|客户甲|330101|100000.1|117000.2";
    const QString e = "E|桑塔纳|DP-E|K2|客户乙|330102|150000|170000";
    // F's customer has left the register: the sale stays in the list.
    const QString f = "F|桑塔纳|DP-F|K9|客户丙||60000|70000.3";
    QTest::newRow("all sold cars, E once") << "" << "" << QStringList{b, e, f};
    QTest::newRow("May, F at 14:30 on the 31st") << "20240501" << "20240531" << QStringList{b, f};
    QTest::newRow("one day") << "20240531" << "20240531" << QStringList{f};
    // A to date alone takes everything up to 30 May, which leaves F's sale of 31 May out.
    QTest::newRow("only the to-date") << "" << "20240530" << QStringList{b};
    QTest::newRow("E's current sale only") << "20240601" << "" << QStringList{e};
}

void TestReports::taxList()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    OverSixCars<Tftax> t;
    QCOMPARE(t->windowTitle(), QStringLiteral("报税表"));
    t.period(from, to);
    t.alt(1);
    QCOMPARE(gridRows(t->DBGrid1), rows);
    QVERIFY(t->SpeedItem3->isEnabled());
    QVERIFY(t.db.messages.messages.isEmpty());
}

void TestReports::taxPrintCountsAndSums()
{
    OverSixCars<Tftax> t;
    t.period("20240501", "20240531");
    t.alt(1);
    // Cleared before printing: every sold car prints, the grid keeps May.
    t.alt(2);
    t.alt(3);
    // The grid keeps May's two rows, while the print covers all three sold cars.
    QCOMPARE(t->tq_tax->recordCount(), 2);
    QCOMPARE(t.prints.documents.size(), 1);
    const Rpt::Page &page = t.prints.documents.first().pages.first();
    QCOMPARE(sourceText(page, "QRLabel12"), DateEdit::blankText());
    QCOMPARE(sourceText(page, "QRLabel15"), QStringLiteral("张三"));
    QCOMPARE(sourceText(page, "count"), QStringLiteral("3"));
    // Sums over the three cars: 100000.1 + 150000 + 60000 = 310000.1, and 117000.2 + 170000 +
    // 70000.3 = 357000.5.
    QCOMPARE(sourceText(page, "sum(carprice)"), QStringLiteral("310000.1"));
    QCOMPARE(sourceText(page, "sum(saleprice)"), QStringLiteral("357000.5"));
    const QStringList texts = page.texts();
    // Dates print as dates, whatever time of day the sale stored.
    for (const char *text : {"DP-E", "2024-06-03", "2024-05-31", "330101"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QVERIFY(t.db.messages.messages.isEmpty());
}

void TestReports::badDateIsRefused()
{
    OverSixCars<Tftax> t;
    // A six-digit from date is not a date. The message names the from field, focus returns to it
    // and the query does not run.
    t.period("202405", "");
    t.alt(1);
    QCOMPARE(t.db.messages.texts(), QStringList{"开始日期不是有效的日期!"});
    QCOMPARE(QApplication::focusWidget(), t->DateEdit3);
    QVERIFY(!t->tq_tax->isActive());

    t.db.messages.clear();
    // The 31st of February does not exist, so the to date is refused in the same way.
    t.period("20240501", "20240231");
    t.alt(1);
    QCOMPARE(t.db.messages.texts(), QStringList{"结束日期不是有效的日期!"});
    QCOMPARE(QApplication::focusWidget(), t->DateEdit4);
    QVERIFY(!t->tq_tax->isActive());

    // Nor does the print run on it.
    t.period("20240501", "");
    t.alt(1);
    // After a good run the from date is spoilt. The print checks the dates again and prints
    // nothing.
    t.period("2024", "");
    t.db.messages.clear();
    t.alt(3);
    QCOMPARE(t.db.messages.texts(), QStringList{"开始日期不是有效的日期!"});
    QVERIFY(t.prints.documents.isEmpty());
}

void TestReports::enterMovesOnThroughTheDates_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("result"); // what May gives
    QTest::newRow("sales statistics") << "sales" << QStringList{"3", "2"}; // received, sold
    QTest::newRow("salesman statistics") << "salesmen" << QStringList{"", "张三"};
    QTest::newRow("tax report") << "tax" << QStringList{"B", "F"};
}

// By keyboard alone: the from date, Enter, the to date, 统计. Enter moves on
// in every field, the figures and the grid too.
void TestReports::enterMovesOnThroughTheDates()
{
    QFETCH(QString, window);
    QFETCH(QStringList, result);
    SixCarsSeeded seeded;
    // A QPointer to the common base, so each branch can store its own window type. owner deletes
    // the window at the end.
    QPointer<TStatisticsForm> w;
    std::function<QStringList()> shown;
    const auto column = [](DataSet *d, const char *field) {
        QStringList values;
        for (int r = 0; d->isActive() && r < d->recordCount(); ++r)
            values << d->valueAt(r, field).toString();
        return values;
    };
    if (window == "sales") {
        auto *f = new Tfsaleyjtj;
        shown = [f] { return QStringList{f->DBEdit1->text(), f->DBEdit3->text()}; };
        w = f;
    } else if (window == "salesmen") {
        auto *f = new Tfsalesyj;
        shown = [f, column] { return column(f->tq_salesyj, "sales"); };
        w = f;
    } else {
        auto *f = new Tftax;
        shown = [f, column] { return column(f->tq_tax, "carserial_no"); };
        w = f;
    }
    const std::unique_ptr<TStatisticsForm> owner(w);
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->DateEdit3->setFocus();
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    // Keys go to whatever has focus, so each step also checks that Enter moved the focus to the
    // right field.
    QTest::keyClicks(QApplication::focusWidget(), "20240501");
    key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->DateEdit4);
    QTest::keyClicks(QApplication::focusWidget(), "20240531");
    QCOMPARE(w->DateEdit3->displayText(), QStringLiteral("2024-05-01"));
    QCOMPARE(w->DateEdit4->displayText(), QStringLiteral("2024-05-31"));
    key(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(shown(), result);
    QVERIFY(seeded.db.messages.messages.isEmpty());

    // On past the to date, and from each later field to the next.
    w->DateEdit4->setFocus();
    QWidget *last = w->DateEdit4;
    // At most twelve presses of Enter. Each must land on a new field inside the window until the
    // focus comes round to the from date; the check after the loop fails if it never does.
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Return);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now && w->isAncestorOf(now));
        if (now == w->DateEdit3)
            break; // round to the first field
        QVERIFY(now != last);
        last = now;
    }
    QCOMPARE(QApplication::focusWidget(), w->DateEdit3);
    // Going all the way round with Enter leaves the typed to date as it was.
    QCOMPARE(w->DateEdit4->displayText(), QStringLiteral("2024-05-31"));
}

void TestReports::failingStatisticsShowNothing()
{
    TestDb db;
    SalesFixture::sixCars(db);
    // Without the view, the queries that read it fail without showing any message.
    db.exec("DROP VIEW salesview");
    Statistics<Tfsaleyjtj> figures;
    figures.alt(1);
    // The figures that do not need the view are still computed.
    QCOMPARE(figures->DBEdit1->text(), QStringLiteral("5"));
    QCOMPARE(figures->DBEdit4->text(), QStringLiteral("2"));
    QVERIFY(!figures->tq_sale->isActive());
    QCOMPARE(figures->DBEdit3->text(), QString());
    // The sales window still allows printing; the salesman and tax windows below do not.
    QVERIFY(figures->SpeedItem3->isEnabled());
    // The window is deleted here, so the guard's destructor later finds a null pointer and deletes
    // nothing.
    delete figures.w.data();

    Statistics<Tfsalesyj> salesmen;
    salesmen.alt(1);
    QVERIFY(!salesmen->tq_salesyj->isActive());
    QVERIFY(!salesmen->SpeedItem3->isEnabled());
    delete salesmen.w.data();

    Statistics<Tftax> tax;
    tax.alt(1);
    QVERIFY(!tax->tq_tax->isActive());
    QVERIFY(!tax->SpeedItem3->isEnabled());
    QVERIFY(db.messages.messages.isEmpty());

    // The print's own statement fails with the database's message, nothing printed.
    CapturedPrints prints;
    // The recreated view has the columns the tax list reads and gives every car customer K1, so
    // the list opens over all six cars.
    db.exec("CREATE VIEW salesview AS SELECT carserial_no, carmodel, chassis_no, 'K1' AS customerid,"
            " '' AS custname, carprice AS rkjg, carprice AS chkjg FROM carinfor");
    tax.alt(1);
    QCOMPARE(tax->tq_tax->recordCount(), 6);
    tax.alt(3);
    QCOMPARE(db.messages.messages.size(), 1);
    QVERIFY(prints.documents.isEmpty());
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
