/*
 * Provides the window that enters one partner ledger row at a time, shaped by a LedgerEntryKind
 * that picks the ledger side, labels, messages and optional controls. The constructor binds most
 * controls to m_source over m_table. The partner code box is not bound: SaveLedgerEntry writes the
 * code itself. The buttons go through SetLedgerEntryEditing, which switches between an idle state
 * (add, exit) and an editing state (save, cancel). Save checks the code, amount, partner and
 * contract in that order, fills the row's derived fields, and hands the row to the document to
 * store.
 */
#include "LedgerEntry.h"
#include "DMsales.h"
#include "Db.h"
#include "EnterMovesOn.h"
#include "EntryLayout.h"
#include "Guard.h"
#include "OperatorHeader.h"
#include "Uselecust.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// A partner's code in its register is at most this long.
constexpr int PartnerCodeLength = 10;

// Drops the full-width colon and every plain space, so a spaced label such as "金 额：" becomes "金额"
// for the amount control.
QString withoutColon(QString label)
{
    label.remove(QStringLiteral("："));
    return label.remove(QLatin1Char(' '));
}

} // namespace

// Fills only the customer-side parts of a kind: ledger side, object names, partner labels and
// messages, and the customer picker. Callers add the caption, amount and date settings, as
// Tfdelf::kind does.
LedgerEntryKind customerEntryKind()
{
    LedgerEntryKind k;
    k.side = &LedgerSide::customers();
    k.tableName = QStringLiteral("tb_custaccount");
    k.sourceName = QStringLiteral("ds_custpre");
    k.codeLabel = QStringLiteral("客户代码：");
    k.nameLabel = QStringLiteral("客户名称：");
    k.codeMissing = QStringLiteral("请输入客户代码!");
    k.codeNotFound = QStringLiteral("输入的客户代码不存在!");
    k.pickPartner = [](QWidget *owner) { return pickPartner<Tfselecust>(owner); };
    return k;
}

// The optional controls exist only when the kind asks for them. DBComboBox1 is created when
// typeItems is non-empty, ComboEdit2 when withContract is set, and SpeedItem2 when feesButton is
// set. Each later use of these controls tests the pointer first.
TLedgerEntry::TLedgerEntry(const LedgerEntryKind &kind, QWidget *parent)
    : DocumentForm(parent), m_kind(kind), m_table(new DataSet(this)),
      m_source(new DataSource(m_table, this))
{
    const LedgerSide &side = *kind.side;
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    m_table->setObjectName(kind.tableName);
    m_table->setTableName(side.table);
    m_table->setIndexName(QStringLiteral("PrimaryKey"));
    m_source->setObjectName(kind.sourceName);
    setDocument(new DocumentEntry(m_table, side.numbering, this));

    auto *speedBar = new SpeedBar(this);
    SpeedItem1 = speedBar->addItem(QStringLiteral("SpeedItem1"), QStringLiteral("增加"));
    SpeedItem5 = speedBar->addItem(QStringLiteral("SpeedItem5"), QStringLiteral("保存"));
    SpeedItem3 = speedBar->addItem(QStringLiteral("SpeedItem3"), QStringLiteral("取消"));
    SpeedItem7 = speedBar->addItem(QStringLiteral("SpeedItem7"), QStringLiteral("退出"));
    if (kind.feesButton) {
        speedBar->addSeparator();
        SpeedItem2 = speedBar->addItem(QStringLiteral("SpeedItem2"), QStringLiteral("代垫费用"));
    }

    // Names a control, binds it to one field of m_source and returns it typed, so each creation,
    // binding and assignment stays on one line.
    auto bound = [this](auto *control, const char *name, const QString &field) {
        control->setObjectName(QLatin1String(name));
        control->setDataSource(m_source, field);
        return control;
    };
    DBText1 = bound(new DBText(this), "DBText1", side.keyField);
    DBText1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label10 = newOperatorName(this, QStringLiteral("Label10"));
    // The code box is deliberately unbound. What the user types is checked against the partner
    // register and only written to the row on save.
    ComboEdit1 = new ComboEdit(this);
    ComboEdit1->setObjectName(QStringLiteral("ComboEdit1"));
    ComboEdit1->setMaxLength(PartnerCodeLength);
    DBEdit1 = bound(new DBEdit(this), "DBEdit1", side.nameField);
    // The partner name is never typed. It is filled from the register when the code box is left or
    // a partner is picked.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    if (!kind.typeItems.isEmpty()) {
        DBComboBox1 = bound(new DBComboBox(this, true), "DBComboBox1", side.typeField);
        DBComboBox1->setItems(kind.typeItems);
    }
    DBEdit2 = bound(new DBEdit(this), "DBEdit2", QStringLiteral("certificate_no"));
    if (kind.withContract) {
        ComboEdit2 = new ComboEdit(this);
        ComboEdit2->setObjectName(QStringLiteral("ComboEdit2"));
        fitCodes(ComboEdit2, side.contractField);
    }
    DBEdit3 = bound(new DBEdit(this), "DBEdit3", QStringLiteral("invoice_no"));
    DBEdit4 = bound(new DBEdit(this), "DBEdit4", kind.amountField);
    DBEdit4->setAmount(withoutColon(kind.amountLabel));
    DBDateEdit1 = bound(new DBDateEdit(this), "DBDateEdit1", QStringLiteral("account_date"));
    DBDateEdit1->setDefaultToNow();
    DBDateEdit2 = bound(new DBDateEdit(this), "DBDateEdit2", QStringLiteral("in_date"));
    DBDateEdit2->setDefaultToNow();
    DBEdit5 = bound(new DBEdit(this), "DBEdit5", QStringLiteral("affirm_recorder"));
    DBMemo1 = bound(new DBMemo(this), "DBMemo1", QStringLiteral("remarks"));
    DBMemo1->setFixedHeight(60);

    StatusBar1 = statusBar(this, kind.caption);

    auto *fields = new FieldGrid(this);
    fields->place(kind.codeLabel, ComboEdit1);
    fields->place(kind.nameLabel, DBEdit1);
    if (DBComboBox1)
        fields->place(QStringLiteral("帐目类别："), DBComboBox1);
    fields->place(QStringLiteral("凭 证 号："), DBEdit2);
    if (ComboEdit2)
        fields->place(QStringLiteral("合 同 号："), ComboEdit2);
    fields->place(QStringLiteral("发 票 号："), DBEdit3);
    fields->place(kind.amountLabel, DBEdit4);
    fields->place(kind.dateLabel, DBDateEdit1);
    fields->place(QStringLiteral("注册日期："), DBDateEdit2);
    fields->place(QStringLiteral("经 办 人："), DBEdit5);
    fields->placeWide(QStringLiteral("备    注："), DBMemo1);

    layOutEntryForm(this, speedBar, DBText1, Label10, fields, StatusBar1);

    // Absent optional controls are null here. removeAll drops them, so the tab chain links only
    // the controls that exist, e.g. ComboEdit1 straight to DBEdit2 when there is no type list.
    QList<QWidget *> order{ComboEdit1, DBComboBox1, DBEdit2,     ComboEdit2, DBEdit3,
                           DBEdit4,    DBDateEdit1, DBDateEdit2, DBEdit5,    DBMemo1};
    order.removeAll(nullptr);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(SpeedItem1, &QToolButton::clicked, this, &TLedgerEntry::SpeedItem1Click);
    connect(SpeedItem5, &QToolButton::clicked, this, &TLedgerEntry::SpeedItem5Click);
    connect(SpeedItem3, &QToolButton::clicked, this, &TLedgerEntry::SpeedItem3Click);
    connect(SpeedItem7, &QToolButton::clicked, this, &QWidget::close);
    connect(ComboEdit1, &ComboEdit::buttonClick, this, &TLedgerEntry::ComboEdit1ButtonClick);
    connect(ComboEdit1, &ComboEdit::exited, this, &TLedgerEntry::ComboEdit1Exit);
    if (ComboEdit2) {
        connect(ComboEdit2, &ComboEdit::buttonClick, this, &TLedgerEntry::ComboEdit2ButtonClick);
        connect(ComboEdit2, &ComboEdit::exited, this, &TLedgerEntry::ComboEdit2Exit);
    }

    // FormCreate
    SetLedgerEntryEditing(false);
    installEnterMovesOn(this, EnterRule::EveryControl); // the remarks too
}

void TLedgerEntry::SetLedgerEntryEditing(bool editing)
{
    // Add and exit are enabled only while idle, save and cancel only while editing, so at most one
    // of the two pairs can be used at a time.
    SpeedItem1->setEnabled(!editing);
    SpeedItem7->setEnabled(!editing);
    SpeedItem5->setEnabled(editing);
    SpeedItem3->setEnabled(editing);
    // The entry is closed before the code field is disabled: disabling it
    // takes its focus, which must not look a code up for a finished row.
    if (!editing) {
        document->close();
        // Clearing the unbound code and contract boxes keeps a finished row's text from showing
        // with the next one.
        ComboEdit1->clear();
        if (ComboEdit2)
            ComboEdit2->clear();
    }
    ComboEdit1->setEnabled(editing);
    if (ComboEdit2)
        ComboEdit2->setEnabled(editing);
}

// ---------------------------------------------------------------- the buttons

void TLedgerEntry::SpeedItem1Click()
{
    // If the document refuses to add a row, the window stays idle and the code box stays disabled.
    guard([this] {
        if (!document->add())
            return;
        SetLedgerEntryEditing(true);
        giveFocus(ComboEdit1);
    }, this);
}

void TLedgerEntry::SpeedItem5Click()
{
    guard([this] {
        // Only a row in edit is saved. A refused or failed save keeps the window editing so the
        // user can correct the entry and try again.
        if (m_table->isEditing() && SaveLedgerEntry() == SaveResult::Stored)
            SetLedgerEntryEditing(false);
    }, this);
}

void TLedgerEntry::SpeedItem3Click()
{
    guard([this] {
        // Cancel always ends editing, whether or not anything was entered.
        CancelLedgerEntry();
        SetLedgerEntryEditing(false);
    }, this);
}

// Checks run in a fixed order and the first failure returns Refused with its message: code,
// amount, the amount's own check, the partner's existence, then the contract's owner. Nothing is
// written to the row until every check passes.
SaveResult TLedgerEntry::SaveLedgerEntry()
{
    const LedgerSide &side = *m_kind.side;
    const QString code = ComboEdit1->text().trimmed();
    if (code.isEmpty())
        return refuse(m_kind.codeMissing, ComboEdit1);
    const QString amount = DBEdit4->text().trimmed();
    if (amount.isEmpty())
        return refuse(m_kind.amountMissing, DBEdit4);
    // No message is passed here: the amount control's own check decides what the user is told.
    if (!DBEdit4->amountPasses())
        return SaveResult::Refused;
    // The code is looked up again: what is stored is a partner of the register.
    const auto name = partnerName(*side.partners, code, Blanks::Trimmed);
    if (!name)
        return refuse(m_kind.codeNotFound, ComboEdit1);
    const QString contract = ComboEdit2 ? ComboEdit2->text().trimmed() : QString();
    if (!contract.isEmpty()) {
        // Exactly, with the code as it stands: letter case and blanks count.
        if (!signedBy(*side.partners, contract, ComboEdit1->text(), SignerMatch::Exactly))
            return refuse(m_kind.contractNotOwner, ComboEdit1);
    }
    // The trimmed code is stored, and the name comes from the register lookup rather than from
    // DBEdit1, so the two always match.
    m_table->setValue(side.codeField, code);
    m_table->setValue(side.nameField, FieldLink::textValue(*name));
    if (ComboEdit2)
        m_table->setValue(side.contractField, FieldLink::textValue(contract));
    // A kind with a fixed type (the advanced-fee window) writes it on each save, since it has no
    // type list for the user.
    if (!m_kind.fixedType.isEmpty())
        m_table->setValue(side.typeField, m_kind.fixedType);
    m_table->setValue(m_kind.amountField, Money::parse(amount)->toVariant());
    // Each saved row is stored as affirmed and not yet checked. isprepay records which kind of
    // entry this window makes.
    m_table->setValue(QStringLiteral("isaffirm"), 1);
    m_table->setValue(QStringLiteral("ischeck"), 0);
    m_table->setValue(QStringLiteral("isprepay"), codeValue(m_kind.entryKind));
    return document->save();
}

void TLedgerEntry::CancelLedgerEntry() { document->discard(); }

// ---------------------------------------------------------------- the partner

void TLedgerEntry::ComboEdit1ButtonClick()
{
    // Picking is ignored while no row is being edited. A cancelled pick leaves both the code box
    // and the name unchanged.
    if (!m_table->isEditing())
        return;
    const auto picked = m_kind.pickPartner(this);
    if (!picked)
        return;
    ComboEdit1->setText(picked->code);
    // The name is written to the record directly, so it shows at once in the bound DBEdit1 without
    // waiting for the code box to be left.
    guard([&] { m_table->setValue(m_kind.side->nameField, FieldLink::textValue(picked->name)); },
          this);
}

// Runs when focus leaves the code box. An emptied code clears the name. An unknown code shows
// codeNotFound and leaves the previous name in place.
void TLedgerEntry::ComboEdit1Exit()
{
    if (!m_table->isEditing())
        return;
    const QString code = ComboEdit1->text().trimmed();
    guard([&] {
        if (code.isEmpty()) {
            m_table->setValue(m_kind.side->nameField, QVariant());
            return;
        }
        const auto name = partnerName(*m_kind.side->partners, code, Blanks::Trimmed);
        if (!name) {
            refuse(m_kind.codeNotFound, ComboEdit1);
            return;
        }
        m_table->setValue(m_kind.side->nameField, FieldLink::textValue(*name));
    }, this);
}

// ---------------------------------------------------------------- the contract

void TLedgerEntry::ComboEdit2ButtonClick()
{
    // Without a pickContract in the kind, the button does nothing.
    if (!m_table->isEditing() || !m_kind.pickContract)
        return;
    if (const auto contract = m_kind.pickContract(this))
        ComboEdit2->setText(*contract);
}

// Checks only that the contract number exists in the register's contract table; ownership is
// checked at save. An empty box, or leaving it while not editing, skips the check.
void TLedgerEntry::ComboEdit2Exit()
{
    const QString contract = ComboEdit2->text().trimmed();
    if (!m_table->isEditing() || contract.isEmpty())
        return;
    guard([&] {
        if (!frmDMcarsales->QueryFirstRow(QStringLiteral("select contract_no from %1 where contract_no=:aa")
                                                  .arg(m_kind.side->partners->contractTable),
                                          {nullptr}, {{QStringLiteral(":aa"), contract}}))
            refuse(m_kind.contractNotFound, ComboEdit2);
    }, this);
}
