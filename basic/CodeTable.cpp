/*
 * Builds a generic editor for a small code table from a CodeTableInfo: one data set, read page by
 * page, is shared through a data source by an optional type combo, the code and name edits and a
 * grid, under a bar of add, save, cancel, delete and exit buttons. The constructor builds the
 * widgets, hooks rowPasses into every post and opens the table. SetCodeTableEditing switches the
 * buttons between browsing and editing. The save button and the close question both save through
 * SaveCodeRow. Closing while a row is being edited asks first, and the close is ignored when that
 * question returns false.
 */
#include "CodeTable.h"
#include "EnterMovesOn.h"
#include "Guard.h"
#include "OperatorHeader.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QVBoxLayout>

TCodeTableForm::TCodeTableForm(const CodeTableInfo &info, QWidget *parent)
    : ChildForm(parent), m_info(info), m_table(new DataSet(this)),
      m_source(new DataSource(m_table, this))
{
    setWindowTitle(info.caption);
    m_table->setObjectName(info.tableName);
    m_table->setTableName(info.table);
    m_table->setIndexName(info.index);
    // Read as the grid scrolls; a post places its own row where the order
    // puts it, so nothing reads the whole table again after it.
    m_table->setPageSize(PageSize);
    m_source->setObjectName(info.sourceName);

    auto *speedBar = new SpeedBar(this);
    SpeedItem1 = speedBar->addItem(QStringLiteral("SpeedItem1"), QStringLiteral("增加"));
    SpeedItem2 = speedBar->addItem(QStringLiteral("SpeedItem2"), QStringLiteral("保存"));
    SpeedItem3 = speedBar->addItem(QStringLiteral("SpeedItem3"), QStringLiteral("取消"));
    SpeedItem4 = speedBar->addItem(QStringLiteral("SpeedItem4"), QStringLiteral("删除"));
    SpeedItem6 = speedBar->addItem(QStringLiteral("SpeedItem6"), QStringLiteral("退出"));

    auto *fields = new QFormLayout;
    // The type combo is made only when the info names a type field. Later code tests DBComboBox1
    // for null to tell whether it exists.
    if (!info.typeField.isEmpty()) {
        DBComboBox1 = new DBComboBox(this);
        DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
        DBComboBox1->setItems(info.typeChoices);
        DBComboBox1->setDataSource(m_source, info.typeField);
        fields->addRow(info.typeLabel, DBComboBox1);
    }
    DBEdit1 = new DBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(m_source, info.codeField);
    fields->addRow(info.codeLabel, DBEdit1);
    DBEdit2 = new DBEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(m_source, info.nameField);
    fields->addRow(info.nameLabel, DBEdit2);
    if (info.showOperator) {
        Label4 = newOperatorName(this, QStringLiteral("Label4"));
        addOperatorRow(fields, Label4);
    }

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns(info.columns);
    DBGrid1->setDataSource(m_source);
    // Without gridEditable, the grid is read-only and disabled, so rows change only through the
    // edits above it.
    DBGrid1->setReadOnly(!info.gridEditable);
    DBGrid1->setEnabled(info.gridEditable);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(speedBar);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);

    connect(SpeedItem1, &QToolButton::clicked, this, &TCodeTableForm::SpeedItem1Click);
    connect(SpeedItem2, &QToolButton::clicked, this, &TCodeTableForm::SpeedItem2Click);
    connect(SpeedItem3, &QToolButton::clicked, this, &TCodeTableForm::SpeedItem3Click);
    connect(SpeedItem4, &QToolButton::clicked, this, &TCodeTableForm::SpeedItem4Click);
    // Exit goes through close(), so closeEvent also handles an unsaved row on this path.
    connect(SpeedItem6, &QToolButton::clicked, this, &QWidget::close);

    // Every post, whether from the save button, the grid or the close question, runs rowPasses
    // first, and a false result stops that post.
    m_table->beforePost = [this] { return rowPasses(); };
    // Typing into a stored row (here or in the grid) puts it into editing.
    connect(m_table, &DataSet::stateChanged, this, [this](DataSet::State s) {
        // This only enters the editing state and never leaves it. The save and cancel handlers are
        // what return the buttons to browsing.
        if (s == DataSet::Edit || s == DataSet::Insert)
            SetCodeTableEditing(true);
    });

    // FormCreate
    guard([this] { m_table->open(); }, this);
    // The result of guard is ignored, so the buttons start in the browsing state even if opening
    // the table failed.
    SetCodeTableEditing(false);
    installEnterMovesOn(this);
}

void TCodeTableForm::SetCodeTableEditing(bool editing)
{
    // Add and exit work only while browsing, and save and cancel only while editing. Delete stays
    // enabled in both states.
    SpeedItem1->setEnabled(!editing);
    SpeedItem6->setEnabled(!editing);
    SpeedItem2->setEnabled(editing);
    SpeedItem3->setEnabled(editing);
    SpeedItem4->setEnabled(true);
}

bool TCodeTableForm::rowPasses()
{
    // Texts are trimmed, so a value of only spaces counts as empty. The type is checked before the
    // code, so when both are empty only the type message appears, with focus on the combo.
    if (DBComboBox1 && DBComboBox1->currentText().trimmed().isEmpty()) {
        refuse(m_info.emptyTypeMessage, DBComboBox1);
        return false;
    }
    if (DBEdit1->text().trimmed().isEmpty()) {
        refuse(m_info.emptyCodeMessage, DBEdit1);
        return false;
    }
    return true;
}

// Shared by the save button and closeEvent. storedIf turns post's result into a SaveResult.
SaveResult TCodeTableForm::SaveCodeRow() { return storedIf(m_table->post()); }

void TCodeTableForm::SpeedItem1Click()
{
    guard([this] {
        m_table->append();
        // append can leave the set outside Insert. In that case the buttons and focus stay as they
        // were. Otherwise focus goes to the first field, which is the combo when it exists and the
        // code edit when it does not.
        if (m_table->state() == DataSet::Insert) {
            SetCodeTableEditing(true);
            giveFocus((DBComboBox1 ? static_cast<QWidget *>(DBComboBox1) : DBEdit1));
        }
    }, this);
}

void TCodeTableForm::SpeedItem2Click()
{
    guard([this] {
        // The buttons return to browsing only on Stored. A refused row stays in editing with its
        // typed values.
        if (SaveCodeRow() == SaveResult::Stored)
            SetCodeTableEditing(false);
    }, this);
}

void TCodeTableForm::SpeedItem3Click()
{
    guard([this] { m_table->cancel(); }, this);
    // This runs outside the guard, so the buttons return to browsing even when cancel reports an
    // error.
    SetCodeTableEditing(false);
}

void TCodeTableForm::SpeedItem4Click()
{
    // At once, without a question; the buttons stay as they are.
    guard([this] { m_table->deleteRecord(); }, this);
}

void TCodeTableForm::closeEvent(QCloseEvent *event)
{
    // The question is asked only while a row is being edited. If askBeforeClose returns false, the
    // close is ignored and the form stays open.
    if (m_table->isEditing()
        && !askBeforeClose(
            QStringLiteral("是否保存?"), [this] { return SaveCodeRow(); },
            [this] { m_table->cancel(); })) {
        event->ignore();
        return;
    }
    guard([this] { m_table->close(); }, this);
    // The close is accepted even when closing the table reported an error.
    event->accept();
}
