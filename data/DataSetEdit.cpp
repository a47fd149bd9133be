// The data set's editing: append, edit, post, cancel and delete, and the
// statements that write one row.
#include "DataSet.h"
#include "DataSetRowid.h"
#include "Db.h"
#include "Errors.h"

#include <QSqlQuery>

using DataSetDetail::RowidColumn;

// ---------------------------------------------------------------- editing

void DataSet::requireEditable() const
{
    // Throws rather than returns, so a caller stops at the first call. A closed data set is
    // reported before a read-only one.
    if (!isActive())
        throw AppError(QStringLiteral("数据集未打开"));
    if (isReadOnly())
        throw AppError(QStringLiteral("数据集只读，不能修改"));
}

// Leaves the current row first, and a false leaveRow stops the call. beforeInsert can then refuse.
// The edit buffer starts from the empty field set, and the list gets a blank Inserted row placed
// after the last one. m_rowBeforeInsert keeps the row that was current so that cancel can go back
// to it.
void DataSet::append()
{
    requireEditable();
    if (!leaveRow())
        return;
    if (beforeInsert && !beforeInsert())
        return;
    m_buffer = m_fields;
    // Under an open, non-empty master, the new row's link field takes the master's current value.
    if (m_master && m_master->isActive() && !m_master->isEmpty())
        m_buffer.setValue(m_detailField, m_master->value(m_masterField));
    Row row;
    row.values = m_fields;
    row.status = RowStatus::Inserted;
    m_rowBeforeInsert = m_current;
    m_modified = false;
    insertRow(recordCount(), row);
    m_bof = m_eof = false;
    setState(Insert);
    emit rowChanged(m_current);
    emit rowsChanged();
    // What a handler of the move threw is held so afterInsert still runs; it is rethrown after
    // that, and the row stays in Insert either way.
    const std::exception_ptr failure = currentMoved();
    if (afterInsert)
        afterInsert();
    rethrow(failure);
}

void DataSet::edit()
{
    requireEditable();
    if (isEditing())
        return;
    // With no row to copy into the buffer, editing starts a new row instead.
    if (isEmpty()) {
        append();
        return;
    }
    m_buffer = rowAt(m_current).values;
    m_modified = false;
    setState(Edit);
}

void DataSet::setValue(const QString &field, const QVariant &value)
{
    const int col = fieldIndex(field);
    // edit may end in append, which leaveRow or beforeInsert can stop, so the state is checked
    // again below.
    if (!isEditing())
        edit();
    if (!isEditing())
        return; // a hook refused the new row
    const QVariant old = m_buffer.value(col);
    // Nullness is compared on its own because QVariant equality alone can match a null value with
    // an empty one, such as a null and an empty QString.
    if (old.isNull() == value.isNull() && old == value)
        return;
    m_buffer.setValue(col, value);
    m_modified = true;
    emit rowChanged(m_current);
    emit valuesChanged();
}

// A blank new row never counts as modified, whatever was typed into non-blank fields.
bool DataSet::isModified() const { return m_modified && !isBlankRow(); }

bool DataSet::isNewRow() const
{
    // A pending cached insert that was posted and is edited again still counts as new.
    return m_state == Insert
        || (m_state == Edit && m_cached && rowAt(m_current).status == RowStatus::Inserted);
}

bool DataSet::isBlankRow() const
{
    // Every listed field must be null or whitespace only: "  " is blank, "0" is not. With no blank
    // fields configured, no row is blank.
    if (m_blankFields.isEmpty() || !isNewRow())
        return false;
    for (const QString &field : m_blankFields) {
        const QVariant v = m_buffer.value(field);
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool DataSet::post()
{
    if (!isEditing())
        return true;
    // A blank row is dropped, not stored. The result is true only if editing really ended; cancel
    // returns early while detail sets are not released.
    if (isBlankRow()) {
        dropBlankRow();
        return !isEditing();
    }
    if (beforePost && !beforePost())
        return false;
    Row &row = rowRef(m_current);
    if (m_cached) {
        // A pending insert keeps its Inserted status, so writeUpdates still inserts it rather than
        // updating it.
        if (row.status == RowStatus::Stored)
            row.status = RowStatus::Modified;
        row.values = m_buffer;
    } else {
        // The write and its read-back land together: a row that cannot be
        // read back is not left in the database behind a row still in editing.
        Db::Transaction t;
        // The row, the state and the buffer are copied for postUndone, which puts them back if the
        // caller's transaction is undone.
        const Row before = row;
        const State was = m_state;
        QVariant rowid = row.rowid;
        if (m_state == Insert) {
            // beforeInsertWrite may fill the buffer before the insert. What it sets stays in the
            // buffer, so the read-back key and an undone post both see it.
            if (beforeInsertWrite)
                beforeInsertWrite(m_buffer);
            // The new rowid comes from lastInsertId. An update keeps the row's existing rowid.
            rowid = writeInsert(m_buffer);
        }
        else
            writeUpdate(row, m_buffer);
        QVariantMap binds;
        Row stored;
        stored.values = m_buffer;
        stored.rowid = rowid;
        // The key is built from the typed values and the rowid. If the read finds nothing it
        // throws before any state change, so the row stays in editing.
        stored = readBack(keyCondition(stored, binds), binds);
        // Inside a caller's transaction, the second callable is registered to put the row back
        // into editing if that transaction is undone. The QPointer skips it if the data set is
        // gone by then.
        if (Db::Transaction::active()) {
            QPointer<DataSet> self(this);
            const QSqlRecord buffer = m_buffer;
            Db::Transaction::whenCommitted({}, [self, before, buffer, was, stored] {
                if (self)
                    self->postUndone(self->identityOf(stored), before, buffer, was);
            });
        }
        t.commit();
        // A paged list places the read-back row at the current position; otherwise the read-back
        // row replaces the list's row in place.
        if (isPaged()) {
            m_buffer = QSqlRecord();
            placeRow(m_current, stored);
        } else {
            row = stored;
        }
    }
    m_buffer = QSqlRecord();
    m_modified = false;
    // The row is posted: what follows cannot undo that, so its failure is
    // reported and the post still counts as done.
    try {
        setState(Browse);
        emit rowChanged(m_current);
        emit valuesChanged();
        if (afterPost)
            afterPost();
    } catch (const AppError &e) {
        reportError(e);
    }
    return true;
}

// The caller's transaction that held a post was undone: the row is back in
// editing as typed, unless the data set has moved on to editing another.
void DataSet::postUndone(const QVariantList &stored, const Row &before, const QSqlRecord &buffer,
                         State was)
{
    // Nothing is restored if the data set is closed or already editing another row.
    if (!isActive() || isEditing())
        return;
    if (isPaged()) {
        // The list follows the database again; the row goes back into editing.
        refresh();
        if (was == Insert) {
            append();
        } else {
            QVariantMap binds;
            int at = -1;
            // If the updated row can no longer be found in the refreshed pages, it is left as it
            // is.
            if (!findPaged(keyCondition(before, binds), binds, at))
                return;
            moveTo(at);
            edit();
        }
        // A hook or leaveRow may have refused, leaving nothing to refill.
        if (!isEditing())
            return;
        m_buffer = buffer;
        m_modified = true;
        emit rowChanged(m_current);
        emit valuesChanged();
        return;
    }
    // The row is found by the identity of what was stored.
    const int wasCurrent = m_current;
    int at = -1;
    for (int r = 0; r < m_rows.size() && at < 0; ++r)
        if (identity(r) == stored)
            at = r;
    // An updated row that is gone means the list no longer matches, so it is reread. An undone
    // insert is put back at the end as its pre-post copy.
    if (at < 0) {
        if (was != Insert) {
            refresh();
            return;
        }
        insertRow(int(m_rows.size()), before);
        at = int(m_rows.size()) - 1;
    } else {
        m_rows[at] = before;
    }
    // Cancelling the restored insert returns to the row that was current when the undo arrived.
    if (was == Insert)
        m_rowBeforeInsert = wasCurrent;
    m_current = at;
    m_buffer = buffer;
    m_modified = true;
    m_bof = m_eof = false;
    emit rowChanged(at);
    emit rowsChanged();
    // The state is set only after the row, the buffer and the flags are in place.
    setState(was);
    const std::exception_ptr failure = currentMoved();
    emit valuesChanged();
    rethrow(failure);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == Insert;
    // A new row can't be cancelled while detail sets still hold on to it.
    if (inserting && !detailsReleased())
        return;
    m_buffer = QSqlRecord();
    m_modified = false;
    if (inserting) {
        // This is the row to land on once the new row is gone, as an index into the shorter list.
        // For example, with rowBeforeInsert 3 and 4 rows including the new one, the bound is 2, so
        // back is 2. With rowBeforeInsert -1 and 3 rows, back becomes 0. With only the new row,
        // back is -1 and the list is empty.
        int back = qBound(-1, m_rowBeforeInsert, recordCount() - 2);
        if (back < 0 && recordCount() > 1)
            back = 0;
        removeRow(m_current, back);
        m_bof = m_eof = isEmpty();
    }
    setState(Browse);
    if (!inserting)
        emit rowChanged(m_current); // the row shows what is stored again
    std::exception_ptr failure;
    if (inserting) {
        emit rowsChanged();
        failure = currentMoved(); // only then did the row move
    }
    emit valuesChanged();
    rethrow(failure);
}

// Takes the current row out of the list, the next (else the one before)
// becoming current; what a handler of the move threw is handed back.
std::exception_ptr DataSet::removeCurrent()
{
    // The next row takes the removed row's index; removing the last row lands on the row before
    // it. For example, current 2 of 5 stays at 2, while current 4 of 5 becomes 3.
    removeRow(m_current, qMin(m_current, recordCount() - 2));
    m_bof = m_eof = isEmpty();
    emit rowsChanged();
    return currentMoved();
}

// A pending insert edited again goes as a whole: cancelling its edit would
// bring back what was erased.
void DataSet::dropBlankRow()
{
    // A new row that was never posted is simply cancelled. A posted pending insert edited again is
    // removed as a whole.
    if (m_state == Insert) {
        cancel();
        return;
    }
    m_buffer = QSqlRecord();
    m_modified = false;
    setState(Browse);
    const std::exception_ptr failure = removeCurrent();
    emit valuesChanged();
    rethrow(failure);
}

void DataSet::deleteRecord()
{
    if (!isActive() || isEmpty())
        return;
    // An unposted new row is just cancelled; there is nothing stored to delete.
    if (m_state == Insert) {
        cancel();
        return;
    }
    requireEditable();
    if (!detailsReleased())
        return;
    // Any pending edit is discarded before the delete, so beforeDelete sees the stored values.
    cancel();
    if (beforeDelete && !beforeDelete())
        return;
    recordCount(); // counted before the row goes, not after, which would drop it twice
    const Row row = rowAt(m_current);
    if (!m_cached) {
        Db::Transaction t; // the row and the detail rows that go with it, or nothing
        deleteDetailRows(row);
        writeDelete(row);
        t.commit();
    } else if (row.status != RowStatus::Inserted) {
        m_deleted.append(row);
    }
    const std::exception_ptr failure = removeCurrent();
    if (afterDelete)
        afterDelete();
    rethrow(failure);
}

bool DataSet::checkBrowseMode()
{
    if (!isEditing())
        return true;
    // Blank rows go through post so they are dropped rather than left behind.
    if (isModified() || isBlankRow())
        return post();
    cancel();
    return true;
}

// ---------------------------------------------------------------- writing

QString DataSet::keyCondition(const Row &row, QVariantMap &binds) const
{
    // The rowid alias is also a column of a paged select, so the same condition finds the row
    // there.
    if (usesRowid()) {
        binds.insert(QStringLiteral(":k0"), row.rowid);
        return RowidColumn + QStringLiteral(" = :k0"); // also a column of a paged select
    }
    const QStringList keys = keyFields();
    if (keys.isEmpty())
        throw AppError(QStringLiteral("数据集没有关键字段，不能修改"));
    // Original values are used when present, so a row whose key fields were edited is still found
    // by its stored key. For example, keys id and code give "id = :k0 AND code = :k1". The :k
    // names can't clash with the :v binds of writeUpdate in the shared map.
    const QSqlRecord &source = row.original.isEmpty() ? row.values : row.original;
    QStringList parts;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral(":k%1").arg(i);
        parts << Db::identifier(keys.at(i)) + QStringLiteral(" = ") + name;
        binds.insert(name, source.value(keys.at(i)));
    }
    return parts.join(QStringLiteral(" AND "));
}

DataSet::Row DataSet::readBack(const QString &condition, const QVariantMap &binds)
{
    // The rowid alias is selected only when the data set reads rowids, so rowOf can fill the row's
    // rowid.
    const QString sql = QStringLiteral("SELECT %1* FROM %2 WHERE %3")
                            .arg(readsRowid() ? QStringLiteral("rowid AS %1, ").arg(RowidColumn)
                                              : QString(),
                                 Db::identifier(m_table), condition);
    QSqlQuery q = Db::exec(sql, binds);
    // A row that can't be found after its write is an error, not an empty result.
    if (!q.next())
        throw DbError(QStringLiteral("保存的记录无法读回"));
    const Row row = rowOf(q.record());
    q.finish();
    return row;
}

// The pending row stays as it was: a write that is undone leaves it unfilled.
QSqlRecord DataSet::filledForInsert(QSqlRecord values) const
{
    if (beforeInsertWrite)
        beforeInsertWrite(values);
    return values;
}

QVariant DataSet::writeInsert(const QSqlRecord &values)
{
    QStringList names, params;
    QVariantMap binds;
    for (int i = 0; i < values.count(); ++i) {
        if (values.isNull(i))
            continue; // the column's default applies
        const QString p = QStringLiteral(":v%1").arg(i);
        names << Db::identifier(values.fieldName(i));
        params << p;
        binds.insert(p, values.value(i));
    }
    const QString table = Db::identifier(m_table);
    // If every value is null, the insert falls back to DEFAULT VALUES.
    const QString sql = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    return Db::exec(sql, binds).lastInsertId();
}

void DataSet::writeUpdate(const Row &row, const QSqlRecord &values)
{
    QStringList sets;
    QVariantMap binds;
    for (int i = 0; i < values.count(); ++i) {
        // Only columns that differ from the original values are set. If none differ, no statement
        // is run.
        const QVariant was = row.original.value(values.fieldName(i));
        const QVariant now = values.value(i);
        if (was.isNull() == now.isNull() && was == now)
            continue;
        const QString p = QStringLiteral(":v%1").arg(i);
        sets << Db::identifier(values.fieldName(i)) + QStringLiteral(" = ") + p;
        binds.insert(p, now);
    }
    if (sets.isEmpty())
        return;
    const QString where = keyCondition(row, binds);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(Db::identifier(m_table), sets.join(QStringLiteral(", ")), where);
    // Zero affected rows means the key no longer matches any stored row.
    if (Db::execCount(sql, binds) == 0)
        throw DbError(QStringLiteral("要修改的记录已不存在"));
}

void DataSet::writeDelete(const Row &row)
{
    QVariantMap binds;
    const QString where = keyCondition(row, binds);
    Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Db::identifier(m_table), where), binds);
}

void DataSet::deleteDetailRows(const Row &row)
{
    for (const QPointer<DataSet> &d : std::as_const(m_details)) {
        // Detail sets that are gone, not marked for deletion with their master, or without a table
        // are skipped.
        if (!d || !d->m_deletedWithMaster || d->m_table.isEmpty())
            continue;
        const QVariant key = row.values.value(d->m_masterField);
        // A null master key links no detail rows, so none are deleted for it.
        if (key.isNull())
            continue;
        Db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :m")
                         .arg(Db::identifier(d->m_table), Db::identifier(d->m_detailField)),
                 {{QStringLiteral(":m"), key}});
    }
}
