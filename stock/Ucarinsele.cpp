/*
 * Builds a query window over stock-in records joined to their car details. It offers code, name,
 * contract, serial, chassis, model and date filters, plus a choice between all stock-ins and cars
 * now in stock, read through inStockNow(). The query button turns the current filter into
 * conditions, joins them to the SQL for that choice and runs the result into tq_carin. The print
 * button follows that list's open state through its state-change signal. Printing either fills a
 * report layout with conditions read afresh from the fields, or prints the stock-in slip of the
 * current row.
 */
#include "Ucarinsele.h"
#include "CarScope.h"
#include "FreeTextBox.h"
#include "GridColumns.h"
#include "ContractPicker.h"
#include "Db.h"
#include "EnterMovesOn.h"
#include "Guard.h"
#include "ModalDialog.h"
#include "OperatorHeader.h"
#include "PartnerPicker.h"
#include "Ucarin.h"
#include "Uselebuycont.h"
#include "Useleprn.h"
#include "Useleprov.h"
#include "rep_chlrkmx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

Tfcarinsele::Tfcarinsele(QWidget *parent)
    : StockQueryForm({.objectName = QStringLiteral("fcarinsele"),
                      .caption = QStringLiteral("车辆入库库存查询"),
                      .listName = QStringLiteral("tq_carin"),
                      .sourceName = QStringLiteral("ds_carin"),
                      .countText = QStringLiteral("车辆入库查询"),
                      .printable = true,
                      .size = QSize(820, 520)},
                     parent),
      tq_carin(list()), ds_carin(source())
{
    // Names the widget and hands back the same pointer, so each widget can be created and named in
    // one expression.
    auto named = [this](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    ComboEdit1 = named(new ComboEdit(this), "ComboEdit1");
    ComboEdit1->setMaxLength(10); // the longest provider code
    ComboEdit2 = named(new ComboEdit(this), "ComboEdit2");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit3 = named(new QLineEdit(this), "Edit3");
    fitCodes(ComboEdit2, QStringLiteral("buycontract_no"));
    fitCodes(Edit1, QStringLiteral("carserial_no"));
    fitCodes(Edit3, QStringLiteral("chassis_no"));
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    ComboBox1 = newFreeTextBox(this, QStringLiteral("ComboBox1"));
    RadioGroup1 = named(new QGroupBox(QStringLiteral("查询类别"), this), "RadioGroup1");
    RadioGroup1Item0 = named(new QRadioButton(QStringLiteral("入库"), RadioGroup1), "RadioGroup1Item0");
    RadioGroup1Item1 = named(new QRadioButton(QStringLiteral("库存"), RadioGroup1), "RadioGroup1Item1");
    // The stock-in option starts checked; both buttons share RadioGroup1 as parent, which makes Qt
    // keep only one of them checked.
    RadioGroup1Item0->setChecked(true);
    auto *items = new QHBoxLayout(RadioGroup1);
    items->addWidget(RadioGroup1Item0);
    items->addWidget(RadioGroup1Item1);
    Label6 = newOperatorName(this, QStringLiteral("Label6"));

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("查询条件："), this));
    header->addStretch();
    addOperator(header, Label6);
    auto *fields = new QGridLayout;
    auto place = [fields](int row, int col, const char *label, QWidget *w) {
        placeField(fields, row, col, QString::fromUtf8(label), w);
    };
    place(0, 0, "代码(供)：", ComboEdit1);
    place(0, 1, "合 同 号：", ComboEdit2);
    place(0, 2, "序列号：", Edit1);
    place(1, 0, "供应商：", Edit2);
    place(1, 1, "底 盘 号：", Edit3);
    place(1, 2, "型  号：", ComboBox1);
    place(2, 0, "入库日期：", DateEdit1);
    place(2, 1, "至：", DateEdit2);
    // The category box takes row 2, columns 4 and 5, beside the date range.
    fields->addWidget(RadioGroup1, 2, 4, 1, 2);

    conditionsLayout()->addLayout(header);
    conditionsLayout()->addLayout(fields);
    // Each field name given to gridColumn must be a result column of listSql, including the
    // aliases carinfor_serial_no and addcost, or the column finds no data.
    statusText = finish(
        {gridColumn("入库单号", "carin_no", 100), gridColumn("车系列号", "carserial_no", 110),
         gridColumn("采购合同号", "buycontract_no", 90), gridColumn("供应商代码", "providerid"),
         gridColumn("供应商名称", "provname", 120), gridColumn("入库类型", "carintype"),
         gridColumn("经办人", "buyrecorder"), gridColumn("入库日期", "instock_date", 130),
         gridColumn("入库发票号", "buyinvoice_no"), gridColumn("", "isback", 40, false),
         gridColumn("", "carinfor_serial_no", 40, false), gridColumn("车型", "carmodel"),
         gridColumn("报关单号", "customs_no"), gridColumn("合格证号", "qualifier_no"),
         gridColumn("商检号", "commodity_no"), gridColumn("vin_no号", "vin_no", 110),
         gridColumn("底盘号", "chassis_no", 110), gridColumn("发动机号", "engine_no", 100),
         gridColumn("出厂日期", "factory_date"), gridColumn("产地", "producingarea"),
         gridColumn("颜色", "color", 50), gridColumn("存放地", "storearea"),
         gridColumn("入库价格", "carprice"), gridColumn("采购成本费用", "addcost", 90),
         gridColumn("", "carstatus", 40, false), gridColumn("备注", "remarks", 120)},
        {ComboEdit1, ComboEdit2, Edit1, Edit2, Edit3, DateEdit1, DateEdit2, ComboBox1, RadioGroup1Item0,
         RadioGroup1Item1});

    connect(SpeedItem1, &QToolButton::clicked, this, &Tfcarinsele::SpeedItem1Click);
    connect(SpeedItem3, &QToolButton::clicked, this, &Tfcarinsele::SpeedItem3Click);
    connect(SpeedItem6, &QToolButton::clicked, this, &Tfcarinsele::SpeedItem6Click);
    connect(ComboEdit1, &ComboEdit::buttonClick, this, &Tfcarinsele::ComboEdit1ButtonClick);
    connect(ComboEdit2, &ComboEdit::buttonClick, this, &Tfcarinsele::ComboEdit2ButtonClick);
    // Every open or close of the list re-runs ds_carinStateChange, so the print button tracks
    // whether there is a list to print.
    connect(tq_carin, &DataSet::stateChanged, this, &Tfcarinsele::ds_carinStateChange);

    // FormCreate runs after the connections, so its explicit state refresh turns the print button
    // off while the list is still closed.
    FormCreate();
    installEnterMovesOn(this);
}

void Tfcarinsele::FormCreate()
{
    guard([this] {
        // The model choices are the first column of every row in the model table.
        setFreeTextChoices(ComboBox1, Db::firstColumn(QStringLiteral("select model from model")));
    }, this);
    giveFocus(ComboEdit1);
    // Called by hand once, because the list has not changed state yet and the print button would
    // otherwise keep its initial state.
    ds_carinStateChange();
}

// Both tables have carserial_no, so each use is qualified. The addcost column is a per-car
// subquery summing that car's costs, which gives NULL for a car with no costs. The scope goes in
// parentheses so it binds as one term before the conditions are appended. For example, with
// inStockNow false the statement ends in "and (carstatus in " followed by the three status codes
// and ")".
QString Tfcarinsele::listSql(bool inStockNow)
{
    // One name per column: the car's own serial is carinfor_serial_no.
    return QStringLiteral(
               "select carinstock.carin_no, carinstock.carserial_no, buycontract_no, providerid, provname,"
               " carintype, buyrecorder, instock_date, buyinvoice_no, isback,"
               " carinfor.carserial_no as carinfor_serial_no, carmodel, customs_no, qualifier_no,"
               " commodity_no, vin_no, chassis_no, engine_no, factory_date, producingarea, color, storearea,"
               " carprice, (select sum(cost) from addcost where addcost.carserial_no=carinfor.carserial_no)"
               " as addcost, carstatus, remarks"
               " from carinstock, carinfor where carinstock.carserial_no=carinfor.carserial_no")
        + QStringLiteral(" and (")
        + (inStockNow ? CarScope::InStock
                      : QStringLiteral("carstatus in ")
                            + sqlCodes({CarStatus::InStock, CarStatus::Sold, CarStatus::ReturnedByCustomer}))
        + QLatin1Char(')');
}

Tfcarinsele::Filter Tfcarinsele::filter() const
{
    // The values are passed by position, so their order must match the member order of Filter.
    return {Edit1->text(), ComboEdit1->text(), ComboEdit2->text(), Edit2->text(),
            Edit3->text(), ComboBox1->currentText(), DateEdit1->date(), DateEdit2->date()};
}

QueryConditions Tfcarinsele::conditions(const Filter &typed)
{
    // Texts count as typed, blanks too; a date not filled in adds nothing.
    QueryConditions c(QueryConditions::Join::And);
    // The serial is qualified with carinstock because an unqualified carserial_no would be
    // ambiguous between the two joined tables. Both date bounds apply to instock_date, giving a
    // from–to range on the stock-in date.
    c.prefix(QStringLiteral("carinstock.carserial_no"), typed.serial)
        .prefix(QStringLiteral("providerid"), typed.providerCode)
        .prefix(QStringLiteral("buycontract_no"), typed.contractNo)
        .prefix(QStringLiteral("provname"), typed.providerName)
        .prefix(QStringLiteral("chassis_no"), typed.chassis)
        .prefix(QStringLiteral("carmodel"), typed.model)
        .fromDate(QStringLiteral("instock_date"), typed.from)
        .toDate(QStringLiteral("instock_date"), typed.to);
    return c;
}

ListStatement Tfcarinsele::listStatement(bool inStockNow, const Filter &typed)
{
    return ListStatement::of(listSql(inStockNow), conditions(typed), {QStringLiteral("carin_no")},
                             QStringLiteral("instock_date"));
}

// A list that cannot be read stays closed, and so "打印" stays off.
void Tfcarinsele::SpeedItem1Click() { runQuery(listStatement(inStockNow(), filter()), DateEdit1, DateEdit2); }

// Resets the condition fields only; an open list keeps its rows.
void Tfcarinsele::SpeedItem3Click() { clearConditions(); }

void Tfcarinsele::ds_carinStateChange() { SpeedItem6->setEnabled(tq_carin->isActive()); }

void Tfcarinsele::ComboEdit2ButtonClick()
{
    // The picker is opened over all contracts. Only the contract number is copied, and cancelling
    // leaves the field as it was.
    const auto picked = pickContract<Tfselebuycont>(this, ContractScope::All);
    if (picked)
        ComboEdit2->setText(picked->contractNo);
}

void Tfcarinsele::ComboEdit1ButtonClick()
{
    // Cancelling the provider picker leaves both the code and the name fields unchanged.
    const auto picked = pickPartner<Tfseleprov>(this);
    if (!picked)
        return;
    // The code and the name are filled together, so the two filters describe the same provider.
    ComboEdit1->setText(picked->code);
    Edit2->setText(picked->name);
}

void Tfcarinsele::SpeedItem6Click()
{
    // Nothing is printed unless the list is open, even if the button is clicked while still
    // enabled.
    if (!tq_carin->isActive())
        return;
    // The in-stock view has no slip choice, so it goes straight to the list report.
    if (inStockNow()) {
        PrintInStockList();
        return;
    }
    // The QPointer turns null if the dialog is destroyed while it runs, in which case the delete
    // does nothing.
    QPointer<Tfseleprn> choice = new Tfseleprn(this);
    const int result = execModal(*choice);
    delete choice.data();
    // Any result other than List or Slip, such as closing the dialog, prints nothing.
    if (result == Tfseleprn::List) {
        PrintInStockList();
    } else if (result == Tfseleprn::Slip && !tq_carin->isEmpty()) {
        // An empty list has no slip to print.
        const QString number = tq_carin->value(QStringLiteral("carin_no")).toString();
        guard([&] { Tfcarin::PrintInSlip(this, number); }, this);
    }
}

void Tfcarinsele::PrintInStockList()
{
    // An invalid date range stops printing before any report is built.
    if (!DateEdit::rangePasses(DateEdit1, DateEdit2))
        return;
    guard([this] {
        Tfrep_chlrkmx layout(this);
        const bool now = inStockNow();
        // The title follows the current category, not the category of the query that filled the
        // list.
        layout.QRLabel1->setCaption(now ? QStringLiteral("车辆库存明细表") : QStringLiteral("车辆入库明细表"));
        layout.QRLabel16->setCaption(DateEdit1->displayText());
        layout.QRLabel17->setCaption(DateEdit2->displayText());
        layout.QRLabel19->setCaption(Label6->text());
        // The conditions as they stand now, which may differ from the list shown.
        conditions(filter()).setOn(layout.rep_chlrkmx, listSql(now), QStringLiteral(" order by carin_no"));
        // The report dataset is opened only after setOn has given it the SQL, conditions and
        // ordering.
        layout.rep_chlrkmx->open();
        layout.printOrShowError();
    }, this);
}
